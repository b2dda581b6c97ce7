/*
 * Implements all three material interfaces on one object: GetFixed and GetHist return this object
 * itself, and GetModify returns null. Dialogue and paragraph queries read the public vectors
 * directly, and an index out of range answers -1 (with outputs set to 0 where there are any).
 * Loading, saving and reloading fail with -1, while the learning-history calls succeed and do
 * nothing.
 */
#pragma once
// An open material in memory for the play-control tests: dialogue times,
// paragraphs with their time and dialogue ranges, and the marks of one mark
// type (the others read 0), all set directly by the test.

#include <QString>
#include <vector>

#include "material/facade/IMtrlInfo.h"

namespace NmPlayCtrlTest {

// Times are in ms; first..last is the paragraph's dialogue index range, with both ends included.
struct SFakePrgp {
  int beginMs;
  int endMs;
  int first;  // -1 when the paragraph has no dialogue
  int last;
};

class CFakeMtrl : public NmMtrlInfo::IMtrlInfo,
                  public NmMtrlInfo::IMtrlInfoFixed,
                  public NmMtrlInfo::IMtrlInfoHist {
 public:
  struct SDilg {
    int beginMs;
    int endMs;
  };
  std::vector<SDilg> dilgs;
  std::vector<SFakePrgp> prgps;
  int markType = NmMtrlInfo::kHist_Ls;
  std::vector<int> marks;  // of markType; 0 for dialogues beyond it
  // The value GetAudioDurMs returns; SetAudioDurMs overwrites it.
  int durMs = 100000;

  // Dialogue i from 1000 i to 1000 i + 600, n of them, in one paragraph.
  static CFakeMtrl Evenly(int n) {
    // Example: n = 3 gives dialogues 0–600, 1000–1600 and 2000–2600, durMs 4000, and one paragraph
    // from 0 to 4000 covering dialogues 0..2. n = 0 gives a paragraph whose range is -1..-1.
    CFakeMtrl m;
    for (int i = 0; i < n; ++i) m.dilgs.push_back({1000 * i, 1000 * i + 600});
    m.durMs = 1000 * n + 1000;
    m.prgps.push_back({0, m.durMs, n > 0 ? 0 : -1, n > 0 ? n - 1 : -1});
    return m;
  }

  // IMtrlInfo
  NmMtrlInfo::IMtrlInfoFixed* GetFixed() override { return this; }
  NmMtrlInfo::IMtrlInfoHist* GetHist() override { return this; }
  NmMtrlInfo::IMtrlInfoModify* GetModify() override { return nullptr; }
  bool IsOpened() const override { return true; }
  void SetHistExt(const QByteArray&) override {}
  int LoadFromMtrlFile(const QString&, const QByteArray&) override { return -1; }
  void CloseMtrl() override {}
  int SaveMtrl() override { return -1; }
  int ReloadMtrl() override { return -1; }
  int SaveHist() override { return -1; }
  void SetHistChangedHook(std::function<void()>) override {}
  QString GetAudioFilePath() const override { return QString(); }
  QString GetMtrlName() const override { return QString(); }
  QString GetMtrlPath() const override { return QString(); }

  // IMtrlInfoFixed
  int GetDilgType() const override { return 0; }
  int GetDilgKind() const override { return 0; }
  int GetDilgCount() const override { return static_cast<int>(dilgs.size()); }
  int GetAudioDurMs() const override { return durMs; }
  int SetAudioDurMs(int ms) override {
    durMs = ms;
    return 0;
  }
  int GetPrgpCount() const override { return static_cast<int>(prgps.size()); }
  // An index out of range sets both outputs to 0 and returns -1; GetPrgpTimeRange does the same.
  int GetPrgpDilgRange(int p, int* first, int* last) const override {
    if (p < 0 || p >= GetPrgpCount()) {
      *first = *last = 0;
      return -1;
    }
    *first = prgps[p].first;
    *last = prgps[p].last;
    return 0;
  }
  int GetPrgpTimeRange(int p, int* beginMs, int* endMs) const override {
    if (p < 0 || p >= GetPrgpCount()) {
      *beginMs = *endMs = 0;
      return -1;
    }
    *beginMs = prgps[p].beginMs;
    *endMs = prgps[p].endMs;
    return 0;
  }
  bool HasOrigDilg() const override { return true; }
  bool HasTranDilg() const override { return true; }
  bool HasDilgExtra() const override { return false; }
  // Dialogue times for an index out of range read -1.
  int getDilgBeginMs(int i) const override { return Valid(i) ? dilgs[i].beginMs : -1; }
  int getDilgEndMs(int i) const override { return Valid(i) ? dilgs[i].endMs : -1; }
  QString getDilgOrigTxt(int) const override { return QString(); }
  QString getDilgTranTxt(int) const override { return QString(); }
  int GetDilgOrigImage(int, int, const unsigned char**, int*, int*) override { return -1; }
  int GetDilgTranImage(int, int, const unsigned char**, int*, int*) override { return -1; }
  int GetDilgOrigImageColor(int, int, unsigned int, const unsigned char**, int*, int*) override { return -1; }
  int GetDilgTranImageColor(int, int, unsigned int, const unsigned char**, int*, int*) override { return -1; }

  // IMtrlInfoHist
  int UpdateToMtrlHistFile() override { return 0; }
  int BeginLrnMode(int, int) override { return 0; }
  int EndLrnMode(int, int) override { return 0; }
  int GetLrnTotalDurS(int) const override { return 0; }
  int GetLrnFrstTime(int) const override { return 0; }
  int GetLrnLastTime(int) const override { return 0; }
  int GetLrnLastPos(int, int* pos) const override {
    *pos = 0;
    return 0;
  }
  int SetLrnLastPos(int, int) override { return 0; }
  // Stores only marks of markType at a non-negative index, growing marks with zeros as needed and
  // keeping only the low 8 bits (for example 0x1FF is stored as 0xFF). Any other type returns -1.
  int SetDilgHist(int type, int i, int value) override {
    if (i < 0 || type != markType) return -1;
    if (i >= static_cast<int>(marks.size())) marks.resize(i + 1, 0);
    marks[i] = value & 0xFF;
    return 0;
  }
  // Other mark types, and indexes the test never set, read 0.
  int GetDilgHist(int type, int i) const override {
    return type == markType && i >= 0 && i < static_cast<int>(marks.size()) ? marks[i] : 0;
  }

 private:
  bool Valid(int i) const { return i >= 0 && i < GetDilgCount(); }
};

}  // namespace NmPlayCtrlTest
