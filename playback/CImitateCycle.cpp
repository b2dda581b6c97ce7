/*
 * Runs the imitation cycle as a state machine on m_Step: each Tick does its step's work and
 * schedules the next step on the single-shot timer. LoadRange reads the range's PCM from the
 * provider into the host's raw display. Play loads and then starts at step 1, while Seek only
 * loads. Steps 1–3 play the dialogue, 4 fills the cells, 5–6 record and count down, 7 enables
 * playback, 8–10 play the recording, and 11 repeats or ends. Once a button sets m_UserDriven,
 * steps 3, 7 and 10 no longer move on. StopPhase stops whatever the current step has running.
 */
#include "playback/CImitateCycle.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

#include "foundation/dbglog/DbgLog.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "settings/ISetting.h"

namespace NmPlaySound {

namespace {
// The state texts, in the widget's translation context.
constexpr char kContext[] = "NmPlaySound::TPlaySoundImitateV2";
QString Text(const char* text) { return QCoreApplication::translate(kContext, text); }
}  // namespace

CImitateCycle::CImitateCycle(IImitateHost& host, IImitateTimer& timer) : m_Host(host), m_Timer(timer) {}

// Without settings the cycle makes exactly one pass.
int CImitateCycle::RepeatTimes() const { return m_PlayCtrl ? m_PlayCtrl->GetRepeatTimes() : 1; }

int CImitateCycle::LoadRange(int beginMs, int endMs) {
  if (!m_Provider) return -1;
  // The running phase is stopped before the step and the displays are reset under it.
  StopPhase();
  m_Step = 0;
  m_RangeLoaded = false;
  m_HasRecording = false;
  m_Host.RecClear();
  m_Host.EnablePlayRec(false);
  m_Host.RawReset(endMs - beginMs);
  int rate = 0, channels = 0, bits = 0;
  const bool formatOk =
      m_Provider->GetWaveFmt(&rate, &channels, &bits) >= 0 && rate > 0 && channels > 0 && bits > 0;
  int64_t loaded = 0, total = 0;
  // Bytes per frame, rounded up to whole bytes per sample. For example, 16-bit stereo gives
  // (16+7)/8*2 = 4.
  const int frameBytes = formatOk ? (bits + 7) / 8 * channels : 0;
  if (formatOk && endMs > beginMs && beginMs >= 0) {
    m_Provider->SetPos(beginMs / 1000.0);
    // Whole frames: the range from the frame its begin falls in to the one its end falls in.
    total = (int64_t{endMs} * rate / 1000 - int64_t{beginMs} * rate / 1000) * frameBytes;
    char chunk[kChunkBytes];  // 1152 bytes: whole frames of 1 to 4 bytes (and 6, 8, 12)
    while (loaded < total) {
      // The last read is capped at the bytes still wanted, so nothing past the range is loaded.
      const int want = static_cast<int>(std::min<int64_t>(kChunkBytes, total - loaded));
      const int got = m_Provider->Read(chunk, want);
      // A read of zero or less ends the loop, and what arrived so far stays loaded.
      if (got <= 0) break;
      m_Host.RawAddData(chunk, got);
      loaded += got;
    }
  }
  if (!formatOk || loaded < total) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Warn, NmDbg::kCat_Player, 0, "NmPlaySound::CImitateCycle::LoadRange",
                            "the audio ended after %lld of %lld bytes of %d-%d ms\n",
                            static_cast<long long>(loaded), static_cast<long long>(total), beginMs, endMs);
  }
  // An empty range loads empty; any other must give at least some sound.
  if (!formatOk || (loaded <= 0 && total > 0)) {
    // This case also covers a bad format, which loads nothing and leaves m_RangeLoaded false, so
    // the buttons and Resume do nothing.
    m_Host.SetStateText(
        Text(QT_TRANSLATE_NOOP("NmPlaySound::TPlaySoundImitateV2",
                               "The sound of this dialogue cannot be read from the audio file.")));
    return -1;
  }
  m_BeginMs = beginMs;
  m_EndMs = endMs;
  // Rounded up: a player heard to this many ms was heard to the last frame loaded.
  m_LoadedMs = static_cast<int>((loaded / frameBytes * 1000 + rate - 1) / rate);
  m_Partial = loaded < total;
  m_RangeLoaded = true;
  m_RepeatCount = 0;
  m_Host.RawDrawAll();
  return 0;
}

int CImitateCycle::Play(int beginMs, int endMs) {
  // Play clears the user mode, so the loaded range runs its steps on its own.
  m_UserDriven = false;
  if (LoadRange(beginMs, endMs) != 0) return -1;
  m_Step = 1;
  Restart(10);
  return 0;
}

// LoadRange zeroed the step, so after Seek nothing runs until Play, Resume or a button.
int CImitateCycle::Seek(int beginMs, int endMs) { return LoadRange(beginMs, endMs); }

int CImitateCycle::Stop() {
  StopPhase();
  m_Host.SetStateText(Text(QT_TRANSLATE_NOOP("NmPlaySound::TPlaySoundImitateV2", "Stopped")));
  m_Step = 0;
  return 0;
}

int CImitateCycle::Pause() {
  StopPhase();
  return 0;
}

int CImitateCycle::Resume() {
  if (!m_RangeLoaded) return -1;
  // Steps 1–3 play the dialogue again from its start. Steps 4–6 discard the recording and redo the
  // count-down. Later steps replay the recording if there is one, else start over.
  if (m_Step <= 3) {
    m_Step = 1;
  } else if (m_Step <= 6) {
    m_HasRecording = false;
    m_Host.RecClear();
    m_Host.EnablePlayRec(false);
    m_Counter = 0;
    m_Step = 4;
  } else if (m_HasRecording) {
    m_Step = 8;
  } else {
    m_Step = 1;
  }
  Restart(1);
  return 0;
}

void CImitateCycle::StopPhase() {
  // An idle automatic cycle has nothing to stop. A user-driven one still has its timer and bar
  // reset.
  if (m_Step == 0 && !m_UserDriven) return;
  m_Timer.Stop();
  m_Host.BarReset();
  // Steps 2–3 have the raw player running, 5–6 the recorder, and 8–10 the recording's player.
  switch (m_Step) {
    case 2:
    case 3:
      m_Host.RawStop();
      break;
    case 5:
    case 6:
      m_Host.RecStop();
      break;
    case 8:
    case 9:
    case 10:
      m_Host.RecStopPlay();
      break;
    default:
      break;
  }
}

void CImitateCycle::Press(int step) {
  if (!m_RangeLoaded) return;
  // The first press hands control to the user. The host is told only once, and from then on steps
  // 3, 7 and 10 stop instead of going on.
  if (!m_UserDriven) {
    m_UserDriven = true;
    m_Host.CtrlBttnClicked();
  }
  StopPhase();
  m_Step = step;
  Restart(1);
}

void CImitateCycle::PressPlayRaw() { Press(1); }

void CImitateCycle::PressRecord() {
  if (!m_RangeLoaded) return;
  // Press only schedules the tick, so the reset below completes before step 4 runs. Its counter of
  // 0 makes step 4 show "Preparing".
  Press(4);
  m_Counter = 0;
  m_HasRecording = false;
  m_Host.BarReset();
  m_Host.RecClear();
  m_Host.EnablePlayRec(false);
}

void CImitateCycle::PressPlayRec() {
  // Without a finished recording the button does nothing.
  if (m_HasRecording) Press(8);
}

bool CImitateCycle::EndHeard(bool heard) {
  if (heard) return true;
  // At most kMaxEndWaitMs / kEndPollMs = 100 polls are made before the stop is forced.
  if (m_EndWaitMs >= kMaxEndWaitMs) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Warn, NmDbg::kCat_Player, 0, "NmPlaySound::CImitateCycle::EndHeard",
                            "step %d: the player was not heard to its end %d ms after its time\n", m_Step,
                            m_EndWaitMs);
    return true;
  }
  m_EndWaitMs += kEndPollMs;
  Restart(kEndPollMs);
  return false;
}

void CImitateCycle::RecFailed(const QString& text) {
  m_Host.RecStop();
  m_Host.BarReset();
  m_HasRecording = false;
  m_Host.EnablePlayRec(false);
  m_Step = 0;
  // The frame stops its own progression first (which says "Stopped"); the reason stays.
  if (!m_UserDriven) m_Host.PlayFailed();
  m_Host.SetStateText(text);
}

void CImitateCycle::Tick() {
  // The timer is stopped first, so a step that schedules nothing leaves the cycle waiting for a
  // button.
  m_Timer.Stop();
  switch (m_Step) {
    case 1:
      if (m_Partial)
        m_Host.SetStateText(Text(QT_TRANSLATE_NOOP("NmPlaySound::TPlaySoundImitateV2",
                                                   "Playing the first %1 ms: the rest of this dialogue's "
                                                   "sound cannot be read from the audio file."))
                                .arg(m_LoadedMs));
      else
        m_Host.SetStateText(Text(QT_TRANSLATE_NOOP("NmPlaySound::TPlaySoundImitateV2", "Playing")));
      m_Host.RawPlay();
      m_Step = 2;
      m_EndWaitMs = 0;
      // After the range's nominal length, step 2 adds 10 ms, and step 3 then polls until the
      // player is heard to m_LoadedMs.
      Restart(m_EndMs - m_BeginMs);
      break;
    case 2:
      m_Step = 3;
      Restart(10);
      break;
    case 3:
      if (!EndHeard(m_Host.RawHeardTo(m_LoadedMs))) break;
      m_Host.RawStop();
      m_Counter = 0;
      m_Host.BarReset();
      if (!m_UserDriven) {
        m_Step = 4;
        Restart(500);
      }
      break;
    case 4:
      // A negative counter only adds a 200 ms pause; the count then starts from 0.
      if (m_Counter < 0) {
        m_Counter = 0;
        Restart(200);
        break;
      }
      if (m_Counter == 0)
        m_Host.SetStateText(Text(QT_TRANSLATE_NOOP("NmPlaySound::TPlaySoundImitateV2", "Preparing")));
      // kCells cells light 200 ms apart, and then the recorder starts.
      if (m_Counter < kCells) {
        m_Host.BarStepUp();
        ++m_Counter;
        Restart(200);
      } else {
        m_Step = 5;
        Restart(10);
      }
      break;
    case 5: {
      m_RecLengthMs = RecordLengthFor(m_EndMs - m_BeginMs);
      m_Host.RecReset(m_RecLengthMs);
      const int rc = m_Host.RecStart(m_RecLengthMs + kRecTailMs);
      if (rc != 0) {
        NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, "NmPlaySound::CImitateCycle::Tick",
                                "the recorder did not start: 0x%08X\n", rc);
        RecFailed(Text(QT_TRANSLATE_NOOP("NmPlaySound::TPlaySoundImitateV2",
                                         "The recorder cannot start: check that a microphone is "
                                         "connected and that recording is allowed.")));
        break;
      }
      m_Host.SetStateText(Text(QT_TRANSLATE_NOOP("NmPlaySound::TPlaySoundImitateV2", "Recording")));
      // If R ≥ 600, the first down-step comes at R − 600. For example, R = 1200 gives ticks at
      // 600…1600, a last tick at 1800, and a stop at 1892 = R + 692.
      const int w = m_RecLengthMs - 600;
      int firstWait;
      if (w >= 0) {
        m_Counter = 0;
        firstWait = w;
      } else {
        // A short R skips the cells that would fall before the start. For example, R = 300: w =
        // −300, so the counter is 2 and the first wait is 100; ticks come at 100, 300, 500, 700
        // and 900, and the stop at 992.
        m_Counter = (-w - 1) / 200 + 1;
        firstWait = 199 - ((-w - 1) % 200);
      }
      m_Step = 6;
      Restart(firstWait);
      break;
    }
    case 6:
      if (m_Counter <= kCells) {
        ++m_Counter;
        m_Host.BarStepDown();
        Restart(200);
      } else if (m_Counter == kCells + 1) {
        m_Counter = kCells + 2;
        Restart(kFinalRecWaitMs);
      } else {
        m_Host.RecStop();
        // An empty recording fails the step rather than enabling a playback of silence.
        if (m_Host.RecBytes() <= 0) {
          NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, "NmPlaySound::CImitateCycle::Tick",
                                  "the recorder delivered nothing in %d ms\n",
                                  m_RecLengthMs + kFinalRecWaitMs);
          RecFailed(Text(QT_TRANSLATE_NOOP("NmPlaySound::TPlaySoundImitateV2",
                                           "Nothing was recorded: check the microphone and the "
                                           "recording device (Rec Setting).")));
          break;
        }
        m_HasRecording = true;
        m_Host.EnablePlayRec(true);
        m_Step = 7;
        Restart(10);
      }
      break;
    case 7:
      if (!m_UserDriven) {
        m_Step = 8;
        Restart(500);
      }
      break;
    case 8:
      m_Host.SetStateText(Text(QT_TRANSLATE_NOOP("NmPlaySound::TPlaySoundImitateV2", "Play Recording")));
      // Only the first R + 100 ms of the R + 692 ms recorded are played.
      m_Host.RecPlay(m_RecLengthMs + kPlayBackTailMs);
      m_Step = 9;
      m_EndWaitMs = 0;
      // Step 9 adds the 100 ms tail, and step 10 then polls until the player is heard to its end.
      Restart(m_RecLengthMs);
      break;
    case 9:
      m_Step = 10;
      Restart(kPlayBackTailMs);
      break;
    case 10:
      if (!EndHeard(m_Host.RecHeardTo(m_RecLengthMs + kPlayBackTailMs))) break;
      m_Host.RecStopPlay();
      if (!m_UserDriven) {
        m_Step = 11;
        Restart(200);
      }
      break;
    case 11:
      m_Step = 0;
      m_Host.SetStateText(Text(QT_TRANSLATE_NOOP("NmPlaySound::TPlaySoundImitateV2", "Stopped")));
      // Passes are counted here, and RepeatTimes is read fresh on each pass.
      ++m_RepeatCount;
      if (m_RepeatCount < RepeatTimes()) {
        m_Step = 1;
        Restart(10);
      } else {
        m_Host.PlayEnded();
      }
      break;
    default:
      // An unknown step leaves the cycle idle.
      m_Step = 0;
      break;
  }
}

}  // namespace NmPlaySound
