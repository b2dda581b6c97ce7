/*
 * Plays a range with a single-shot 50 ms timer that restarts itself while the file player plays
 * and the position is short of the range's end. Positions are reported against one static last
 * value. The range ends by pausing the file player at the end, or by marking the player stopped
 * when the file player ran out first.
 */
#include "playback/TPlaySoundAbsTime.h"

#include <cstdlib>

namespace NmPlaySound {

namespace {
constexpr int kCtrlMs = 50;
constexpr int kMinPosStepMs = 200;
}  // namespace

// One value for every instance, so a report by one player can hold back another's within 200 ms.
int TPlaySoundAbsTime::s_LastEmittedPos = 0;

TPlaySoundAbsTime::TPlaySoundAbsTime(QObject* parent) : TPlaySoundBaseV2(parent), mTimerCtrl(this) {
  mTimerCtrl.setObjectName("mTimerCtrl");
  mTimerCtrl.setSingleShot(true);
  mTimerCtrl.setInterval(kCtrlMs);
  connect(&mTimerCtrl, &QTimer::timeout, this, &TPlaySoundAbsTime::mTimerCtrl_timeout);
}

TPlaySoundAbsTime::~TPlaySoundAbsTime() { Terminate(); }

int TPlaySoundAbsTime::SetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlTime* ctrl) {
  m_PlayCtrl = ctrl;
  return 0;
}

int TPlaySoundAbsTime::StartTimer() {
  mTimerCtrl.start();
  return 0;
}

int TPlaySoundAbsTime::StopTimer() {
  mTimerCtrl.stop();
  return 0;
}

int TPlaySoundAbsTime::Pause() {
  if (!m_Opened) return -1;
  if (m_State == kPlayState_Playing) {
    m_Player->Pause();
    StopTimer();
    m_State = kPlayState_Paused;
  }
  return 0;
}

int TPlaySoundAbsTime::Resume() {
  if (!m_Opened) return -1;
  if (m_State == kPlayState_Paused) {
    m_Player->Resume();
    StartTimer();
    m_State = kPlayState_Playing;
  }
  return 0;
}

void TPlaySoundAbsTime::mTimerCtrl_timeout() {
  if (!m_RangeSet) mTimerCtrl.stop();
  mTimerCtrl.setInterval(kCtrlMs);
  const int p = CurPosMs();
  // For example, with the last report at 1000, a position of 1150 is not reported and 1250 is.
  if (std::abs(p - s_LastEmittedPos) > kMinPosStepMs) {
    s_LastEmittedPos = p;
    emit sigPlayPosChanged(p);
  }
  // An end of -1 lets the range run until the file player stops by itself.
  if (p < m_EndMs || m_EndMs == -1) {
    if (m_Player->GetState() == NmDll::NmAudioDll::kAudioStatePlaying) {
      mTimerCtrl.start();
      return;
    }
    // The file ran out.
    m_RangeSet = false;
    m_State = kPlayState_Stopped;
    emit sigPlayEnded();
    return;
  }
  // Paused, not stopped, so that the next Play resumes the file player from the new position.
  m_Player->Pause();
  m_State = kPlayState_Paused;
  m_RangeSet = false;
  emit sigPlayEnded();
}

}  // namespace NmPlaySound
