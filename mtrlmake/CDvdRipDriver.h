#pragma once
// The DVD ripping step of material creation, without widgets: finds a disc,
// reads its title sets, selects one angle (title set, program chain, angle, all
// numbered from 0) and rips its audio into a temporary ".vob" and its
// subtitles into a temporary VobSub pair (".idx"/".sub"). The grouping it fills
// (the ".vob" as media file, the ".idx" as VobSub file, the rip name as the
// material name) then goes through the conversion steps (CConvertDriver, kind
// VobSub). The DVD wizard's pages and the command-line tool drive the same
// step.
//
// The ripper rips on its own thread and reports through a CDVDRipperCallback;
// a 200 ms timer drains the callback's records while ripping (tests may call
// DrainTick directly) and turns them into sigRipProgress and sigRipFinished.
// Threads: event thread only. Ownership: the driver owns the ripper and its
// callback; the title-set tree belongs to the ripper and stays valid until the
// next ReadStructure or the driver's end.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "medialibs/include/VobSubDllIntf.h"
#include "mtrlmake/CSingleGrouping.h"

namespace NmMtrlMake {

class CDVDRipperCallback;

// One angle of a disc's tree.
struct SDvdAngleRef {
  int titleSet = 0;
  int programChain = 0;
  int angle = 0;
};

// What the learner is shown of an angle before choosing it.
struct SDvdAngleInfo {
  int lengthSeconds = 0;
  int sizeMB = 0;
  QStringList audioStreams;
  QStringList subtitleStreams;
};

class CDvdRipDriver : public QObject {
  Q_OBJECT

 public:
  using TRipper = NmDll::NmVobSubDll::IDVDSubRipper;
  // How the ripper is made (ended by its own Destroy); by default through the
  // subtitle-bitmap library's wrapper.
  using TRipperFactory = std::function<TRipper*()>;

  CDvdRipDriver();
  explicit CDvdRipDriver(TRipperFactory factory);
  ~CDvdRipDriver() override;

  // Makes the ripper and gives it the callback: false when none could be made.
  bool Create();

  // path: a drive's mount point, a folder holding VIDEO_TS, the VIDEO_TS folder
  // or an ISO image; empty looks among the mounted volumes. 0 or the ripper's
  // code (DvdRipperErrorText gives its text).
  int SearchDisc(const QString& path);
  QString DiscPath() const;
  QString DiscName() const;

  // Reads the disc's title sets: 0 or the ripper's code.
  int ReadStructure();
  // Null before ReadStructure succeeded.
  NmDll::NmVobSubDll::IDVDTitleSetList* TitleSets() const;
  // The angle with the greatest length (the first in tree order among equal
  // lengths); false when the disc has none.
  bool LongestAngle(SDvdAngleRef& ref) const;
  // Length, size and stream names of an angle; false when it is not in the tree.
  bool AngleInfo(const SDvdAngleRef& ref, SDvdAngleInfo& info) const;
  // 0 or the ripper's code.
  int Select(const SDvdAngleRef& ref);

  // Rips the selected angle into folder + name (".vob", ".idx", ".sub"); an
  // empty name is "rip", and a name that is not a plain file name (a separator,
  // "." or "..") is refused with -1. Sets the grouping. 0, or -1, or the
  // ripper's code.
  int StartRip(const QString& folder, const QString& name);
  // Ends a rip (sigRipFinished comes with the stop code before this returns);
  // with deleteFiles the unfinished files are removed.
  void StopRip(bool deleteFiles);
  bool IsRipping() const { return mRipping; }
  // The rip's path without suffix (native separators), empty before StartRip.
  QString RipPath() const { return mRipPath; }
  NmCommon::C1SubGrouping& Grouping() { return mGrouping; }

  // Removes the grouping's media file, its VobSub file and the ".sub" beside
  // it; logs each file name that is set and cannot be removed.
  void DeleteTmpFiles();

  // The drain timer's work, public for tests.
  void DrainTick();

 signals:
  void sigRipProgress(int percent);
  // 0 done, the stop code, or an error code.
  void sigRipFinished(int code);

 private:
  void DestroyRipper();

  TRipperFactory mFactory;
  std::unique_ptr<CDVDRipperCallback> mCallback;
  TRipper* mRipper = nullptr;
  NmCommon::C1SubGrouping mGrouping;
  QString mRipPath;
  bool mRipping = false;
  QTimer mTimerDrain;
};

}  // namespace NmMtrlMake
