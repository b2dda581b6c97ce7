#pragma once
// The conversion steps of a creation run, without widgets: for each material
// of a grouping the media file's audio becomes the material's ".ogg" through
// the audio converter (on the library's thread, polled), the subtitles become
// its ".mf2" through a subtitle converter, and the finished material may be
// added to a library. The conversion pages and the command-line tool drive the
// same steps; what they show and ask goes through IConvertDriverHost.
//
// The steps advance on a 50 ms single-shot control timer restarted by each
// tick; a 50 ms progress timer runs while the audio converts; a 200 ms timer
// drains the audio callback's records. Tests may call the ticks directly.
// Threads: event thread only. Ownership: the driver owns the converters and the
// callback for the length of a run; the grouping, the library manager and the
// host belong to the caller and must outlive the driver.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "mtrlmake/IRawStffsGrouping.h"
#include "mtrlmake/ISubToMtrl.h"
#include "mtrlmake/MtrlBackup.h"
#include "settings/LearnerSettingRanges.h"

namespace NmDll {
namespace NmFFmpeg {
class IFFmpegConverter;
}
}  // namespace NmDll
namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMake {

class CFFmpegCallback;

// Status of a run as the conversion pages signal it.
enum EuConvertStatus {
  kConvStatus_Stopped = 0,
  kConvStatus_Converting = 1,
  kConvStatus_Finished = 2,
  kConvStatus_FinishedErr = 3
};

// The quality levels are the settings' NmSetting::EAudioQ (the combo's index).
// The quality names of the pages' combo box ("Best" ... "Worst"), untranslated;
// a level outside the enumeration is named "Average".
const char* AudioQualityName(int level);

// What a quality level asks of the audio converter. The converter keeps its
// settings until they are changed, so every level states all three; rate 0 is
// the source's own rate (the levels that keep it).
struct SAudioFormat {
  int rate;
  int channels;
  double quality;
};
SAudioFormat AudioQualityFormat(NmSetting::EAudioQ level);

class IConvertDriverHost {
 public:
  virtual ~IConvertDriverHost() = default;
  virtual void SetStatus(const QString& text) = 0;
  // A line for the learner's log view (shown in red), and clearing it.
  virtual void AddLog(const QString& text) = 0;
  virtual void ClearLog() = 0;
  virtual void SetProgress(int percent) = 0;
  // Group runs: materials done (finished or failed) of the total, and the
  // overall bar.
  virtual void SetGroupProgress(int done, int total, int percent) = 0;
  // "This material exist. Overwrite?": true for Yes.
  virtual bool AskOverwrite(const QString& mtrlName) = 0;
  // "Stop Convertin. Delete unfinished files?": true for Yes. Yes deletes the
  // files of the material under way only, and only what this run wrote.
  virtual bool AskDeleteUnfinished() = 0;
  // A failure to start (the critical box titled "Warning").
  virtual void ShowStartFailure(const QString& text) = 0;
  virtual void ConvertingStateChanged(EuConvertStatus status) = 0;
  // The library received new materials (only when they go to a library).
  virtual void MtrlMgrChanged() = 0;
};

class CConvertDriver : public QObject {
  Q_OBJECT

 public:
  enum EStep {
    kStep_Idle = 0,
    kStep_StartMtrl,
    kStep_Audio,
    kStep_AudioRunning,
    kStep_Subtitle,
    kStep_MtrlDone,
    kStep_MtrlFailed,
    kStep_AllDone
  };
  enum EKind { kKind_TxtSub = 1, kKind_VobSub = 2 };

  struct SFactories {
    std::function<NmDll::NmFFmpeg::IFFmpegConverter*()> converter;  // ended by its Destroy
    std::function<ISubToMtrl*(int kind)> subConverter;              // deleted by the driver
  };

  // group: a group run (many materials, the group page's texts) or a single one.
  CConvertDriver(IConvertDriverHost* host, bool group);
  CConvertDriver(IConvertDriverHost* host, bool group, SFactories factories);
  ~CConvertDriver() override;

  void SetKind(int kind) { mKind = kind; }
  void SetGrouping(NmCommon::IRawStffsGrouping* grouping) { mGrouping = grouping; }
  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) { mMtrlMgr = mgr; }

  // Starts a run: the materials go to libDir when it is set (and are added to
  // the library when toLib), else to outDir. False when the converters could
  // not be made (the host was told).
  bool Start(bool toLib, const QString& libDir, const QString& outDir, int quality);
  // Asks the run to stop at the next control tick.
  void RequestStop() { mStopRequested = true; }

  int Step() const { return mStep; }
  bool IsRunning() const { return mStep != kStep_Idle && !mRunEnded; }
  // The run went through all its materials (the wizard may finish).
  bool IsComplete() const { return mStep == kStep_AllDone && mRunEnded; }
  int Current() const { return mIndex; }
  int Total() const { return mTotal; }
  int Failures() const { return mFailures; }

  // The timers' work, public for tests.
  void CtrlTick();
  void ProgressTick();
  void CallbackTick();

 private:
  enum EStartResult { kStart_Go, kStart_Declined, kStart_Failed };
  EStartResult ConvertStart(int index);
  void ConvertAudio(int index);
  void ConvertSubtitle(int index);
  void FinishMtrl(int index, bool failed);
  // Deletes what this run wrote of the material under way and forgets it.
  void RemoveUnfinished();
  void RunStopped();
  void EndRun(EuConvertStatus status);
  void Release();
  void ApplyQuality(int quality);

  IConvertDriverHost* mHost;
  bool mGroup;
  SFactories mFactories;
  int mKind = kKind_TxtSub;
  NmCommon::IRawStffsGrouping* mGrouping = nullptr;
  NmMtrlMgr::IMtrlMgr* mMtrlMgr = nullptr;
  std::unique_ptr<CFFmpegCallback> mCallback;
  NmDll::NmFFmpeg::IFFmpegConverter* mConverter = nullptr;
  std::unique_ptr<ISubToMtrl> mSubConverter;
  int mStep = kStep_Idle;
  QString mOutDir;
  QString mMtrlName;
  // The material path (without suffix) whose files this run is writing: set
  // when a material starts, cleared when it is finished or given up.
  QString mUnfinished;
  // The media file is the material's own ".ogg" in the output folder.
  bool mAudioInPlace = false;
  // The material being replaced by the one under way, set aside until then.
  CMtrlReplacement mReplaced;
  bool mToLib = false;
  bool mStopRequested = false;
  bool mRunEnded = false;
  int mOver100 = 0;
  int mIndex = 0;
  int mTotal = 0;
  int mFailures = 0;
  QTimer mTimerCtrl;
  QTimer mTimerProgress;
  QTimer mTimerCallback;
};

}  // namespace NmMtrlMake
