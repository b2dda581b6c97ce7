#include "playback/TPlaySoundDilg.h"

#include <QThread>
#include <algorithm>

#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/DbgLog.h"
#include "settings/ISetting.h"

namespace NmPlaySound {

namespace {
constexpr int kCtrlMs = 50;
constexpr int kRepeatCheckMs = 20;
constexpr int kStartCheckMs = 20;
constexpr int kStartCheckMaxMs = 200;
// How often a step handed to the file player is looked for once it is due.
constexpr int kStepPollMs = 2;
// A file that stops this close to a range's end has not cut it short.
constexpr int kFileEndSlackMs = 20;
}  // namespace

TPlaySoundDilg::TPlaySoundDilg(QObject* parent)
    : TPlaySoundBaseV2(parent), mTimerCtrl(this), mTimerCheckSentStart(this) {
  mTimerCtrl.setObjectName("mTimerCtrl");
  mTimerCheckSentStart.setObjectName("mTimerCheckSentStart");
  mTimerCtrl.setSingleShot(true);
  mTimerCtrl.setTimerType(Qt::PreciseTimer);  // it also times the pause between playings
  mTimerCtrl.setInterval(kCtrlMs);
  mTimerCheckSentStart.setSingleShot(true);
  mTimerCheckSentStart.setInterval(kStartCheckMs);
  connect(&mTimerCtrl, &QTimer::timeout, this, &TPlaySoundDilg::mTimerCtrl_Timeout);
  connect(&mTimerCheckSentStart, &QTimer::timeout, this, &TPlaySoundDilg::mTimerCheckSentStart_Timeout);
}

TPlaySoundDilg::~TPlaySoundDilg() { Terminate(); }

int TPlaySoundDilg::SetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl) {
  m_PlayCtrl = ctrl;
  return 0;
}

int TPlaySoundDilg::RepeatTimes() const { return m_PlayCtrl ? m_PlayCtrl->GetRepeatTimes() : 1; }

int TPlaySoundDilg::IntervalSeconds() const { return m_PlayCtrl ? m_PlayCtrl->GetIntervalBtwnDilgs() : 0; }

int TPlaySoundDilg::EndToArm() const { return EndFor(m_RepeatCount); }

int TPlaySoundDilg::EndFor(int repeatCount) const {
  if (m_JoinEnd && m_EndMs >= 0 && repeatCount + 1 >= RepeatTimes() && IntervalSeconds() <= 0) {
    const int joined = m_JoinEnd();
    if (joined > m_EndMs) return joined;
  }
  return m_EndMs;
}

int TPlaySoundDilg::StartTimer() {
  m_EndReached = false;
  m_LastPollPos = -1;
  if (m_Scheduled && m_Player) {
    // A new range or a new start: what was handed before no longer holds.
    m_StepsSeen = ClearSteps();
    m_EndsOnResume = false;
    ScheduleNext();
  }
  mTimerCtrl.setInterval(kCtrlMs);
  mTimerCheckSentStart.setInterval(kStartCheckMs);
  mTimerCtrl.start();
  mTimerCheckSentStart.start();
  return 0;
}

int TPlaySoundDilg::Play(int beginMs, int endMs) {
  if (m_Opened && m_Adoptable && m_State == kPlayState_Playing && beginMs == m_PlannedBegin &&
      endMs == m_PlannedEnd) {
    // The file player went on into this range after the pause: it is played
    // from its first frame already.
    std::lock_guard<std::mutex> guard(m_PlayLock);
    StopTimer();
    StoreRange(beginMs, endMs);
    m_RepeatCount = 0;
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Player, 1, "NmPlaySound::TPlaySoundDilg::Play",
                            "Play (scheduled):   %d - %d  CurPos: %d \n", beginMs, endMs, CurPosMs());
    ArmEnd(EndToArm());
    StartTimer();
    return 0;
  }
  return TPlaySoundBaseV2::Play(beginMs, endMs);
}

int TPlaySoundDilg::StopTimer() {
  m_Adoptable = false;
  mTimerCtrl.stop();
  mTimerCheckSentStart.stop();
  return 0;
}

void TPlaySoundDilg::ScheduleNext() {
  m_Planned = kStep_None;
  const int intervalMs = IntervalSeconds() * 1000;
  EStep step = kStep_None;
  int begin = 0, end = -1;
  if (m_RepeatCount + 1 < RepeatTimes()) {
    step = kStep_Repeat;
    begin = m_BeginMs;
    end = EndFor(m_RepeatCount + 1);
  } else if (m_EndMs >= 0 && EndToArm() > m_EndMs) {
    // The last playing runs on into the joined range: nothing to hand.
  } else if (const int joined = intervalMs > 0 && m_JoinEnd && m_EndMs >= 0 ? m_JoinEnd() : -1;
             joined > m_EndMs) {
    // After the last playing and its pause the sound runs on into the joined range.
    step = kStep_Join;
    begin = m_EndMs;
    end = joined;
  } else if (m_NextRange && m_NextRange(&begin, &end)) {
    step = kStep_Next;
  }
  if (step == kStep_None) return;
  ScheduleStep(intervalMs, begin, end);
  m_Planned = step;
  m_PlannedBegin = begin;
  m_PlannedEnd = end;
}

void TPlaySoundDilg::StepHeard() {
  const EStep step = m_Planned;
  m_Planned = kStep_None;
  if (!m_EndReached) {
    // No poll saw the end: the step followed it at once, or the file ran out first.
    const int fileEnd = static_cast<int>(m_Player->GetDuration() * 1000);
    if (m_EndMs >= 0 && fileEnd < m_EndMs - kFileEndSlackMs) TellFileEnded(fileEnd);
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Player, 1, "NmPlaySound::TPlaySoundDilg::StepHeard",
                            "SentenceEnd reach:    %d  CurPos: %d \n", m_EndMs, CurPosMs());
  }
  m_State = kPlayState_Playing;
  m_EndReached = false;
  m_LastPollPos = -1;
  ++m_RepeatCount;
  if (step != kStep_Repeat || m_RepeatCount >= RepeatTimes()) {
    m_Adoptable = step == kStep_Next;
    emit sigPlayEnded();
    return;
  }
  ScheduleNext();
  mTimerCtrl.setInterval(kCtrlMs);
  mTimerCtrl.start();
}

void TPlaySoundDilg::CatchUpSteps(int delivered) {
  const EStep step = m_Planned;
  m_Planned = kStep_None;
  if (delivered <= m_StepsSeen) return;
  m_StepsSeen = delivered;
  ++m_RepeatCount;
  m_EndReached = false;
  m_EndsOnResume = step != kStep_Repeat || m_RepeatCount >= RepeatTimes();
  m_Adoptable = false;
  m_NextSounds = step == kStep_Next;
}

void TPlaySoundDilg::PollSoon() {
  mTimerCtrl.setInterval(kStepPollMs);
  mTimerCtrl.start();
}

int TPlaySoundDilg::OpenFile(const QString& path) {
  m_FileEndTold = false;
  return TPlaySoundBaseV2::OpenFile(path);
}

void TPlaySoundDilg::TellFileEnded(int posMs) {
  NmDbg::DbgLog().LogFunc(
      NmDbg::kLvl_Warn, NmDbg::kCat_Player, 0, "NmPlaySound::TPlaySoundDilg::TellFileEnded",
      "the audio stopped at %d ms, before the range %d - %d ended\n", posMs, m_BeginMs, m_EndMs);
  if (m_FileEndTold) return;
  m_FileEndTold = true;
  NmApp::ShowErrorBox(
      tr("The audio file plays only up to %1 s, before this dialogue ends at %2 s: the rest of "
         "it cannot be played (the file is shorter, or damaged there).")
          .arg(posMs / 1000.0, 0, 'f', 1)
          .arg(m_EndMs / 1000.0, 0, 'f', 1));
}

int TPlaySoundDilg::Pause() {
  if (!m_Opened) return -1;
  if (m_State == kPlayState_Playing) {
    m_Player->Pause();
    if (m_Scheduled) CatchUpSteps(ClearSteps());
    StopTimer();
    m_State = kPlayState_Paused;
  } else if (m_State == kPlayState_Waiting) {
    StopTimer();  // still Waiting: Resume goes on with the next playing
    if (m_Scheduled) {
      const int delivered = ClearSteps();
      if (delivered > m_StepsSeen) {
        // The next playing had begun: it pauses.
        m_Player->Pause();
        CatchUpSteps(delivered);
        m_State = kPlayState_Paused;
      }
      m_Planned = kStep_None;
    }
  }
  return 0;
}

int TPlaySoundDilg::Resume() {
  if (!m_Opened) return -1;
  if (m_State == kPlayState_Paused) {
    m_Player->Resume();
    if (m_EndsOnResume) {
      m_EndsOnResume = false;
      m_State = kPlayState_Playing;
      m_Adoptable = m_NextSounds;
      emit sigPlayEnded();
      return 0;
    }
    StartTimer();
    m_State = kPlayState_Playing;
  } else if (m_State == kPlayState_Waiting) {
    m_Player->Resume();
    m_State = kPlayState_Playing;
    EndOfRepetition();
  }
  return 0;
}

void TPlaySoundDilg::mTimerCheckSentStart_Timeout() {
  const int p = CurPosMs();
  if (p < m_BeginMs) {
    // The seek has not been heard yet.
    mTimerCheckSentStart.setInterval(std::min(m_BeginMs - p + 10, kStartCheckMaxMs));
    mTimerCheckSentStart.start();
    return;
  }
  emit sigPlayPosChanged(p);
}

void TPlaySoundDilg::mTimerCtrl_Timeout() {
  if (m_Planned != kStep_None && (m_State == kPlayState_Waiting || m_State == kPlayState_Playing)) {
    const int heard = StepsHeard();
    if (heard > m_StepsSeen) {
      m_StepsSeen = heard;
      StepHeard();
      return;
    }
    if (m_State == kPlayState_Waiting) {
      PollSoon();  // due: the file player switches to the frame, heard a moment later
      return;
    }
  }
  if (m_State == kPlayState_Waiting) {
    m_Player->Resume();
    m_State = kPlayState_Playing;
    EndOfRepetition();
    return;
  }
  if (m_State != kPlayState_Playing) return;
  const int p = CurPosMs();
  // An open end (-1) lasts while the file plays; a range past the file's end
  // ends where the file does.
  const bool filePlaying = m_Player->GetState() == NmDll::NmAudioDll::kAudioStatePlaying;
  const bool beforeEnd = filePlaying && (m_EndMs < 0 || p < m_EndMs);
  if (beforeEnd) {
    m_LastPollPos = p;
    m_LastPollClock.start();
    mTimerCtrl.setInterval(kCtrlMs);
    mTimerCtrl.start();
    return;
  }
  if (m_EndReached) {
    if (m_Planned != kStep_None) PollSoon();
    return;
  }
  if (!filePlaying && m_EndMs >= 0 && p < m_EndMs - kFileEndSlackMs) TellFileEnded(p);
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Player, 1,
                          "NmPlaySound::TPlaySoundDilg::mTimerCtrl_Timeout",
                          "SentenceEnd reach:    %d  CurPos: %d \n", m_EndMs, p);
  m_EndReached = true;
  const int interval = IntervalSeconds();
  if (interval > 0) {
    // Scheduled, the output is silent from the end on; the pause's own end is
    // the file player's (a step) or, after the last playing, this timer's.
    if (!m_Scheduled) m_Player->Pause();
    mTimerCtrl.setInterval(std::max(0, interval * 1000 - MsSinceEnd()));
    mTimerCtrl.start();
    m_State = kPlayState_Waiting;
    return;
  }
  if (m_Planned != kStep_None) {
    PollSoon();  // the next playing follows at once
    return;
  }
  EndOfRepetition();
}

int TPlaySoundDilg::MsSinceEnd() const {
  if (m_LastPollPos < 0 || m_EndMs < 0 || !m_LastPollClock.isValid()) return 0;
  const qint64 since = m_LastPollClock.elapsed() - (m_EndMs - m_LastPollPos);
  return static_cast<int>(std::clamp<qint64>(since, 0, kCtrlMs));
}

void TPlaySoundDilg::EndOfRepetition() {
  if (m_State != kPlayState_Playing) return;
  ++m_RepeatCount;
  if (m_RepeatCount >= RepeatTimes()) {
    emit sigPlayEnded();
    return;
  }
  // A range that ran to the file's end left the file player ran out: this starts it again.
  m_Player->SetPos(Seconds(m_BeginMs));
  ArmEnd(EndToArm());
  if (!m_Scheduled) QThread::msleep(5);
  m_EndReached = false;
  m_LastPollPos = -1;
  if (m_Scheduled) {
    m_StepsSeen = 0;
    ScheduleNext();
  }
  mTimerCtrl.setInterval(kRepeatCheckMs);
  mTimerCtrl.start();
}

}  // namespace NmPlaySound
