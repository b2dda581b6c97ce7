/*
 * Answers the fixed-part interface from a list of {begin ms, end ms} pairs and an audio duration,
 * so the locator can be tested without a material file. The dialogue count is the list's size;
 * paragraph queries, texts and images answer as for a material with no paragraphs, texts or images
 * (0, -1, empty, false).
 */
#pragma once
// A fixed part made of dialogue times only, for the locator.

#include <utility>
#include <vector>

#include "material/facade/IMtrlInfo.h"

namespace NmTestMtrl {

class CFakeFixed : public NmMtrlInfo::IMtrlInfoFixed {
 public:
  // Pairs are kept in the given order and are not checked for order or overlap.
  CFakeFixed(std::vector<std::pair<int, int>> dilgs, int durMs) : mDilgs(std::move(dilgs)), mDurMs(durMs) {}
  int GetDilgType() const override { return 0; }
  int GetDilgKind() const override { return 0; }
  int GetDilgCount() const override { return static_cast<int>(mDilgs.size()); }
  int GetAudioDurMs() const override { return mDurMs; }
  // Takes any value, negative included, and always reports success.
  int SetAudioDurMs(int ms) override {
    mDurMs = ms;
    return 0;
  }
  int GetPrgpCount() const override { return 0; }
  int GetPrgpDilgRange(int, int*, int*) const override { return -1; }
  int GetPrgpTimeRange(int, int*, int*) const override { return -1; }
  bool HasOrigDilg() const override { return false; }
  bool HasTranDilg() const override { return false; }
  bool HasDilgExtra() const override { return false; }
  // An index outside the list gives -1: with two dialogues, indices -1 and 2 both do.
  int getDilgBeginMs(int i) const override { return Valid(i) ? mDilgs[i].first : -1; }
  int getDilgEndMs(int i) const override { return Valid(i) ? mDilgs[i].second : -1; }
  QString getDilgOrigTxt(int) const override { return {}; }
  QString getDilgTranTxt(int) const override { return {}; }
  int GetDilgOrigImage(int, int, const unsigned char**, int*, int*) override { return -1; }
  int GetDilgTranImage(int, int, const unsigned char**, int*, int*) override { return -1; }
  int GetDilgOrigImageColor(int, int, unsigned int, const unsigned char**, int*, int*) override { return -1; }
  int GetDilgTranImageColor(int, int, unsigned int, const unsigned char**, int*, int*) override { return -1; }

 private:
  bool Valid(int i) const { return i >= 0 && i < GetDilgCount(); }
  std::vector<std::pair<int, int>> mDilgs;
  int mDurMs;
};

}  // namespace NmTestMtrl
