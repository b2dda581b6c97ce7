/*
 * Judges each key against the time of the last handled key, using a microsecond clock that can be
 * swapped.
 */
#include "display/script/CScrollKeyGate.h"

#include <QElapsedTimer>
#include <memory>

namespace UIDrawMtrl {

CScrollKeyGate::CScrollKeyGate() {
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  // The lambda holds the timer's shared pointer, so the timer lives as long as the clock.
  mNowUs = [timer] { return static_cast<double>(timer->nsecsElapsed()) / 1000.0; };
}

void CScrollKeyGate::SetClock(std::function<double()> nowUs) { mNowUs = std::move(nowUs); }

CScrollKeyGate::EVerdict CScrollKeyGate::Check(bool isScrollKey) {
  const double now = mNowUs();
  // Swallowing keeps mLastUs: keys at 0, 300 and 600 act, are swallowed and act.
  if (isScrollKey && now - mLastUs < kMinGapUs) return kSwallow;
  mLastUs = now;
  return isScrollKey ? kAct : kPass;
}

}  // namespace UIDrawMtrl
