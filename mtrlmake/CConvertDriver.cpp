/*
 * Runs the conversion as a timer-paced step machine. Start makes the converters and callback and
 * arms the timers. Each CtrlTick then acts on mStep and moves it on: a material is started and
 * checked for overwrite, its audio is copied or converted, its subtitles are written, and it is
 * finished or failed before the next material or the end of the run. ProgressTick reports the
 * audio converter's progress, and CallbackTick drains its records, turning an error finish into a
 * failed material. mUnfinished and mReplaced, shared by these steps, decide which files are
 * deleted or restored when a material fails or the run stops.
 */
#include "mtrlmake/CConvertDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "foundation/dbglog/DbgLog.h"
#include "medialibs/include/FfmpegConverterIntf.h"
#include "mtrlmake/MtrlBackup.h"
#include "mtrlmake/internal/CTxtSubToMtrl.h"
#include "mtrlmake/internal/CVobSubToMtrl.h"
#include "mtrlmake/libs/CreationErrorTexts.h"
#include "mtrlmake/libs/FFmpegCallback.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "mtrlmgr/IMtrlMgr.h"

namespace NmMtrlMake {

namespace {

// Function names under which the steps file their log entries.
const char* const kStartFunc = "NmMtrlMake::NmCommon::TConvertPageBase::ConvertStart";
const char* const kTickFunc = "NmMtrlMake::NmCommon::TConvertPageBase::mTimerCtrl_Tick";
const char* const kProgressFunc = "NmMtrlMake::NmCommon::TConvertPageBase::mTimerProgress_Tick";

// Indexed by the quality level, so the entries follow the enumeration from best to worst; the
// macro only marks them for translation under "TConvertPage".
const char* const kQualityNames[NmSetting::kAudioQ_Count] = {
    QT_TRANSLATE_NOOP("TConvertPage", "Best"), QT_TRANSLATE_NOOP("TConvertPage", "Very Good"),
    QT_TRANSLATE_NOOP("TConvertPage", "Good"), QT_TRANSLATE_NOOP("TConvertPage", "Average"),
    QT_TRANSLATE_NOOP("TConvertPage", "Bad"),  QT_TRANSLATE_NOOP("TConvertPage", "Very Bad"),
    QT_TRANSLATE_NOOP("TConvertPage", "Worst")};

// Uses the same "TConvertPage" context as the marked strings, so their translations are found.
QString Tr(const char* text) { return QCoreApplication::translate("TConvertPage", text); }

// The text goes in as a "%s" argument, so a '%' inside it is never read as a format directive.
void Log(int level, const char* func, const char* text) {
  NmDbg::DbgLog().LogFunc(level, NmDbg::kCat_MtrlMake, 0, func, "%s", text);
}

// Appends the native separator unless the path already ends in either slash: "out" gains one,
// "out/" is left alone. An empty path yields the separator alone.
QString WithSeparator(const QString& dir) {
  return dir.endsWith('/') || dir.endsWith('\\') ? dir : dir + QDir::separator();
}

// The subtitle factory answers nullptr for any kind but the two known ones, and Start reports that
// as a failure to start.
CConvertDriver::SFactories DefaultFactories() {
  return {&NmDll::NmFFmpeg::CFfmpegAudioWrapper::CreateConverter, [](int kind) -> ISubToMtrl* {
            if (kind == CConvertDriver::kKind_TxtSub) return new CTxtSubToMtrl;
            if (kind == CConvertDriver::kKind_VobSub) return new CVobSubToMtrl;
            return nullptr;
          }};
}

}  // namespace

// AudioQOrAverage keeps the index inside the table.
const char* AudioQualityName(int level) { return kQualityNames[NmSetting::AudioQOrAverage(level)]; }

// Best, Very Good and Good keep the source rate and stereo and differ only in encoder quality.
// Bad, Very Bad and Worst are mono at falling rates.
SAudioFormat AudioQualityFormat(NmSetting::EAudioQ level) {
  using namespace NmSetting;
  switch (level) {
    case kAudioQ_Best:
      return {0, 2, 1.0};
    case kAudioQ_VeryGood:
      return {0, 2, 0.3};
    case kAudioQ_Good:
      return {0, 2, -0.05};
    case kAudioQ_Bad:
      return {22050, 1, -0.1};
    case kAudioQ_VeryBad:
      return {16000, 1, -0.1};
    case kAudioQ_Worst:
      return {8000, 1, -0.1};
    case kAudioQ_Average:
    case kAudioQ_Count:
      break;
  }
  // Reached by Average, by kAudioQ_Count and by any value outside the enumeration.
  return {22050, 2, -0.1};  // Average
}

CConvertDriver::CConvertDriver(IConvertDriverHost* host, bool group)
    : CConvertDriver(host, group, DefaultFactories()) {}

CConvertDriver::CConvertDriver(IConvertDriverHost* host, bool group, SFactories factories)
    : mHost(host), mGroup(group), mFactories(std::move(factories)) {
  // Only the control timer is single-shot. CtrlTick restarts it after each step it handles, so no
  // two steps overlap, and a step that returns early ends the ticking.
  mTimerCtrl.setSingleShot(true);
  mTimerCtrl.setInterval(50);
  mTimerProgress.setInterval(50);
  mTimerCallback.setInterval(200);
  connect(&mTimerCtrl, &QTimer::timeout, this, &CConvertDriver::CtrlTick);
  connect(&mTimerProgress, &QTimer::timeout, this, &CConvertDriver::ProgressTick);
  connect(&mTimerCallback, &QTimer::timeout, this, &CConvertDriver::CallbackTick);
}

CConvertDriver::~CConvertDriver() { Release(); }

// The library folder wins over the output folder. The converters and callback are made only when
// absent: EndRun releases them, but a stopped run keeps them for the next Start.
bool CConvertDriver::Start(bool toLib, const QString& libDir, const QString& outDir, int quality) {
  mToLib = toLib;
  mOutDir = WithSeparator(!libDir.isEmpty() ? libDir : outDir);
  mMtrlName.clear();
  mHost->ClearLog();
  // The callback exists before the converter, so SetCallback below receives a live pointer.
  if (!mCallback) mCallback = std::make_unique<CFFmpegCallback>();
  if (!mConverter) {
    Log(NmDbg::kLvl_Info, kStartFunc, "Create FFmpeg audio converter.\n");
    mConverter = mFactories.converter();
    if (!mConverter) {
      mStep = kStep_Idle;
      mHost->ShowStartFailure(Tr(QT_TRANSLATE_NOOP("TConvertPage", "Cannot create audio converter\n")));
      return false;
    }
    mConverter->SetCallback(mCallback.get());
  }
  // Applied on every start, even to a reused converter, because it keeps its previous settings.
  ApplyQuality(quality);
  if (!mSubConverter) {
    // Made for the kind set by SetKind before Start.
    mSubConverter.reset(mFactories.subConverter(mKind));
    if (!mSubConverter || mSubConverter->Init() != 0) {
      mSubConverter.reset();
      mStep = kStep_Idle;
      mHost->ShowStartFailure(Tr(QT_TRANSLATE_NOOP("TConvertPage", "Create subtitle converter error")));
      return false;
    }
  }
  mOver100 = 0;
  mFailures = 0;
  mUnfinished.clear();
  mStopRequested = false;
  mRunEnded = false;
  mHost->ConvertingStateChanged(kConvStatus_Converting);
  // Without a grouping the total is 0, and a group run then goes straight to kStep_AllDone at its
  // first tick.
  mTotal = mGrouping ? mGrouping->GetCount() : 0;
  mIndex = 0;
  mStep = kStep_StartMtrl;
  mTimerCallback.start();
  mTimerCtrl.start();
  return true;
}

void CConvertDriver::ApplyQuality(int quality) {
  const SAudioFormat f = AudioQualityFormat(NmSetting::AudioQOrAverage(quality));
  mConverter->SetSampleRate(f.rate);
  mConverter->SetChannels(f.channels);
  mConverter->SetQuality(f.quality);
}

// The end-of-group check comes before the stop check, so a stop requested after the last material
// still ends as stopped.
void CConvertDriver::CtrlTick() {
  if (mGroup && mIndex >= mTotal) mStep = kStep_AllDone;
  if (mStopRequested) {
    RunStopped();
    return;
  }
  // A single run always works on material 0.
  const int index = mGroup ? mIndex : 0;
  switch (mStep) {
    case kStep_StartMtrl:
      Log(NmDbg::kLvl_Info, "", "\n\tStart converting one material.\n");
      switch (ConvertStart(index)) {
        case kStart_Go:
          mStep = kStep_Audio;
          break;
        case kStart_Declined:
          mStep = kStep_MtrlDone;
          break;
        case kStart_Failed:
          mStep = kStep_MtrlFailed;
          break;
      }
      break;
    case kStep_Audio:
      Log(NmDbg::kLvl_Info, kTickFunc, "Start converting audio.\n");
      ConvertAudio(index);
      break;
    // CallbackTick runs before moving on, so a finish with an error turns the step into
    // kStep_MtrlFailed. Only a step still in audio goes on to the subtitles.
    case kStep_AudioRunning:
      if (mConverter->IsFinished()) {
        mTimerProgress.stop();
        mHost->SetProgress(100);
        // A conversion that ended on an error fails the material here.
        CallbackTick();
        if (mStep == kStep_AudioRunning) mStep = kStep_Subtitle;
      }
      break;
    case kStep_Subtitle:
      Log(NmDbg::kLvl_Info, kTickFunc, "Converting subtitle files.\n");
      ConvertSubtitle(index);
      break;
    case kStep_MtrlDone:
      Log(NmDbg::kLvl_Info, kTickFunc, "Converting finished successful.\n");
      FinishMtrl(index, false);
      break;
    case kStep_MtrlFailed:
      Log(NmDbg::kLvl_Info, kTickFunc, "Converting finished, but with error!\n");
      ++mFailures;
      RemoveUnfinished();
      if (!mGroup) {
        mHost->SetStatus(Tr(QT_TRANSLATE_NOOP("TConvertPage", "Converting finished, but with error!")));
        EndRun(kConvStatus_FinishedErr);
        mStep = kStep_Idle;
        return;
      }
      FinishMtrl(index, true);
      break;
    case kStep_AllDone:
      if (mGroup) {
        Log(NmDbg::kLvl_Info, kTickFunc, "All converting finished.\n");
        mHost->SetGroupProgress(mTotal, mTotal, 100);
        mHost->SetStatus(QString());
      }
      if (mToLib) mHost->MtrlMgrChanged();
      EndRun(kConvStatus_Finished);
      return;
    // kStep_Idle lands here, and returning leaves the control timer stopped.
    default:
      return;
  }
  mTimerCtrl.start();
}

// Example: output "D:/lib/" and name "Talk" give base "D:/lib/Talk". With media "D:/lib/Talk.ogg",
// only an existing "Talk.mf2" prompts the question, and the ".ogg" is not set aside.
CConvertDriver::EStartResult CConvertDriver::ConvertStart(int index) {
  mUnfinished.clear();
  mAudioInPlace = false;
  mMtrlName = "default";
  QString name;
  // A missing grouping or name leaves the name "default".
  if (!mGrouping || mGrouping->GetMtrlName(index, name) != 0) {
    Log(NmDbg::kLvl_Err, kStartFunc, "MtrlName not set, program bug!\n");
  } else {
    mMtrlName = name;
  }
  // The name becomes file names inside the output folder and nowhere else.
  if (!IsMtrlFileName(mMtrlName)) {
    Log(NmDbg::kLvl_Err, kStartFunc, "The material name is no file name.\n");
    mHost->AddLog(MtrlFileNameError() + QString(" \"%1\"").arg(mMtrlName));
    return kStart_Failed;
  }
  const QString base = mOutDir + mMtrlName;
  // A sound file chosen from the output folder under the material's own name
  // is the material's audio already: it is neither replaced nor copied.
  QString media;
  if (mGrouping) mGrouping->GetMediaFile(index, media);
  mAudioInPlace = IsSameFile(media, base + ".ogg");
  // Either file makes the name taken: a lone sound file would otherwise stop
  // the new one from being written.
  const bool oggTaken = !mAudioInPlace && QFile::exists(base + ".ogg");
  if (oggTaken || QFile::exists(base + ".mf2")) {
    if (!mHost->AskOverwrite(mMtrlName)) return kStart_Declined;
    // The old material goes only when the new one is complete.
    QStringList suffixes = {".mf2", ".mha"};
    if (!mAudioInPlace) suffixes << ".ogg";
    if (!mReplaced.SetAside(base, suffixes)) {
      Log(NmDbg::kLvl_Err, kStartFunc, "Cannot remove the old material.\n");
      mHost->AddLog(Tr(QT_TRANSLATE_NOOP("TConvertPage", "Cannot replace the material \"%1\".")).arg(base));
      return kStart_Failed;
    }
  }
  // Set only after the old files are set aside. A declined or failed start leaves it empty, so
  // RemoveUnfinished deletes nothing of an existing material.
  mUnfinished = base;
  return kStart_Go;
}

// Sources whose suffix is "ogg", in any case, are copied rather than re-encoded, and not even
// copied when already in place. A file name without a dot goes to the converter.
void CConvertDriver::ConvertAudio(int index) {
  mHost->SetStatus(Tr(QT_TRANSLATE_NOOP("TConvertPage", "Converting audio now")));
  QString media;
  if (mGrouping) mGrouping->GetMediaFile(index, media);
  const QString target = mOutDir + mMtrlName + ".ogg";
  const int dot = media.lastIndexOf('.');
  if (dot >= 0 && media.mid(dot + 1).compare("ogg", Qt::CaseInsensitive) == 0) {
    if (!mAudioInPlace && !CopyMtrlAudio(media, target)) {
      mHost->AddLog(Tr(QT_TRANSLATE_NOOP("TConvertPage", "Cannot copy the audio file \"%1\" to \"%2\"."))
                        .arg(media, target));
      mStep = kStep_MtrlFailed;
      return;
    }
    mStep = kStep_Subtitle;
    return;
  }
  // Each call runs only while the previous ones returned 0, and the first nonzero code is the one
  // logged.
  mConverter->Reset();
  int rc = mConverter->SetInputFile(QFile::encodeName(media).constData());
  if (rc == 0) rc = mConverter->SetOutputFile(QFile::encodeName(target).constData());
  if (rc == 0) rc = mConverter->SelectAudioStream(mGrouping ? mGrouping->GetAudioStream(index) : 0);
  if (rc == 0) rc = mConverter->Start();
  if (rc != 0) {
    mHost->AddLog(NmDll::FfmpegErrorText(rc));
    mStep = kStep_MtrlFailed;
    return;
  }
  // The progress timer runs only while the audio converts.
  mTimerProgress.start();
  mHost->SetProgress(0);
  mStep = kStep_AudioRunning;
}

// Success clears the unfinished path and discards the set-aside material, which makes the
// replacement final. A failure leaves both for RemoveUnfinished in kStep_MtrlFailed.
void CConvertDriver::ConvertSubtitle(int index) {
  mHost->SetStatus(Tr(QT_TRANSLATE_NOOP("TConvertPage", "Converting subtitles now")));
  mTimerProgress.stop();
  mHost->SetProgress(100);
  mSubConverter->SetOutDir(WithSeparator(mOutDir));
  mSubConverter->SetAudioSuffix("ogg");
  QString error;
  int rc = 0;
  if (mKind == kKind_VobSub) {
    QString path;
    int target = -1, native = -1;
    if (mGrouping) mGrouping->GetVobSub(index, path, target, native);
    // A VobSub material without a path fails with the text from the language selection page's
    // context.
    if (path.isEmpty()) {
      error = QCoreApplication::translate("TVobSubSelLangIndxPage", "Non subtitle file exist!");
      rc = -1;
    } else {
      rc = mSubConverter->MakeMtrl1Sub(path, target, native, mMtrlName, error);
    }
  } else {
    QString target, native;
    if (mGrouping) mGrouping->GetTxtSubs(index, target, native);
    rc = mSubConverter->MakeMtrl2Sub(target, native, mMtrlName, error);
  }
  if (rc != 0) {
    mHost->AddLog(error);
    mStep = kStep_MtrlFailed;
  } else {
    mUnfinished.clear();
    mReplaced.Discard();
    mStep = kStep_MtrlDone;
  }
}

void CConvertDriver::RemoveUnfinished() {
  if (mUnfinished.isEmpty()) return;
  // The converter's thread has ended before its files go.
  if (mConverter) mConverter->Reset();
  // An in-place ".ogg" is the source itself and is kept.
  if (!mAudioInPlace) QFile::remove(mUnfinished + ".ogg");
  QFile::remove(mUnfinished + ".mf2");
  mUnfinished.clear();
  // Restored after the removals, so the set-aside files return to the names just freed.
  mReplaced.Restore();
}

// The name is read again from the grouping, and the material is listed only if its ".mf2" exists.
void CConvertDriver::FinishMtrl(int index, bool failed) {
  if (!failed && mToLib && mMtrlMgr) {
    QString name;
    if (!mGrouping || mGrouping->GetMtrlName(index, name) != 0) name.clear();
    // A declined overwrite of a lone sound file leaves no material to list.
    if (QFile::exists(mOutDir + name + ".mf2")) mMtrlMgr->AddMtrl(mOutDir + name + ".mf2");
  }
  if (!mGroup) {
    mHost->SetStatus(Tr(QT_TRANSLATE_NOOP("TConvertPage", "Converting finished successful. ")));
    mStep = kStep_AllDone;
    return;
  }
  // Example: index 2 of 8 reports 3 done and 3*100/8 = 37 percent. A total of 0 reports 100 rather
  // than dividing by zero.
  mHost->SetGroupProgress(index + 1, mTotal, mTotal > 0 ? (index + 1) * 100 / mTotal : 100);
  mHost->SetStatus(QString());
  ++mIndex;
  mStep = mIndex < mTotal ? kStep_StartMtrl : kStep_AllDone;
}

// The bar stops at 99 until the converter reports finished. The warning is logged once per run
// because Start resets mOver100, and the debug line comes every 100th tick, about every 5 s at 50
// ms.
void CConvertDriver::ProgressTick() {
  if (mStep != kStep_AudioRunning || !mConverter) return;
  if (mConverter->IsFinished()) {
    mHost->SetProgress(100);
    return;
  }
  // Truncates, so a fraction of 1.015 gives 101, which is not counted, while 1.02 gives 102, which
  // is.
  const int p = int(mConverter->GetProgress() * 100.0);
  mHost->SetProgress(std::min(p, 99));
  if (p > 101) {
    if (mOver100 == 0)
      mHost->AddLog(Tr(QT_TRANSLATE_NOOP(
          "TConvertPage",
          "Warning: The time of source file may have some problem. \n   But donot worry: the converting "
          "is still "
          "going on correctly \n")));
    if (mOver100 % 100 == 0)
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Warn, NmDbg::kCat_MtrlMake, 0, kProgressFunc,
                              "converting progress bigger than 100%% (%d).\n", p);
    ++mOver100;
  }
}

// Skips records other than finishes, and finishes with code 0 or the stopped code. Any other
// finish is logged, and it fails the material only while the audio is running. Called by both its
// timer and CtrlTick.
void CConvertDriver::CallbackTick() {
  if (!mCallback) return;
  for (const SFFmpegCallbackRecord& r : mCallback->TakeRecords()) {
    if (r.kind != SFFmpegCallbackRecord::kFinished || r.code == 0 ||
        r.code == NmDll::NmFFmpeg::kFFmpegStopped)
      continue;
    // A conversion that ended on an error fails its material; the log shows why.
    mHost->AddLog(NmDll::FfmpegErrorText(r.code));
    if (mStep == kStep_AudioRunning) mStep = kStep_MtrlFailed;
  }
}

// The converter is stopped only while audio runs. The control timer is not restarted, and the
// converters are not released here.
void CConvertDriver::RunStopped() {
  if (mStep == kStep_AudioRunning) {
    mConverter->Stop();
    mTimerProgress.stop();
  }
  mTimerCallback.stop();
  // A finished material, a declined overwrite or a material not yet begun has
  // nothing unfinished: only the files of the one under way are deleted.
  // Keeping the unfinished files keeps them in place of a material being replaced.
  if (mHost->AskDeleteUnfinished()) RemoveUnfinished();
  // Whatever the answer, the material is forgotten and the set-aside one discarded.
  mUnfinished.clear();
  mReplaced.Discard();
  mHost->SetProgress(0);
  mStep = kStep_Idle;
  mStopRequested = false;
  mHost->ConvertingStateChanged(kConvStatus_Stopped);
}

// mRunEnded is set before the host hears the status, so IsRunning and IsComplete already reflect
// the end.
void CConvertDriver::EndRun(EuConvertStatus status) {
  mRunEnded = true;
  mTimerCtrl.stop();
  mTimerProgress.stop();
  mTimerCallback.stop();
  mHost->ConvertingStateChanged(status);
  Release();
}

// The converter is destroyed before the callback it was given is freed, and the subtitle converter
// is uninitialised before it is deleted.
void CConvertDriver::Release() {
  if (mConverter) mConverter->Destroy();
  mConverter = nullptr;
  if (mSubConverter) mSubConverter->Uninit();
  mSubConverter.reset();
  mCallback.reset();
}

}  // namespace NmMtrlMake
