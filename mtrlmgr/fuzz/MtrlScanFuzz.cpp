// Fuzz target: outside bytes decoded into a small folder tree (odd bytes in
// names, long names, dots, case twins, links to parents, loops and nowhere,
// material files alone and in pairs, folders nobody may read), which the
// library manager then scans, lists, refreshes and searches.
//
// Run as root, the tree is made and scanned under an unprivileged file-system
// user, so that folders without permissions really cannot be read.
#include <fcntl.h>
#include <ftw.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mtrlmgr/IMtrlMgr.h"

using namespace NmMtrlMgr;

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kMaxEntries = 40;
constexpr int kMaxItems = 20000;  // a scan listing more came round a loop

class CInput {
 public:
  CInput(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
  bool More() const { return m_Pos < m_Size; }
  uint8_t Byte() { return m_Pos < m_Size ? m_Data[m_Pos++] : 0; }

  // A name of raw bytes: short ones from the input, long ones repeated up to
  // the file system's limit and beyond.
  std::string Name() {
    const uint8_t n = Byte();
    std::string name;
    if (n & 0x80) {
      const char c = char('a' + (n & 0x0F));
      name.assign(size_t(240 + (n & 0x1F)), c);
    } else {
      for (int i = 0, len = 1 + n % 12; i < len; ++i) name += char(Byte());
    }
    for (char& c : name)
      if (c == '/' || c == '\0') c = '_';
    return name;
  }

 private:
  const uint8_t* m_Data;
  size_t m_Size;
  size_t m_Pos = 0;
};

struct STree {
  std::string root;
  std::vector<std::string> folders;  // real folders, the root first
  std::vector<std::string> files;
  std::vector<std::string> names;
};

const char* const kSuffixes[] = {".mf2", ".MF2", ".Mf2", "", ".mf2.ogg", ".mf2~", "..mf2", "."};

void Touch(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) close(fd);
}

void Build(CInput& in, STree& t) {
  for (int n = 0; n < kMaxEntries && in.More(); ++n) {
    const uint8_t op = in.Byte();
    const std::string& at = t.folders[in.Byte() % t.folders.size()];
    std::string name = in.Name();
    if (!t.names.empty() && (op & 0x80)) {  // a case twin of an earlier name
      name = t.names[in.Byte() % t.names.size()];
      for (char& c : name) c = char(c >= 'a' && c <= 'z' ? c - 32 : (c >= 'A' && c <= 'Z' ? c + 32 : c));
    }
    t.names.push_back(name);
    const std::string path = at + "/" + name;
    switch (op % 6) {
      case 0:
        if (mkdir(path.c_str(), 0755) == 0) t.folders.push_back(path);
        break;
      case 1:  // a material file, alone
        Touch(path + kSuffixes[in.Byte() % (sizeof kSuffixes / sizeof *kSuffixes)]);
        t.files.push_back(path + ".mf2");
        break;
      case 2:  // a material with its sound, or the sound alone
        Touch(path + ".ogg");
        if (in.Byte() & 1) Touch(path + ".mf2");
        t.files.push_back(path + ".mf2");
        break;
      case 3: {  // a link: to a parent, to itself, round, or nowhere
        const uint8_t kind = in.Byte();
        std::string target;
        switch (kind % 6) {
          case 0:
            target = "..";
            break;
          case 1:
            target = ".";
            break;
          case 2:
            target = t.root;
            break;
          case 3:
            target = t.folders[kind / 6 % t.folders.size()];
            break;
          case 4:
            target = name;
            break;
          default:
            target = "nowhere/" + name;
            break;
        }
        if (symlink(target.c_str(), path.c_str()) == 0 && (kind & 0x80)) t.files.push_back(path);
        break;
      }
      case 4: {  // permissions of a folder (the root keeps its own)
        static const mode_t kModes[] = {0000, 0100, 0400, 0500, 0300, 0700};
        if (&at != &t.folders.front()) chmod(at.c_str(), kModes[in.Byte() % 6]);
        break;
      }
      default:  // a folder named like a material
        if (mkdir((path + ".mf2").c_str(), 0755) == 0) t.folders.push_back(path + ".mf2");
        break;
    }
  }
}

int Walk(const IMtrlMgr* mgr, const IMtrlMgrItem* item, int depth, int& seen) {
  if (++seen > kMaxItems || depth > 200) abort();
  item->GetName();
  const QString path = item->GetPath();
  if (item->GetType() == kItem_Mtrl && !CMtrlMgrUtils::FindMtrl(mgr, path)) abort();
  if (!mgr->FindItem(path)) abort();
  int mtrls = item->GetType() == kItem_Mtrl ? 1 : 0;
  for (int i = 0; i < item->GetChildCount(); ++i) {
    const IMtrlMgrItem* child = item->GetChild(i);
    if (!child || child->GetParent() != item) abort();
    mtrls += Walk(mgr, child, depth + 1, seen);
  }
  return mtrls;
}

void Scan(const STree& t, CInput& in) {
  std::unique_ptr<IMtrlMgr> mgr(CreateMtrlMgr());
  mgr->SetMtrlSuffix("mf2");
  mgr->AddRoot(QFile::decodeName(t.root.c_str()));
  for (int round = 0; round < 2; ++round) {
    int seen = 0;
    const int mtrls = Walk(mgr.get(), mgr->GetRoot(0), 0, seen);
    if (mtrls != CMtrlMgrUtils::GetTotalMtrlCount(mgr.get())) abort();
    mgr->RefreshLib(QFile::decodeName(t.folders[in.Byte() % t.folders.size()].c_str()));
    if (!t.files.empty()) mgr->AddMtrl(QFile::decodeName(t.files[in.Byte() % t.files.size()].c_str()));
    seen = 0;
    Walk(mgr.get(), mgr->GetRoot(0), 0, seen);
    mgr->Refresh();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir tmp;
  if (!tmp.isValid()) abort();
  chmod(QFile::encodeName(tmp.path()).constData(), 0777);
  const bool root = geteuid() == 0;

  STree t;
  t.root = QFile::encodeName(tmp.filePath("materials")).toStdString();
  if (mkdir(t.root.c_str(), 0755) != 0) abort();
  if (root && chown(t.root.c_str(), kNobody, kNobody) != 0) abort();
  t.folders.push_back(t.root);

  if (root) setfsuid(kNobody);
  CInput in(data, size);
  Build(in, t);
  Scan(t, in);
  if (root) setfsuid(0);

  for (const std::string& f : t.folders) chmod(f.c_str(), 0755);
  // Names that are not UTF-8 cannot be reached through QDir: remove by bytes.
  auto remove = [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); };
  if (nftw(t.root.c_str(), remove, 16, FTW_DEPTH | FTW_PHYS) != 0) abort();
  return 0;
}
