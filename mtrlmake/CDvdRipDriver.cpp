/*
 * Drives a ripper made by a factory. Create makes it and attaches a callback, SearchDisc and
 * ReadStructure fill the title-set tree, Select picks an angle, and StartRip writes three files
 * under the rip path. While ripping, the drain timer takes the callback's records and turns them
 * into signals, and a finished record refreshes the files' recorded change times. Each file a rip
 * creates is recorded in mMade by device, inode and change time. Every removal goes through
 * RemoveMade, which deletes a path only while the file there still has that identity.
 */
#include "mtrlmake/CDvdRipDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <sys/stat.h>

#include "foundation/dbglog/DbgLog.h"
#include "mtrlmake/libs/DVDRipperCallback.h"
#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"

namespace NmMtrlMake {

namespace {

using namespace NmDll::NmVobSubDll;

const char* const kDeleteFunc = "NmMtrlMake::NmDVD::TDVDConclusionPage::DeleteTmpFiles";

// A null list, or a title set the list does not return, yields null instead of a program chain.
IDVDProgramChain* ChainOf(IDVDTitleSetList* list, const SDvdAngleRef& ref) {
  IDVDTitleSet* ts = list ? list->GetItem(ref.titleSet) : nullptr;
  return ts ? ts->GetItem(ref.programChain) : nullptr;
}

const char* const kRipSuffixes[] = {".vob", ".idx", ".sub"};

// What tells one file from another at a path: device, inode and the time of
// its last change (an inode freed by a removal is soon given to a new file).
struct SIdentity {
  quint64 device = 0;
  quint64 inode = 0;
  qint64 changedNs = 0;
  bool operator==(const SIdentity& o) const {
    return device == o.device && inode == o.inode && changedNs == o.changedNs;
  }
};

// The identity of the entry at path itself (a link is not followed).
bool Identity(const QString& path, SIdentity& id) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
  id.device = quint64(st.st_dev);
  id.inode = quint64(st.st_ino);
  // Change time in nanoseconds: 12 s and 345 ns give 12000000345, so two changes within the same
  // second still differ.
  id.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return true;
}

bool Exists(const QString& path) {
  SIdentity id;
  return Identity(path, id);
}

}  // namespace

CDvdRipDriver::CDvdRipDriver() : CDvdRipDriver(&CVobSubLoaderDllWrapper::CreateDvdRipper) {}

CDvdRipDriver::CDvdRipDriver(TRipperFactory factory) : mFactory(std::move(factory)) {
  if (!mFactory) mFactory = &CVobSubLoaderDllWrapper::CreateDvdRipper;
  mTimerDrain.setInterval(200);
  connect(&mTimerDrain, &QTimer::timeout, this, &CDvdRipDriver::DrainTick);
}

CDvdRipDriver::~CDvdRipDriver() { DestroyRipper(); }

void CDvdRipDriver::DestroyRipper() {
  mTimerDrain.stop();
  // Destroy ends the ripping thread first, so no callback comes afterwards.
  if (mRipper) mRipper->Destroy();
  mRipper = nullptr;
  mRipping = false;
  // The callback is freed only after the ripper is gone, because the ripper was handed a raw
  // pointer to it.
  mCallback.reset();
}

bool CDvdRipDriver::Create() {
  // Any earlier ripper, its callback and a running drain are torn down first, so calling Create
  // again starts fresh.
  DestroyRipper();
  mRipper = mFactory();
  if (!mRipper) return false;
  mCallback = std::make_unique<CDVDRipperCallback>();
  mRipper->SetCallback(mCallback.get());
  return true;
}

int CDvdRipDriver::SearchDisc(const QString& path) {
  if (!mRipper) return -1;
  return mRipper->SearchDisc(path.isEmpty() ? "" : QFile::encodeName(path).constData());
}

QString CDvdRipDriver::DiscPath() const {
  return mRipper ? QFile::decodeName(mRipper->GetDiscPath()) : QString();
}

QString CDvdRipDriver::DiscName() const {
  const char16_t* name = mRipper ? mRipper->GetDiscName() : nullptr;
  return name ? QString::fromUtf16(name) : QString();
}

int CDvdRipDriver::ReadStructure() { return mRipper ? mRipper->ReadStructure() : -1; }

IDVDTitleSetList* CDvdRipDriver::TitleSets() const { return mRipper ? mRipper->GetTitleSetList() : nullptr; }

bool CDvdRipDriver::LongestAngle(SDvdAngleRef& ref) const {
  IDVDTitleSetList* list = TitleSets();
  int best = -1;
  for (int t = 0; list && t < list->GetCount(); ++t) {
    IDVDTitleSet* ts = list->GetItem(t);
    for (int p = 0; ts && p < ts->GetCount(); ++p) {
      IDVDProgramChain* pgc = ts->GetItem(p);
      for (int a = 0; pgc && a < pgc->GetCount(); ++a) {
        IDVDAngle* angle = pgc->GetItem(a);
        if (angle && angle->GetLengthSeconds() > best) {
          best = angle->GetLengthSeconds();
          ref = {t, p, a};
        }
      }
    }
  }
  // best starts at -1, so an angle of zero seconds still counts; ref is left untouched when false
  // is returned.
  return best >= 0;
}

bool CDvdRipDriver::AngleInfo(const SDvdAngleRef& ref, SDvdAngleInfo& info) const {
  info = SDvdAngleInfo();
  IDVDProgramChain* pgc = ChainOf(TitleSets(), ref);
  IDVDAngle* angle = pgc ? pgc->GetItem(ref.angle) : nullptr;
  if (!angle) return false;
  info.lengthSeconds = angle->GetLengthSeconds();
  info.sizeMB = angle->GetSizeMB();
  IDVDStreamList* streams = pgc->GetStreamList(ref.angle);
  for (int s = 0; streams && s < streams->GetCount(); ++s) {
    IDVDStream* stream = streams->GetItem(s);
    if (!stream) continue;
    const QString name = QString::fromUtf8(stream->GetName());
    if (stream->GetKind() == 1) info.audioStreams << name;
    if (stream->GetKind() == 2) info.subtitleStreams << name;
  }
  return true;
}

int CDvdRipDriver::Select(const SDvdAngleRef& ref) {
  return mRipper ? mRipper->Select(ref.titleSet, ref.programChain, ref.angle) : -1;
}

const CDvdRipDriver::SMadeFile* CDvdRipDriver::Made(const QString& path) const {
  SIdentity id;
  if (!Identity(path, id)) return nullptr;
  // All three identity fields must match, so a file rewritten since its change time was recorded
  // no longer counts as made.
  for (const SMadeFile& f : mMade)
    if (f.device == id.device && f.inode == id.inode && f.changedNs == id.changedNs) return &f;
  return nullptr;
}

bool CDvdRipDriver::RemoveMade(const QString& path) {
  const SMadeFile* made = Made(path);
  if (!made || !QFile::remove(path)) return false;
  // made points into mMade, so its offset from data() is its index. The record goes only after
  // QFile::remove succeeded, so a failed removal keeps it.
  mMade.erase(mMade.begin() + (made - mMade.data()));
  return true;
}

void CDvdRipDriver::NoteRipEnded() {
  // The ripper has written its last to the files: they are known as they are now.
  for (auto it = mMade.begin(); it != mMade.end();) {
    SIdentity id;
    if (it->ripPath != mRipPath) {
      ++it;
    } else if (Identity(it->path, id) && id.device == it->device && id.inode == it->inode) {
      it->changedNs = id.changedNs;
      ++it;
    } else {
      it = mMade.erase(it);
    }
  }
}

int CDvdRipDriver::StartRip(const QString& folder, const QString& name) {
  if (!mRipper || mRipping) return kRip_Busy;
  const QString ripName = name.isEmpty() ? QStringLiteral("rip") : name;
  // The name becomes a file name in the folder, never a path of its own.
  if (ripName.contains('/') || ripName.contains('\\') || ripName == "." || ripName == "..")
    return kRip_BadName;
  QString dir = QDir::toNativeSeparators(folder);
  // A folder given with or without a trailing separator yields the same path: /out and /out/ both
  // give /out/lesson for the name lesson.
  if (!dir.endsWith(QDir::separator())) dir += QDir::separator();
  const QString path = dir + ripName;
  // A file of ours with that name passes here and is removed below. A lesson.idx put there by
  // anything else refuses the start, and nothing is removed.
  for (const char* suffix : kRipSuffixes)
    if (Exists(path + suffix) && !Made(path + suffix)) return kRip_FilesExist;
  // This rip replaces the one before: its files go, and so do the files of
  // a stopped rip of the same name (ours, and about to be made again).
  const std::vector<SMadeFile> made = mMade;
  for (const SMadeFile& f : made)
    if (!f.kept || f.ripPath == path) RemoveMade(f.path);
  // Those gone, or put in place of ours, by other hands are forgotten.
  mMade.erase(
      std::remove_if(mMade.begin(), mMade.end(),
                     [](const SMadeFile& f) {
                       SIdentity id;
                       return !Identity(f.path, id) || !(id == SIdentity{f.device, f.inode, f.changedNs});
                     }),
      mMade.end());
  mGrouping.Reset();
  mRipPath = path;
  mRipper->SetOutputPath(QFile::encodeName(mRipPath).constData());
  // Records left over from an earlier rip are taken and discarded, so the drain reports only this
  // rip's.
  mCallback->TakeRecords();
  const int rc = mRipper->StartRip();
  // A ripper refusal returns before any file is recorded or mRipping is set, with the grouping
  // already reset.
  if (rc != 0) return rc;
  // The ripper created all three files anew; their last change is noted when
  // the rip ends.
  for (const char* suffix : kRipSuffixes) {
    SIdentity id;
    // Only files that exist now are recorded, so a suffix the ripper did not write is never
    // removed later.
    if (Identity(mRipPath + suffix, id))
      mMade.push_back({mRipPath + suffix, mRipPath, id.device, id.inode, id.changedNs, false});
  }
  mGrouping.SetMediaFile(mRipPath + ".vob");
  mGrouping.SetSubFile(mRipPath + ".idx");
  mGrouping.Finish();
  mRipping = true;
  emit sigRipProgress(0);
  mTimerDrain.start();
  return 0;
}

int CDvdRipDriver::StopRip() {
  if (!mRipper || !mRipping) return -1;
  mRipper->StopRip();
  // Cleared, so the returned code comes only from a finished record drained below; with none, -1
  // comes back.
  mLastFinished = -1;
  // Drained synchronously, so a queued finished record emits sigRipFinished and runs NoteRipEnded
  // before this returns.
  DrainTick();
  mRipping = false;
  mTimerDrain.stop();
  if (mLastFinished == NmDll::NmVobSubDll::kDvdStopped) emit sigRipProgress(0);
  return mLastFinished;
}

void CDvdRipDriver::DropRip(bool deleteFiles) {
  if (mRipping || mRipPath.isEmpty()) return;
  if (deleteFiles) {
    for (const char* suffix : kRipSuffixes) RemoveMade(mRipPath + suffix);
  } else {
    for (SMadeFile& f : mMade)
      if (f.ripPath == mRipPath) f.kept = true;
  }
  // After the reset the grouping's paths are empty, so a later DeleteTmpFiles skips them.
  mGrouping.Reset();
}

void CDvdRipDriver::DrainTick() {
  if (!mCallback) return;
  for (const SDVDRipperCallbackRecord& r : mCallback->TakeRecords()) {
    if (r.kind == SDVDRipperCallbackRecord::kProgress) {
      emit sigRipProgress(int(r.value));
    } else if (r.kind == SDVDRipperCallbackRecord::kFinished) {
      // Messages already went to the debug log.
      mRipping = false;
      mLastFinished = r.code;
      NoteRipEnded();
      mTimerDrain.stop();
      emit sigRipFinished(r.code);
    }
  }
}

void CDvdRipDriver::DeleteTmpFiles() {
  QString media, idx;
  int target = 0, native = 0;
  mGrouping.GetMediaFile(0, media);
  mGrouping.GetVobSub(0, idx, target, native);
  QString sub;
  if (!idx.isEmpty()) {
    const QFileInfo info(idx);
    // The .sub sits beside the .idx with the same complete base name: /out/a.b.idx gives
    // /out/a.b.sub.
    sub = QDir::toNativeSeparators(info.dir().filePath(info.completeBaseName() + ".sub"));
  }
  const struct {
    const QString& path;
    const char* text;
  } files[] = {{media, "cannot delete the temp .vob file.\n"},
               {idx, "cannot delete the temp .idx file.\n"},
               {sub, "cannot delete the temp .sub file.\n"}};
  // Empty paths are skipped silently. A path that is not a made file, or whose removal fails, is
  // logged.
  for (const auto& f : files)
    if (!f.path.isEmpty() && !RemoveMade(f.path))
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_MtrlMake, 0, kDeleteFunc, "%s", f.text);
}

}  // namespace NmMtrlMake
