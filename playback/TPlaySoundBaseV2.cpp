/*
 * Holds the range operations shared by the players. Play, Seek and SetPos store the range and set
 * the repeat count to 0. Play and SetPos pass the end to ArmEnd, and Play and SetPos restart the
 * timer while playing. Seek stops the file player and only sets the position. Pause and Resume do
 * nothing here.
 */
#include "playback/TPlaySoundBaseV2.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmPlaySound {

namespace {
void Trace(const char* func, const char* fmt, int a, int b, int c) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Player, 1, func, fmt, a, b, c);
}
}  // namespace

TPlaySoundBaseV2::TPlaySoundBaseV2(QObject* parent)
    : QObject(parent), CPlaySoundCore("NmPlaySound::TPlaySoundBaseV2") {}

TPlaySoundBaseV2::~TPlaySoundBaseV2() = default;

int TPlaySoundBaseV2::Play(int beginMs, int endMs) {
  if (!m_Opened) return -1;
  int rc = 0;
  {
    // The lock covers only the file-player calls. The error box is shown after the lock is
    // released, because its modal event loop lets timers and other calls into the player run.
    std::lock_guard<std::mutex> guard(m_PlayLock);
    StopTimer();
    StoreRange(beginMs, endMs);
    m_RepeatCount = 0;
    Trace("NmPlaySound::TPlaySoundBaseV2::Play", "Play:   %d - %d  CurPos: %d \n", beginMs, endMs,
          CurPosMs());
    // A file player that ran out while playing starts its output again here.
    m_Player->SetPos(Seconds(beginMs));
    ArmEnd(EndToArm());
    // A stopped player starts playing; a paused or waiting one resumes; a playing one just goes on
    // from the new position. Only the Play call gives a result code.
    if (m_State == kPlayState_Stopped) {
      rc = m_Player->Play();
    } else if (m_State == kPlayState_Paused || m_State == kPlayState_Waiting) {
      m_Player->Resume();
    }
    // On failure the state is left as it was and the timer stays stopped.
    if (rc == 0) {
      m_State = kPlayState_Playing;
      StartTimer();
    }
  }
  if (rc != 0) {
    ReportError(rc, QString(), "Play");
    return -1;
  }
  return 0;
}

int TPlaySoundBaseV2::Seek(int beginMs, int endMs) {
  if (!m_Opened) return -1;
  std::lock_guard<std::mutex> guard(m_PlayLock);
  StopTimer();
  StoreRange(beginMs, endMs);
  Trace("NmPlaySound::TPlaySoundBaseV2::Seek", "Seek To:    %d - %d\tCurPos: %d \n", beginMs, endMs,
        CurPosMs());
  m_RepeatCount = 0;
  // Stop first: a position set while playing could sound for a device buffer.
  // The new position clears the end of the range played before.
  m_Player->Stop();
  m_Player->SetPos(Seconds(beginMs));
  m_State = kPlayState_Stopped;
  return 0;
}

int TPlaySoundBaseV2::SetPos(int beginMs, int endMs) {
  if (!m_Opened) return -1;
  // A stopped player ignores SetPos and answers 0 without storing the range.
  if (m_State == kPlayState_Stopped) return 0;
  StopTimer();
  StoreRange(beginMs, endMs);
  Trace("NmPlaySound::TPlaySoundBaseV2::SetPos", "Set Range:    %d - %d  CurPos: %d \n", beginMs, endMs,
        CurPosMs());
  m_RepeatCount = 0;
  ArmEnd(EndToArm());
  if (m_State == kPlayState_Waiting) {
    m_Player->Resume();
    m_State = kPlayState_Playing;
  }
  if (m_State == kPlayState_Playing) StartTimer();
  return 0;
}

int TPlaySoundBaseV2::Stop() {
  if (!m_Opened) return -1;
  StopTimer();
  m_Player->Stop();
  ArmEnd(-1);
  m_State = kPlayState_Stopped;
  return 0;
}

// The base class does nothing on pause and resume and answers 0; TPlaySoundAbsTime overrides both.
int TPlaySoundBaseV2::Pause() { return 0; }

int TPlaySoundBaseV2::Resume() { return 0; }

}  // namespace NmPlaySound
