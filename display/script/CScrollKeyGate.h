#pragma once
// Swallows a scroll key that comes less than 500 microseconds after the last
// handled key (an auto-repeat burst faster than a layout). The clock answers
// microseconds; the default one is the monotonic high-resolution clock, tests
// inject their own.
// Threads: the thread that owns the view.

#include <functional>

namespace UIDrawMtrl {

class CScrollKeyGate {
 public:
  static constexpr double kMinGapUs = 500.0;
  enum EVerdict { kAct, kSwallow, kPass };

  CScrollKeyGate();
  void SetClock(std::function<double()> nowUs);

  // isScrollKey: the key is one of the view's scroll keys. kAct: run its action
  // (time renewed); kSwallow: taken without action (time kept); kPass: not a
  // scroll key, not taken (time renewed).
  EVerdict Check(bool isScrollKey);

 private:
  std::function<double()> mNowUs;
  double mLastUs = -1e18;
};

}  // namespace UIDrawMtrl
