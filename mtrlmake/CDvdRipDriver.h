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
// The driver removes only files its own rips made (known by their identity on
// disk), never a file of the same name that was there before or came since.
// Threads: event thread only. Ownership: the driver owns the ripper and its
// callback; the title-set tree belongs to the ripper and stays valid until the
// next ReadStructure or the driver's end.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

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
  // An empty factory is the library's.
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

  // StartRip's own refusals (the ripper's codes are positive).
  enum ERipRefusal {
    kRip_Busy = -1,        // ripping already, or no ripper
    kRip_BadName = -2,     // the name is not a plain file name
    kRip_FilesExist = -3,  // a ".vob", ".idx" or ".sub" of that name exists that no rip of ours made
  };

  // Rips the selected angle into folder + name (".vob", ".idx", ".sub"); an
  // empty name is "rip". Files of that name that a rip of this driver did not
  // make are never written over: the start is refused. The files of this
  // driver's earlier rip go (they are replaced by this one), unless they were
  // kept when that rip was stopped. Sets the grouping. 0, a refusal, or the
  // ripper's code.
  int StartRip(const QString& folder, const QString& name);
  // Ends a rip: sigRipFinished comes before this returns, and the code it
  // carried is returned: the stop code, or 0 or an error code for a rip that
  // had ended before its end was drained (it stays as it ended). -1 when no rip
  // was running.
  int StopRip();
  // After a stopped rip: removes its files (deleteFiles) or keeps them for the
  // learner; either way they are no longer the grouping's.
  void DropRip(bool deleteFiles);
  bool IsRipping() const { return mRipping; }
  // The rip's path without suffix (native separators), empty before StartRip.
  QString RipPath() const { return mRipPath; }
  NmCommon::C1SubGrouping& Grouping() { return mGrouping; }

  // Removes the grouping's media file, its VobSub file and the ".sub" beside
  // it, each only while it is the file a rip of this driver made; logs each
  // file name that is set and cannot be removed.
  void DeleteTmpFiles();

  // The drain timer's work, public for tests.
  void DrainTick();

 signals:
  void sigRipProgress(int percent);
  // 0 done, the stop code, or an error code.
  void sigRipFinished(int code);

 private:
  // A file a rip of this driver made, known by its identity on disk.
  struct SMadeFile {
    QString path;
    QString ripPath;  // the rip's path without suffix
    quint64 device;
    quint64 inode;
    qint64 changedNs;  // its last change, as the rip left it
    bool kept;         // kept by the learner when the rip was stopped
  };

  void DestroyRipper();
  // The made file that path names (the same file on disk), or null.
  const SMadeFile* Made(const QString& path) const;
  // Removes path when it is a file this driver made: false otherwise.
  bool RemoveMade(const QString& path);
  // Notes the current rip's files as its end left them.
  void NoteRipEnded();

  TRipperFactory mFactory;
  std::vector<SMadeFile> mMade;
  int mLastFinished = -1;
  std::unique_ptr<CDVDRipperCallback> mCallback;
  TRipper* mRipper = nullptr;
  NmCommon::C1SubGrouping mGrouping;
  QString mRipPath;
  bool mRipping = false;
  QTimer mTimerDrain;
};

}  // namespace NmMtrlMake
