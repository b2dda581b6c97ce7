/*
 * Implements the fake file player and the timer driver that runs on the same test clock. The
 * player stores its position as m_PosMs at the clock time m_SinceMs and works out the current
 * position from the clock only when it is asked. Every query first calls NoticeEnd, which takes
 * any schedule steps that have fallen due (RunSchedule) and then switches a file that has run out
 * to Stopped, so state changes only when something reads it. The driver records when it first saw
 * each running child QTimer and fires them in due order by invoking timeout directly, moving the
 * shared clock reference as it goes.
 */
#include "playback/testsupport/FakeFilePlayer.h"

#include <QMetaObject>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace NmPlaySoundTest {

using namespace NmDll::NmAudioDll;

// Each pass handles one of two cases. If a step's silence has ended, it moves to that step's range
// (position beginMs from m_GapEnd) and counts the step. Otherwise, if a handed step is due, it
// starts that step's silence, counted from the later of when the end was reached and when the step
// was handed. Example: position 2000 at 5000 with end 3000 is reached at 6000; a step handed at
// 6500 with 300 ms of silence ends its gap at 6800.
void CFakeFilePlayer::RunSchedule() {
  while (m_State == kAudioStatePlaying) {
    if (m_InGap) {
      if (m_Now < m_GapEnd) return;
      m_InGap = false;
      m_PosMs = m_Taken.beginMs;
      m_SinceMs = m_GapEnd;
      m_EndMs = m_Taken.endMs;
      ++m_Steps;
      continue;
    }
    const int end = m_EndMs >= 0 ? m_EndMs : lengthMs;
    const int reachedAt = m_SinceMs + std::max(0, end - m_PosMs);
    if (!m_HasNext || m_Now < reachedAt) return;
    const int from = std::max(reachedAt, m_NextSetAt);
    m_Taken = m_Next;
    m_HasNext = false;
    m_InGap = true;
    // During the silence the position stays at the end just reached and is never moved backwards.
    m_PosMs = std::max(m_PosMs, end);
    m_GapEnd = from + m_Taken.silenceMs;
  }
}

void CFakeFilePlayer::DropSteps() {
  m_HasNext = false;
  m_InGap = false;
}

void CFakeFilePlayer::NoticeEnd() {
  RunSchedule();
  // The file only runs out when it is outside a step's silence, has no step waiting and has no end
  // set, so a step handed before the file's end still gets played.
  if (m_State == kAudioStatePlaying && !m_InGap && !m_HasNext && m_EndMs < 0 &&
      m_PosMs + (m_Now - m_SinceMs) >= lengthMs) {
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
  // While paused, stopped or in a step's silence the position does not move; while playing it runs
  // with the clock but stops at the end in force.
  if (m_State != kAudioStatePlaying || m_InGap) return m_PosMs;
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
  DropSteps();
  m_Steps = 0;
}

int CFakeFilePlayer::Play() {
  if (!m_Open) return kAudioErrNotOpened;
  if (playError) return playError;
  calls.push_back("Play");
  // A Play while already playing still goes into calls but does not restart the clock.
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
  // Keeps the silence still to come so that Resume can set m_GapEnd again from the resume time.
  if (m_InGap && m_State == kAudioStatePlaying) m_GapLeft = m_GapEnd - m_Now;
  if (m_State == kAudioStatePlaying || m_RanOut) m_State = kAudioStatePaused;
  m_RanOut = false;
  return 0;
}

int CFakeFilePlayer::Resume() {
  if (!m_Open) return kAudioErrNotOpened;
  calls.push_back("Resume");
  // Resume only acts on a paused player or on a file that has run out; in any other state it
  // changes nothing.
  if (State() != kAudioStatePaused && !m_RanOut) return 0;
  m_SinceMs = m_Now;
  if (m_InGap) m_GapEnd = m_Now + m_GapLeft;
  m_State = kAudioStatePlaying;
  m_RanOut = false;
  return 0;
}

int CFakeFilePlayer::Stop() {
  if (!m_Open) return kAudioErrNotOpened;
  calls.push_back("Stop");
  m_PosMs = PosMs();
  DropSteps();
  m_State = kAudioStateStopped;
  m_RanOut = false;
  return 0;
}

int CFakeFilePlayer::SetPos(double seconds) {
  if (!m_Open) return kAudioErrNotOpened;
  calls.push_back("SetPos");
  NoticeEnd();
  // The 1e-6 keeps a product that lands just below a whole millisecond from being truncated down;
  // for example 1.5 s gives 1500 ms, which is then clamped to 0..lengthMs.
  m_PosMs = std::clamp(static_cast<int>(seconds * 1000 + 1e-6), 0, lengthMs);
  m_SinceMs = m_Now;
  m_EndMs = -1;
  DropSteps();
  m_Steps = 0;
  if (m_RanOut) {
    m_State = kAudioStatePlaying;
    m_RanOut = false;
  }
  return 0;
}

int CFakeFilePlayer::SetEndPos(double seconds) {
  if (!m_Open) return kAudioErrNotOpened;
  // Rounds up with the same tolerance; any negative value clears the end (-1).
  const int endMs = seconds < 0 ? -1 : static_cast<int>(std::ceil(seconds * 1000 - 1e-6));
  ends.push_back(endMs);
  // From now on the output runs to the new end; one behind the position, or
  // at or past the file's end, plays on.
  m_PosMs = PosMs();
  m_SinceMs = m_Now;
  // Examples with lengthMs 10000: at position 4000, an end of 3000 gives -1; an end of 10000 also
  // gives -1, so playback runs on to the file's end.
  m_EndMs = endMs >= m_PosMs && endMs < lengthMs ? endMs : -1;
  return 0;
}

int CFakeFilePlayer::SetNextStep(int silenceFrames, double beginSeconds, double endSeconds) {
  if (!m_Open) return kAudioErrNotOpened;
  if (silenceFrames < 0) return kAudioErrUnknown;
  NoticeEnd();
  // int64_t keeps silenceFrames * 1000 from overflowing; at rate 1000, 500 frames give 500 ms.
  const SStep step{static_cast<int>(int64_t{silenceFrames} * 1000 / rate),
                   std::clamp(static_cast<int>(beginSeconds * 1000 + 1e-6), 0, lengthMs),
                   endSeconds < 0 ? -1 : static_cast<int>(std::ceil(endSeconds * 1000 - 1e-6))};
  steps.push_back(step);
  m_Next = step;
  if (m_Next.endMs >= lengthMs) m_Next.endMs = -1;
  m_HasNext = true;
  // The step's silence can never begin before the moment it was handed.
  m_NextSetAt = m_Now;
  return 0;
}

int CFakeFilePlayer::ClearNextStep() {
  // Returns 0 instead of an error when no file is open, and otherwise the number of steps heard.
  if (!m_Open) return 0;
  NoticeEnd();
  ++cleared;
  if (m_InGap) m_SinceMs = m_Now;  // the position holds at the end reached
  DropSteps();
  return m_Steps;
}

int CFakeFilePlayer::GetStepsHeard() {
  NoticeEnd();
  return m_Steps;
}

int CFakeFilePlayer::SetVolume(int volume) {
  m_Volume = std::clamp(volume, 0, 255);
  return 0;
}

int CFakeFilePlayer::Release(int release) {
  released += release ? 1 : 0;
  // Each Release(1) lowers the returned count, starting from 1.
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
  // Drops timers that have stopped and notes the start time of newly running ones, leaving already
  // known timers with their original start.
  for (QTimer* t : m_Player->findChildren<QTimer*>()) {
    if (!t->isActive())
      m_Since.erase(t);
    else if (!m_Since.count(t))
      m_Since[t] = m_Now;
  }
}

// Example: a 100 ms repeating timer seen at 0 and Advance(250) fires it at 100 and at 200, then
// the clock ends at 250. When due times tie, the map's pointer order decides which fires first.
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
    // max keeps the clock from going back when a timer's due time is earlier than now.
    m_Now = std::max(m_Now, due);
    // A single-shot timer is stopped before its slot runs, so the slot sees it inactive and can
    // start it again.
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
