#pragma once
// The update steps of version-1 materials, without widgets: for each material
// the old sound file is copied to the target's ".ogg", then the old material is
// converted into the target's ".mf2" by the version-1 updater, and the finished
// material may be added to a library. A target that exists already (its ".mf2",
// or its ".ogg" alone) is replaced only when the host agrees, and only by a
// complete material: the old files are set aside until then and come back when
// the new one fails or the run is stopped. A material that fails leaves no file
// of its own behind. Updated in its own folder, a material keeps its sound file
// where it is. The update wizard's page and the command-line tool drive the same
// steps; what they show and ask goes through IUpdateDriverHost.
//
// One step per tick of a 50 ms single-shot control timer; tests may call the
// tick directly.
// Threads: event thread only. Ownership: the library manager and the host
// belong to the caller and must outlive the driver.

#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

#include "mtrlmake/CConvertDriver.h"
#include "mtrlmake/MtrlBackup.h"

namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMake {
namespace NmUpdate {

class IUpdateDriverHost {
 public:
  virtual ~IUpdateDriverHost() = default;
  // A line for the learner's log view (shown in red).
  virtual void AddLog(const QString& text) = 0;
  // Materials done (finished, declined or failed) of the total, and the
  // overall bar.
  virtual void SetProgress(int done, int total, int percent) = 0;
  // "This material %1 exist. Overwrite?" (%1 = the target path without
  // suffix): true for Yes.
  virtual bool AskOverwrite(const QString& target) = 0;
  // Converting at start, Stopped after a stop, Finished after the last
  // material.
  virtual void ConvertingStateChanged(EuConvertStatus status) = 0;
  // The run ended after all its materials (the library may have new ones).
  virtual void MtrlMgrChanged() = 0;
};

// One material to update: both paths without suffix.
struct SUpdateItem {
  QString source;  // the version-1 material (its ".mtf" and ".ogg")
  QString target;  // the new material (its ".ogg", ".mf2")
};

class CUpdateDriver : public QObject {
  Q_OBJECT

 public:
  enum EStep {
    kStep_Idle = 0,
    kStep_Start,
    kStep_Audio,
    kStep_Update,
    kStep_Done1,
    kStep_Failed1,
    kStep_Done
  };

  explicit CUpdateDriver(IUpdateDriverHost* host);

  // Finished materials are added to this library (none: not added).
  void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* mgr) { mMtrlMgr = mgr; }

  // Starts a run over the items (the host hears kConvStatus_Converting).
  void Start(std::vector<SUpdateItem> items);
  // Asks the run to stop at the next tick.
  void RequestStop() { mStopRequested = true; }

  int Step() const { return mStep; }
  bool IsRunning() const { return mStep != kStep_Idle && !mEnded; }
  // The run went through all its materials.
  bool IsComplete() const { return mStep == kStep_Done && mEnded; }
  int Total() const { return int(mItems.size()); }
  int Failures() const { return mFailures; }

  // The control timer's work, public for tests.
  void CtrlTick();

 private:
  void StartOne();
  void CopyAudio();
  void UpdateOne();
  void FinishOne(bool failed);
  void Stopped();
  const SUpdateItem& Current() const { return mItems[size_t(mIndex)]; }

  IUpdateDriverHost* mHost;
  NmMtrlMgr::IMtrlMgr* mMtrlMgr = nullptr;
  std::vector<SUpdateItem> mItems;
  int mStep = kStep_Idle;
  bool mEnded = false;
  bool mStopRequested = false;
  int mIndex = 0;
  int mFailures = 0;
  // The material being replaced by the one under way, set aside until then.
  CMtrlReplacement mReplaced;
  // The old material's sound file is the target's (updated in its own folder).
  bool mAudioInPlace = false;
  QTimer mTimerCtrl;
};

}  // namespace NmUpdate
}  // namespace NmMtrlMake
