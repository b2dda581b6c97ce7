#pragma once
// The user records: the list of users kept in "UsrInfo.mgr" in the user folder.
//
// Each record names the user's settings-file extension and history-file
// extension, and keeps the user's learning environment (last mode, last
// material) and learning-time totals. CreateUsrInfo() makes the owner of the
// file; the general and history views act on the current user's record.
//
// Ownership: the IUsrInfo CreateUsrInfo() gives belongs to the caller. The
// views returned by GetGnrl() and GetHist() belong to the IUsrInfo and live as
// long as it does; they always act on whichever user is current.
// Threads: event thread only.
// Failures: Load and Save report by their result only.
//
// File layout (little-endian, no padding): header of four int16 (version 1,
// reserved 0, user count, current user), then per user a fixed part of 11
// int32 (user number, name byte length, general value A, general value B,
// settings-extension byte length, history-extension byte length, last mode,
// last material byte length, reserved 0, last learning end time, total learning
// time) followed by the name, settings extension, history extension and last
// material path, each UTF-16LE without terminator.

#include <QString>
#include <memory>

namespace NmUsrMgr {

// The current user's general data.
class IUsrInfoGnrl {
 public:
  virtual int GetUsrNum() const = 0;
  virtual void SetUsrNum(int num) = 0;
  virtual QString GetUsrName() const = 0;
  virtual void SetUsrName(const QString& name) = 0;
  virtual int GetGnrlValA() const = 0;
  virtual void SetGnrlValA(int value) = 0;
  virtual int GetGnrlValB() const = 0;
  virtual void SetGnrlValB(int value) = 0;
  // Extension of the user's material history files ("mha" for the first user).
  virtual QString GetHistExt() const = 0;
  virtual void SetHistExt(const QString& ext) = 0;
  // Extension of the user's settings file ("sta": "Setting.sta").
  virtual QString GetSettingExt() const = 0;
  virtual void SetSettingExt(const QString& ext) = 0;
  virtual ~IUsrInfoGnrl() = default;
};

// The current user's learning environment and learning times. Times are
// seconds of the calendar clock as the caller passes them.
class IUsrInfoHist {
 public:
  virtual int GetLastLrnMode() const = 0;
  virtual void SetLastLrnMode(int mode) = 0;
  virtual QString GetLastMtrlPath() const = 0;
  virtual void SetLastMtrlPath(const QString& path) = 0;
  // Starts a learning stretch at t; the first learning time is set to t when it
  // is still 0. Neither value is stored in the file.
  virtual void StartLrnTime(int t) = 0;
  // Ends the stretch at t: adds t - start to the total and makes t the last
  // learning end time; 0. -1 with nothing changed when t lies before the start
  // or no stretch was started.
  virtual int EndLrnTime(int t) = 0;
  virtual int GetFirstLrnTime() const = 0;
  virtual int GetLastLrnEndTime() const = 0;
  virtual int GetTotalLrnTime() const = 0;
  virtual ~IUsrInfoHist() = default;
};

class IUsrInfo {
 public:
  // Reads the file at path and remembers the path. A missing file is created at
  // once with one default user ("noname", "sta", "mha"). A damaged file loads
  // what it can: reading stops at the first record that cannot be read whole,
  // that record keeps what was read whole and later ones stay default. 0, or -1
  // when the header cannot be read or counts no user (one default user is then
  // held in memory).
  virtual int Load(const QString& path) = 0;
  // Rewrites the whole file (through a temporary file and a rename, or in place
  // when the folder is not writable) when anything changed since the load. 0,
  // or -1 when it cannot be written.
  virtual int Save() = 0;
  virtual IUsrInfoGnrl* GetGnrl() = 0;
  virtual IUsrInfoHist* GetHist() = 0;
  // Appends a user numbered after the last one whose extensions are the last
  // user's with the last letter advanced ("stb" after "sta", "staa" after
  // "stz") and makes it current. 0, or -1 when the list is full.
  virtual int AddUser() = 0;
  // Removes the user at index, keeping the same user current where it remains.
  // -1 for an index out of range or for the only user.
  virtual int DeleteUser(int index) = 0;
  // Makes the user at index current; -1 for an index out of range.
  virtual int SetCurUsr(short index) = 0;
  virtual int GetCurUsr() const = 0;
  virtual int SetCurUsr(int index) = 0;
  virtual ~IUsrInfo() = default;
};

// A new user-record owner holding one default user until Load.
[[nodiscard]] std::unique_ptr<IUsrInfo> CreateUsrInfo();

}  // namespace NmUsrMgr
