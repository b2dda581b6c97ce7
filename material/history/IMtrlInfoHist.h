#pragma once
// The learner's history of a material, as the facade hands it out: study times
// and last positions of each mode, and the difficulty marks of each dialogue.
// Threads: event thread only. Ownership: the facade owns the objects it hands out.

namespace NmMtrlInfo {

// Mode indices of the history.
enum ELrnMode {
  kLrnMode_Extn = 0,
  kLrnMode_Listen = 1,
  kLrnMode_Imit = 2,
  kLrnMode_Modify = 3,
  kLrnMode_None = 5
};

// Mark types of the history ("Im", "Ls", "Pr", "Vo", "Wr").
enum EDilgHistType { kHist_Im = 1, kHist_Ls = 2, kHist_Pr = 3, kHist_Vo = 4, kHist_Wr = 5 };

// The learner's history of the open material. While no history is loaded
// UpdateToMtrlHistFile answers 0x10000000, BeginLrnMode/EndLrnMode -1 and the
// others 0.
class IMtrlInfoHist {
 public:
  virtual ~IMtrlInfoHist() = default;
  // Writes the history file when something changed.
  virtual int UpdateToMtrlHistFile() = 0;
  // time: calendar seconds (time(nullptr)).
  virtual int BeginLrnMode(int mode, int time) = 0;
  // -1 when mode is not the mode begun last.
  virtual int EndLrnMode(int mode, int time) = 0;
  // Modes 0 to 2; 0 for mode 3.
  virtual int GetLrnTotalDurS(int mode) const = 0;
  virtual int GetLrnFrstTime(int mode) const = 0;
  virtual int GetLrnLastTime(int mode) const = 0;
  // Modes 0 to 3; the position is kept and given back unchanged.
  virtual int GetLrnLastPos(int mode, int* pos) const = 0;
  virtual int SetLrnLastPos(int mode, int pos) = 0;
  // Marks: type 1 to 5 (EDilgHistType), stored as one byte (value & 0xFF).
  // -1 when the index is out of range; other types are ignored.
  virtual int SetDilgHist(int type, int i, int value) = 0;
  // The mark, 0 to 255; 0 when out of range.
  virtual int GetDilgHist(int type, int i) const = 0;
};

class IMtrlInfoHistCreate {
 public:
  virtual ~IMtrlInfoHistCreate() = default;
  virtual int SetLrnTotalDurS(int mode, int seconds) = 0;
  virtual int SetLrnFrstTime(int mode, int time) = 0;
  virtual int SetLrnLastTime(int mode, int time) = 0;
  virtual int SetLrnLastPos(int mode, int pos) = 0;
  virtual int SetDilgHist(int type, int i, int value) = 0;
};

}  // namespace NmMtrlInfo
