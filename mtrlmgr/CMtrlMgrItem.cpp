#include "mtrlmgr/internal/CMtrlMgrItem.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/dbglog/DbgLog.h"

namespace NmMtrlMgr {

namespace {

// Path with native separators, without a trailing separator (the file system
// root keeps its own).
QString NormPath(const QString& path) {
  QString p = QDir::toNativeSeparators(path);
  while (p.size() > 1 && p.endsWith(QDir::separator())) p.chop(1);
  return p;
}

QString WithSep(const QString& path) {
  return path.endsWith(QDir::separator()) ? path : path + QDir::separator();
}

// The last path element without the text after its last ".".
QString NameOf(const QString& path) {
  QString last = path.section(QDir::separator(), -1);
  int dot = last.lastIndexOf('.');
  return dot < 0 ? last : last.left(dot);
}

QString SuffixOf(const QString& fileName) {
  int dot = fileName.lastIndexOf('.');
  return dot < 0 ? QString() : fileName.mid(dot + 1);
}

}  // namespace

CMtrlMgrItem::CMtrlMgrItem(int type, CMtrlMgrItem* parent) : m_Type(type), m_Parent(parent) {}

int CMtrlMgrItem::Init(const QString& path, const QString& mtrlSuffix) {
  QSet<QString> linked;
  return Init(path, mtrlSuffix, linked);
}

int CMtrlMgrItem::Init(const QString& path, const QString& mtrlSuffix, QSet<QString>& linked) {
  m_MtrlSuffix = mtrlSuffix;
  QString p = NormPath(path);
  int sep = p.lastIndexOf(QDir::separator());
  m_Folder = sep < 0 ? QString() : p.left(sep);
  m_Name = NameOf(p);
  if (m_Type == kItem_Mtrl) {
    m_Path = m_Folder + QDir::separator() + m_Name;
    return SuffixOf(p).compare(m_MtrlSuffix, Qt::CaseInsensitive) == 0 ? 0 : -1;
  }
  m_Path = p;
  return Scan(linked);
}

QString CMtrlMgrItem::ChildPath(const QString& name) const { return WithSep(m_Path) + name; }

// A folder link that leads back to this node or one above it would make the
// scan endless; such links are left out.
bool CMtrlMgrItem::IsAncestorFolder(const QString& canonicalPath) const {
  for (const CMtrlMgrItem* item = this; item; item = item->m_Parent) {
    if (QFileInfo(item->m_Path).canonicalFilePath() == canonicalPath) return true;
  }
  return false;
}

int CMtrlMgrItem::Scan() {
  QSet<QString> linked;
  return Scan(linked);
}

int CMtrlMgrItem::Scan(QSet<QString>& linked) {
  m_Children.clear();
  QDir dir(m_Path);
  int result = dir.exists() && dir.isReadable() ? 0 : -1;
  if (result != 0) return result;

  const QFileInfoList libs =
      dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& fi : libs) {
    if (fi.isSymLink()) {
      // Links are followed once per scan: folders linking to each other many
      // times over would otherwise be listed once for every way through them.
      const QString target = fi.canonicalFilePath();
      if (IsAncestorFolder(target) || linked.contains(target)) continue;
      linked.insert(target);
    }
    auto lib = std::make_unique<CMtrlMgrItem>(kItem_Lib, this);
    if (lib->Init(ChildPath(fi.fileName()), m_MtrlSuffix, linked) != 0) result = -1;
    m_Children.push_back(std::move(lib));
  }

  // Name filters match without regard to case unless asked otherwise.
  dir.setNameFilters({"*." + m_MtrlSuffix});
  const QStringList files = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& file : files) {
    auto mtrl = std::make_unique<CMtrlMgrItem>(kItem_Mtrl, this);
    if (mtrl->Init(ChildPath(file), m_MtrlSuffix) == 0) {
      m_Children.push_back(std::move(mtrl));
    } else {
      result = -1;
    }
  }
  return result;
}

IMtrlMgrItem* CMtrlMgrItem::GetChild(int i) const {
  return i >= 0 && i < GetChildCount() ? m_Children[i].get() : nullptr;
}

int CMtrlMgrItem::AddMtrl(const QString& fixedFilePath) {
  if (m_Type != kItem_Root && m_Type != kItem_Lib) return -1;
  QFileInfo fi(fixedFilePath);
  if (!fi.exists() || fi.isDir() || fi.suffix().compare(m_MtrlSuffix, Qt::CaseInsensitive) != 0) return -1;

  const QString folder = NormPath(fi.path());
  const QString d = WithSep(folder).toLower();
  const QString t = WithSep(m_Path).toLower();

  if (d == t) {
    const QString mtrlPath = folder + QDir::separator() + fi.completeBaseName();
    for (const auto& child : m_Children) {
      if (child->m_Type == kItem_Mtrl && child->m_Path.compare(mtrlPath, Qt::CaseInsensitive) == 0) {
        NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_MtrlMgr, 0, "NmMtrlMgr::CMtrlMgrItem::AddMtrl",
                                "material already exists in reptory\n");
        return -1;
      }
    }
    auto mtrl = std::make_unique<CMtrlMgrItem>(kItem_Mtrl, this);
    if (mtrl->Init(folder + QDir::separator() + fi.fileName(), m_MtrlSuffix) != 0) return -1;
    m_Children.push_back(std::move(mtrl));
    return 0;
  }

  if (!d.startsWith(t)) return -1;
  for (const auto& child : m_Children) {
    if (child->m_Type == kItem_Lib && child->AddMtrl(fixedFilePath) == 0) return 0;
  }
  // The folder is not listed yet: list the first folder below this node on the
  // way to the file. Its path keeps the folder's own spelling so that it names
  // the real folder on file systems that tell case apart.
  const QString rest = folder.mid(t.size());
  const QString libPath = ChildPath(rest.section(QDir::separator(), 0, 0));
  for (const auto& child : m_Children) {
    // That library is listed and refused the material (a duplicate).
    if (child->m_Type == kItem_Lib && child->m_Path.compare(libPath, Qt::CaseInsensitive) == 0) return -1;
  }
  auto lib = std::make_unique<CMtrlMgrItem>(kItem_Lib, this);
  lib->Init(libPath, m_MtrlSuffix);
  const QString mtrlPath = folder + QDir::separator() + fi.completeBaseName();
  const bool listed = lib->FindItem(mtrlPath) != nullptr;
  m_Children.push_back(std::move(lib));
  return listed ? 0 : -1;
}

int CMtrlMgrItem::RefreshLib(const QString& lowerPath) {
  if (m_Type != kItem_Root && m_Type != kItem_Lib) return -1;
  const QString own = m_Path.toLower();
  if (own == lowerPath) {
    Scan();
    return 0;
  }
  if (!lowerPath.startsWith(WithSep(own))) return -1;
  for (const auto& child : m_Children) {
    if (child->m_Type == kItem_Lib && child->RefreshLib(lowerPath) == 0) return 0;
  }
  return -1;
}

CMtrlMgrItem* CMtrlMgrItem::FindItem(const QString& path) {
  if (m_Path.compare(path, Qt::CaseInsensitive) == 0) return this;
  if (m_Type == kItem_Mtrl || !path.startsWith(WithSep(m_Path), Qt::CaseInsensitive)) return nullptr;
  for (const auto& child : m_Children) {
    if (CMtrlMgrItem* found = child->FindItem(path)) return found;
  }
  return nullptr;
}

}  // namespace NmMtrlMgr
