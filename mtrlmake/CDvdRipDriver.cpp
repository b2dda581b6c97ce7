#include "mtrlmake/CDvdRipDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/dbglog/DbgLog.h"
#include "mtrlmake/libs/DVDRipperCallback.h"
#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"

namespace NmMtrlMake {

namespace {

using namespace NmDll::NmVobSubDll;

const char* const kDeleteFunc = "NmMtrlMake::NmDVD::TDVDConclusionPage::DeleteTmpFiles";

IDVDProgramChain* ChainOf(IDVDTitleSetList* list, const SDvdAngleRef& ref) {
  IDVDTitleSet* ts = list ? list->GetItem(ref.titleSet) : nullptr;
  return ts ? ts->GetItem(ref.programChain) : nullptr;
}

void RemoveLogged(const QString& path, const char* text) {
  if (path.isEmpty() || QFile::remove(path)) return;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_MtrlMake, 0, kDeleteFunc, "%s", text);
}

}  // namespace

CDvdRipDriver::CDvdRipDriver() : CDvdRipDriver(&CVobSubLoaderDllWrapper::CreateDvdRipper) {}

CDvdRipDriver::CDvdRipDriver(TRipperFactory factory) : mFactory(std::move(factory)) {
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
  mCallback.reset();
}

bool CDvdRipDriver::Create() {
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

int CDvdRipDriver::StartRip(const QString& folder, const QString& name) {
  if (!mRipper || mRipping) return -1;
  const QString ripName = name.isEmpty() ? QStringLiteral("rip") : name;
  // The name becomes a file name in the folder, never a path of its own.
  if (ripName.contains('/') || ripName.contains('\\') || ripName == "." || ripName == "..") return -1;
  QString dir = QDir::toNativeSeparators(folder);
  if (!dir.endsWith(QDir::separator())) dir += QDir::separator();
  mRipPath = dir + ripName;
  mRipper->SetOutputPath(QFile::encodeName(mRipPath).constData());
  mGrouping.Reset();
  mGrouping.SetMediaFile(mRipPath + ".vob");
  mGrouping.SetSubFile(mRipPath + ".idx");
  mGrouping.Finish();
  mCallback->TakeRecords();
  const int rc = mRipper->StartRip();
  if (rc != 0) return rc;
  mRipping = true;
  emit sigRipProgress(0);
  mTimerDrain.start();
  return 0;
}

void CDvdRipDriver::StopRip(bool deleteFiles) {
  if (!mRipper) return;
  mRipper->StopRip();
  DrainTick();
  mRipping = false;
  mTimerDrain.stop();
  emit sigRipProgress(0);
  if (deleteFiles && !mRipPath.isEmpty()) {
    for (const char* suffix : {".vob", ".idx", ".sub"}) QFile::remove(mRipPath + suffix);
  }
}

void CDvdRipDriver::DrainTick() {
  if (!mCallback) return;
  for (const SDVDRipperCallbackRecord& r : mCallback->TakeRecords()) {
    if (r.kind == SDVDRipperCallbackRecord::kProgress) {
      emit sigRipProgress(int(r.value));
    } else if (r.kind == SDVDRipperCallbackRecord::kFinished) {
      // Messages already went to the debug log.
      mRipping = false;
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
  RemoveLogged(media, "cannot delete the temp .vob file.\n");
  RemoveLogged(idx, "cannot delete the temp .idx file.\n");
  if (!idx.isEmpty()) {
    const QFileInfo info(idx);
    RemoveLogged(info.dir().filePath(info.completeBaseName() + ".sub"),
                 "cannot delete the temp .sub file.\n");
  }
}

}  // namespace NmMtrlMake
