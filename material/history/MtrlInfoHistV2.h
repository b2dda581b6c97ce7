#pragma once
// The learner's history of one material (per user): for each learning mode the
// first and last study time, the total study time and the last position; for
// each dialogue five one-byte marks and two carried texts. Kept in the XML file
// material path + "." + the history extension.
//
// The facade owns one object for its whole life and hands it out as the
// history interface; the modification layer keeps the per-dialogue records in
// step with inserted and deleted dialogues. Threads: event thread only.
// Results: 0, -1 or a material error code.

#include <QByteArray>
#include <array>
#include <functional>
#include <vector>

#include "material/history/IMtrlInfoHist.h"

namespace NmMtrlInfoV2 {

// One learning mode's record; all values are kept as 32-bit integers.
struct CMtrlInfoPrivLrnMode {
  int frstTime = 0;   // calendar seconds
  int lastTime = 0;   // calendar seconds
  int totalDurS = 0;  // seconds
  int lastPos = 0;    // the mode's own position value
};

// One dialogue's record.
struct CMtrlInfoHistDilgV2 {
  std::array<unsigned char, 5> marks{};  // "Im", "Ls", "Pr", "Vo", "Wr"
  QByteArray cmnt;                       // "Cmnt", carried unchanged
  QByteArray wrd;                        // "Wrd", carried unchanged
};

class CMtrlInfoHistV2 : public NmMtrlInfo::IMtrlInfoHist, public NmMtrlInfo::IMtrlInfoHistCreate {
 public:
  static constexpr int kModeCount = 4;

  // Reads path (8-bit) for a material of dilgCount dialogues. A missing file,
  // or one whose dialogue count differs, gives fresh zero records that are
  // usable at once and written at the next save. Failure codes: 0x10000011,
  // 0x10000012, 0x10000001, 0x10000016 (version), 0x10000000 (unreadable XML);
  // a failed load keeps the previous records and leaves the history unusable.
  int LoadFromMtrlHistFile(const QByteArray& path, int dilgCount);
  // Forgets the file name, the records and the marks.
  void Clear();
  // Keep the records in step with dialogues inserted or deleted at i (clamped
  // to 0..count). An inserted record starts as a copy of the one it pushes back.
  void InsertDilgHist(int i);
  void DelDilgHist(int i);

  // Called after every change made through the history interface or by the
  // modification layer (not by loading or clearing); empty: none. What a
  // delayed save of the history listens to.
  void SetChangeHook(std::function<void()> hook) { mHook = std::move(hook); }

  bool IsUsable() const { return mUsable; }
  bool IsChanged() const { return mChanged; }
  int GetDilgHistCount() const { return static_cast<int>(mDilgs.size()); }
  const QByteArray& GetFileName() const { return mFileName; }
  // The records as held, for readers that show them whole (mode 0 to 3).
  const CMtrlInfoPrivLrnMode& GetModeRecord(int mode) const {
    return mModes[mode < 0 || mode >= kModeCount ? 0 : mode];
  }

  // IMtrlInfoHist
  int UpdateToMtrlHistFile() override;
  int BeginLrnMode(int mode, int time) override;
  int EndLrnMode(int mode, int time) override;
  int GetLrnTotalDurS(int mode) const override;
  int GetLrnFrstTime(int mode) const override;
  int GetLrnLastTime(int mode) const override;
  int GetLrnLastPos(int mode, int* pos) const override;
  int SetLrnLastPos(int mode, int pos) override;
  int SetDilgHist(int type, int i, int value) override;
  int GetDilgHist(int type, int i) const override;

  // IMtrlInfoHistCreate (SetLrnLastPos and SetDilgHist as above)
  int SetLrnTotalDurS(int mode, int seconds) override;
  int SetLrnFrstTime(int mode, int time) override;
  int SetLrnLastTime(int mode, int time) override;

 private:
  void MakeFresh(int dilgCount);
  // Marks the history changed and tells the hook.
  void Touch();
  // Sets one value of a mode record (a creation or position setter).
  int SetModeValue(int mode, int CMtrlInfoPrivLrnMode::*field, int value);

  std::array<CMtrlInfoPrivLrnMode, kModeCount> mModes{};
  std::vector<CMtrlInfoHistDilgV2> mDilgs;
  int mCurMode = NmMtrlInfo::kLrnMode_None;
  int mCurStart = 0;
  QByteArray mFileName;
  bool mChanged = false;
  bool mUsable = false;
  std::function<void()> mHook;
};

}  // namespace NmMtrlInfoV2
