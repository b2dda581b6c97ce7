#include "playback/testsupport/FakeFilePlayer.h"

#include <QMetaObject>
#include <algorithm>
#include <climits>
#include <cmath>

namespace NmPlaySoundTest {

using namespace NmDll::NmAudioDll;

void CFakeFilePlayer::NoticeEnd() {
  if (m_State == kAudioStatePlaying && m_EndMs < 0 && m_PosMs + (m_Now - m_SinceMs) >= lengthMs) {
    m_PosMs = lengthMs;
    m_State = kAudioStateStopped;
    m_RanOut = true;
  }
}

int CFakeFilePlayer::State() {
  NoticeEnd();
  return m_State;
}

int CFakeFilePlayer::PosMs() {
  NoticeEnd();
  if (m_State != kAudioStatePlaying) return m_PosMs;
  const int pos = m_PosMs + (m_Now - m_SinceMs);
  return m_EndMs >= 0 ? std::min(pos, m_EndMs) : pos;
}

int CFakeFilePlayer::OpenFile(const char*) {
  CloseFile();
  if (openError) return openError;
  m_Open = true;
  m_State = kAudioStateStopped;
  m_PosMs = 0;
  return 0;
}

void CFakeFilePlayer::CloseFile() {
  m_Open = false;
  m_State = kAudioStateClosed;
  m_RanOut = false;
  m_EndMs = -1;
}

int CFakeFilePlayer::Play() {
  if (!m_Open) return kAudioErrNotOpened;
  if (playError) return playError;
  calls.push_back("Play");
  if (State() == kAudioStatePlaying) return 0;
  m_SinceMs = m_Now;
  m_State = kAudioStatePlaying;
  m_RanOut = false;
  return 0;
}

int CFakeFilePlayer::Pause() {
  if (!m_Open) return kAudioErrNotOpened;
  calls.push_back("Pause");
  m_PosMs = PosMs();
  if (m_State == kAudioStatePlaying || m_RanOut) m_State = kAudioStatePaused;
  m_RanOut = false;
  return 0;
}

int CFakeFilePlayer::Resume() {
  if (!m_Open) return kAudioErrNotOpened;
  calls.push_back("Resume");
  if (State() != kAudioStatePaused && !m_RanOut) return 0;
  m_SinceMs = m_Now;
  m_State = kAudioStatePlaying;
  m_RanOut = false;
  return 0;
}

int CFakeFilePlayer::Stop() {
  if (!m_Open) return kAudioErrNotOpened;
  calls.push_back("Stop");
  m_PosMs = PosMs();
  m_State = kAudioStateStopped;
  m_RanOut = false;
  return 0;
}

int CFakeFilePlayer::SetPos(double seconds) {
  if (!m_Open) return kAudioErrNotOpened;
  calls.push_back("SetPos");
  NoticeEnd();
  m_PosMs = std::clamp(static_cast<int>(seconds * 1000 + 1e-6), 0, lengthMs);
  m_SinceMs = m_Now;
  m_EndMs = -1;
  if (m_RanOut) {
    m_State = kAudioStatePlaying;
    m_RanOut = false;
  }
  return 0;
}

int CFakeFilePlayer::SetEndPos(double seconds) {
  if (!m_Open) return kAudioErrNotOpened;
  const int endMs = seconds < 0 ? -1 : static_cast<int>(std::ceil(seconds * 1000 - 1e-6));
  ends.push_back(endMs);
  // From now on the output runs to the new end; one behind the position, or
  // at or past the file's end, plays on.
  m_PosMs = PosMs();
  m_SinceMs = m_Now;
  m_EndMs = endMs >= m_PosMs && endMs < lengthMs ? endMs : -1;
  return 0;
}

int CFakeFilePlayer::SetVolume(int volume) {
  m_Volume = std::clamp(volume, 0, 255);
  return 0;
}

int CFakeFilePlayer::Release(int release) {
  released += release ? 1 : 0;
  return 1 - released;
}

CTimerDriver::CTimerDriver(QObject* player, int& nowMs) : m_Player(player), m_Now(nowMs) {}

bool CTimerDriver::IsRunning(const char* timerName) const {
  const QTimer* t = m_Player->findChild<QTimer*>(timerName);
  return t && t->isActive();
}

void CTimerDriver::StartedNow() {
  m_Since.clear();
  Scan();
}

void CTimerDriver::Scan() {
  for (QTimer* t : m_Player->findChildren<QTimer*>()) {
    if (!t->isActive())
      m_Since.erase(t);
    else if (!m_Since.count(t))
      m_Since[t] = m_Now;
  }
}

void CTimerDriver::Advance(int ms) {
  const int target = m_Now + ms;
  while (true) {
    Scan();
    QTimer* next = nullptr;
    int due = INT_MAX;
    for (const auto& [t, since] : m_Since) {
      if (since + t->interval() < due) {
        due = since + t->interval();
        next = t;
      }
    }
    if (!next || due > target) break;
    m_Now = std::max(m_Now, due);
    if (next->isSingleShot()) next->stop();
    m_Since.erase(next);
    QMetaObject::invokeMethod(next, "timeout", Qt::DirectConnection);
    // Whatever the slot left running counts from now: its own timer, restarted
    // or repeating, and any timer it started.
    for (QTimer* t : m_Player->findChildren<QTimer*>())
      if (t->isActive() && (t == next || !m_Since.count(t))) m_Since[t] = m_Now;
  }
  m_Now = target;
}

}  // namespace NmPlaySoundTest
