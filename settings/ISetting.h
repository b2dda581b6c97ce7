#pragma once
// The per-user settings: global switches, the display and play-control settings
// of each learning mode, and the defaults of material creation, kept in the
// user's settings file ("Setting." + the user's settings extension, XML).
//
// Ownership: the ISetting CreateSetting() gives belongs to the caller. The
// section objects (and their DrawDilg and PlayCtrl objects) belong to the
// ISetting and live as long as it does; readers keep the pointers.
// Threads: event thread only.
// Failures: problems are written to the debug log only; whatever was not read
// keeps its default.
// Enumerated values are plain ints: setters store any value unchanged, and the
// file names the values of the tables below ("Err!" for any other).

#include <QString>
#include <memory>
#include <string>

#include "settings/LearnerSettingRanges.h"

namespace NmSetting {

// An element of the settings file. Only the settings' own code makes one or
// looks inside; everyone else passes it through (see LoadFromXml below).
class CSettingElement;

// What happens at the end of the material.
enum EMtrlEnd { kMtrlEnd_Single = 0, kMtrlEnd_Lib = 1, kMtrlEnd_Stop = 2, kMtrlEnd_Dilg = 3 };
// What happens at the end of a paragraph.
enum EPrgpEndOper { kPrgpEnd_Replay = 0, kPrgpEnd_Nxt = 1, kPrgpEnd_Stop = 2, kPrgpEnd_Dilg = 3 };
// Stored and restored only.
enum ENxtDlgOper { kNxtDlg_NxtDilg = 0, kNxtDlg_Pause = 1, kNxtDlg_Replay = 2 };
// Relation of the learning-scope filter: mark CmpRltn CmpNum.
enum ECmpRltn { kCmpRltn_GE = 0, kCmpRltn_GT = 1, kCmpRltn_EQ = 2, kCmpRltn_LE = 3, kCmpRltn_LT = 4 };
// EAudioQ and the numeric ranges: settings/LearnerSettingRanges.h.

}  // namespace NmSetting

namespace NmSettingPlayCtrl {

// Play-control settings shared by every learning mode.
class ISettingPlayCtrlBase {
 public:
  virtual int GetMtrlEnd() const = 0;  // EMtrlEnd, default Dilg
  virtual void SetMtrlEnd(int value) = 0;
  virtual int GetPrgpEndOper() const = 0;  // EPrgpEndOper, default Nxt
  virtual void SetPrgpEndOper(int value) = 0;
  virtual bool GetPrgpMode() const = 0;  // play within one paragraph at a time; default true
  virtual void SetPrgpMode(bool value) = 0;
  virtual int GetPrgpRepeatTimes() const = 0;  // 1 to 5 (clamped on load), default 1
  virtual void SetPrgpRepeatTimes(int value) = 0;
  virtual ~ISettingPlayCtrlBase() = default;
};

// Play control of the dialogue modes (intensive listening, imitation).
class ISettingPlayCtrlDilg : public ISettingPlayCtrlBase {
 public:
  virtual int GetNxtDlgOper() const = 0;  // ENxtDlgOper, default NxtDilg
  virtual void SetNxtDlgOper(int value) = 0;
  virtual int GetRepeatTimes() const = 0;  // times each dialogue is played, 1 to 5 (clamped on load)
  virtual void SetRepeatTimes(int value) = 0;
  virtual int GetIntervalBtwnDilgs()
      const = 0;  // seconds of pause after each playing, 0 to 4 (clamped on load)
  virtual void SetIntervalBtwnDilgs(int value) = 0;
  virtual int GetCmpRltn() const = 0;  // ECmpRltn, default >=
  virtual void SetCmpRltn(int value) = 0;
  virtual int GetCmpNum() const = 0;  // difficulty mark compared with, default 0
  virtual void SetCmpNum(int value) = 0;
  // Reads the keys found under a PlayCtrl element; 0, or -1 for a null element.
  virtual int LoadFromXml(const NmSetting::CSettingElement* elem) = 0;
  // Appends the keys to a PlayCtrl element; 0, or -1 for a null element.
  virtual int SaveToXml(NmSetting::CSettingElement* elem) const = 0;
};

// Play control of extensive listening (by time).
class ISettingPlayCtrlTime : public ISettingPlayCtrlBase {
 public:
  virtual int LoadFromXml(const NmSetting::CSettingElement* elem) = 0;
  virtual int SaveToXml(NmSetting::CSettingElement* elem) const = 0;
};

}  // namespace NmSettingPlayCtrl

namespace NmSetting {

// Which lines of each dialogue a mode shows.
class ISettingDrawDilg {
 public:
  virtual bool GetShowTarget() const = 0;
  virtual void SetShowTarget(bool value) = 0;
  virtual bool GetShowNative() const = 0;
  virtual void SetShowNative(bool value) = 0;
  virtual ~ISettingDrawDilg() = default;
};

class ISettingGlbl {
 public:
  // Show the introduction tips at start-up; default true.
  virtual bool GetShowTips() const = 0;
  virtual void SetShowTips(bool value) = 0;
  // Language of the user interface: "en", "zh", or empty for the system's
  // choice; any other text in the file reads as empty. Default empty.
  virtual std::string GetUiLanguage() const = 0;
  virtual void SetUiLanguage(const std::string& lang) = 0;
  virtual ~ISettingGlbl() = default;
};

// Extensive listening. The run flag is the mode's own for the length of the run:
// false after each load, never stored.
class ISettingExtn {
 public:
  virtual ISettingDrawDilg* GetDrawDilg() = 0;
  virtual NmSettingPlayCtrl::ISettingPlayCtrlTime* GetPlayCtrl() = 0;
  virtual bool GetRunFlag() const = 0;
  virtual void SetRunFlag(bool value) = 0;
  virtual ~ISettingExtn() = default;
};

// Intensive listening (RepeatTimes 2 and IntervalBtwnDilgs 1 by default).
class ISettingListen {
 public:
  virtual ISettingDrawDilg* GetDrawDilg() = 0;
  virtual NmSettingPlayCtrl::ISettingPlayCtrlDilg* GetPlayCtrl() = 0;
  virtual ~ISettingListen() = default;
};

// Imitation (RepeatTimes 1 and IntervalBtwnDilgs 0 by default).
class ISettingImitate {
 public:
  virtual ISettingDrawDilg* GetDrawDilg() = 0;
  virtual NmSettingPlayCtrl::ISettingPlayCtrlDilg* GetPlayCtrl() = 0;
  virtual ~ISettingImitate() = default;
};

// Modification. Both lines are shown after every load, whatever the file says.
// The run flag is the mode's own for the length of the run: false after each
// load, never stored.
class ISettingModify {
 public:
  virtual ISettingDrawDilg* GetDrawDilg() = 0;
  virtual bool GetRunFlag() const = 0;
  virtual void SetRunFlag(bool value) = 0;
  virtual ~ISettingModify() = default;
};

// Material creation.
class ISettingMtrlMake {
 public:
  virtual int GetAudioQ() const = 0;  // EAudioQ, default Average
  virtual void SetAudioQ(int value) = 0;
  // Folder last used for raw media files (UTF-8), empty at first.
  virtual std::string GetRawStffDir() const = 0;
  virtual void SetRawStffDir(const std::string& dir) = 0;
  virtual ~ISettingMtrlMake() = default;
};

class ISetting {
 public:
  // Remembers path, sets every value to its default and reads the file. -1 when
  // the file does not exist (the defaults stay); otherwise 0, also for a file
  // that is damaged in part or whole (what could not be read keeps its default).
  virtual int LoadFromSettingFile(const QString& path) = 0;
  // Writes the current values over the file named at the last load (through a
  // temporary file and a rename, or in place when the folder is not writable).
  // 0, or -1 when it cannot be written.
  virtual int UpdateToSettingFile() = 0;
  virtual ISettingGlbl* GetGlbl() = 0;
  virtual ISettingExtn* GetExtn() = 0;
  virtual ISettingListen* GetListen() = 0;
  virtual ISettingImitate* GetImitate() = 0;
  virtual ISettingModify* GetModify() = 0;
  virtual ISettingMtrlMake* GetMtrlMake() = 0;
  virtual ~ISetting() = default;
};

// A new settings object holding the defaults until the first load.
[[nodiscard]] std::unique_ptr<ISetting> CreateSetting();

}  // namespace NmSetting
