#include "mtrlmake/CUpdateDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/dbglog/DbgLog.h"
#include "material/facade/MtrlUpdateV1ToV2.h"
#include "mtrlmgr/IMtrlMgr.h"

namespace NmMtrlMake {
namespace NmUpdate {

namespace {

const char* const kTickFunc = "NmMtrlMake::NmUpdate::TUpdateConvertPage::mTimerCtrl_Tick";

QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }
QString PageText(const char* text) { return Tr("TUpdateConvertPage", text); }

void Log(const char* text) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_MtrlMake, 0, kTickFunc, "%s", text);
}

}  // namespace

CUpdateDriver::CUpdateDriver(IUpdateDriverHost* host) : mHost(host) {
  mTimerCtrl.setSingleShot(true);
  mTimerCtrl.setInterval(50);
  connect(&mTimerCtrl, &QTimer::timeout, this, &CUpdateDriver::CtrlTick);
}

void CUpdateDriver::Start(std::vector<SUpdateItem> items) {
  mItems = std::move(items);
  mIndex = 0;
  mFailures = 0;
  mStopRequested = false;
  mEnded = false;
  mStep = kStep_Start;
  // The wizard refuses to close while the run writes materials.
  mHost->ConvertingStateChanged(kConvStatus_Converting);
  mTimerCtrl.start();
}

void CUpdateDriver::CtrlTick() {
  if (mIndex >= Total()) mStep = kStep_Done;
  if (mStopRequested) {
    Stopped();
    return;
  }
  switch (mStep) {
    case kStep_Start:
      Log("\n\tStart converting one material.\n");
      StartOne();
      break;
    case kStep_Audio:
      Log("Start copying audio.\n");
      CopyAudio();
      break;
    case kStep_Update:
      Log("Updating mtrl files.\n");
      UpdateOne();
      break;
    case kStep_Done1:
      Log("Converting finished successful.\n");
      FinishOne(false);
      break;
    case kStep_Failed1:
      Log("Converting finished, but with error!\n");
      ++mFailures;
      FinishOne(true);
      break;
    case kStep_Done:
      Log("All converting finished.\n");
      mHost->SetProgress(Total(), Total(), 100);
      mTimerCtrl.stop();
      mEnded = true;
      mHost->MtrlMgrChanged();
      mHost->ConvertingStateChanged(kConvStatus_Finished);
      return;
    default:
      return;
  }
  mTimerCtrl.start();
}

void CUpdateDriver::StartOne() {
  const QString& target = Current().target;
  // Updated in its own folder, a material keeps its sound file where it is.
  mAudioInPlace = IsSameFile(Current().source + ".ogg", target + ".ogg");
  // Either file makes the name taken: a sound file left alone by an earlier
  // run would otherwise refuse the copy on every run.
  if ((!mAudioInPlace && QFile::exists(target + ".ogg")) || QFile::exists(target + ".mf2")) {
    if (!mHost->AskOverwrite(target)) {
      mStep = kStep_Done1;
      return;
    }
    // The old material goes only when the new one is complete.
    if (!mReplaced.SetAside(
            target, mAudioInPlace ? QStringList{".mf2", ".mha"} : QStringList{".ogg", ".mf2", ".mha"})) {
      mHost->AddLog(
          QCoreApplication::translate("TConvertPage", "Cannot replace the material \"%1\".").arg(target));
      mStep = kStep_Failed1;
      return;
    }
  }
  QDir().mkpath(QFileInfo(target).absolutePath());
  mStep = kStep_Audio;
}

void CUpdateDriver::CopyAudio() {
  const QString source = Current().source + ".ogg";
  // A material without its sound would be unusable: a failed copy fails it.
  if (!mAudioInPlace && !CopyMtrlAudio(source, Current().target + ".ogg")) {
    mHost->AddLog(
        PageText(QT_TRANSLATE_NOOP("TUpdateConvertPage", "Cannot copy the audio file \"%1\".")).arg(source));
    mReplaced.Restore();
    mStep = kStep_Failed1;
    return;
  }
  mStep = kStep_Update;
}

void CUpdateDriver::UpdateOne() {
  const QString& target = Current().target;
  QString error;
  NmMtrlInfo::CMtrlUpdateV1ToV2 updater;
  if (updater.Update(Current().source, target, QFile::encodeName(target), &error) != 0) {
    // The updater gives no text for a file of another version: name the file.
    if (error.isEmpty())
      error = PageText(QT_TRANSLATE_NOOP("TUpdateConvertPage",
                                         "\"%1\" is not a material of the previous version."))
                  .arg(Current().source);
    mHost->AddLog(error);
    // No sound file without its material stays behind (nor a partial one).
    for (const char* suffix : {".ogg", ".mf2", ".mha"})
      if (!mAudioInPlace || QString(suffix) != ".ogg") QFile::remove(target + suffix);
    mReplaced.Restore();
    mStep = kStep_Failed1;
  } else {
    mReplaced.Discard();
    mStep = kStep_Done1;
  }
}

void CUpdateDriver::FinishOne(bool failed) {
  mHost->SetProgress(mIndex + 1, Total(), (mIndex + 1) * 100 / Total());
  const QString fixed = Current().target + ".mf2";
  // A declined overwrite of a lone sound file leaves no material to list.
  if (!failed && mMtrlMgr && QFile::exists(fixed)) mMtrlMgr->AddMtrl(fixed);
  ++mIndex;
  mStep = mIndex < Total() ? kStep_Start : kStep_Done;
}

void CUpdateDriver::Stopped() {
  // The sound copied for a material not yet written would stay alone.
  if (mStep == kStep_Update && !mAudioInPlace) QFile::remove(Current().target + ".ogg");
  mReplaced.Restore();
  mStopRequested = false;
  mStep = kStep_Idle;
  mHost->ConvertingStateChanged(kConvStatus_Stopped);
}

}  // namespace NmUpdate
}  // namespace NmMtrlMake
