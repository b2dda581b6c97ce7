/*
 * Plays one range of the open file under one repeating check timer. Play starts or resumes the
 * file player as needed, seeks to the range's start, hands it the end with ArmEnd and starts the
 * timer. Each tick reports the position and emits sigPlayEnded once the end is reached (the player
 * is paused, so a later Play resumes it) or once the file player has stopped by itself (the player
 * is marked stopped). Pause, Resume and Stop act only on the file player, the timer and
 * m_RangeSet.
 */
#include "playback/TPlaySoundModifyNew.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmPlaySound {

namespace {
constexpr int kFirstCheckMs = 100;
constexpr int kCheckMs = 20;
}  // namespace

TPlaySoundModifyNew::TPlaySoundModifyNew(QObject* parent)
    : QObject(parent), CPlaySoundCore("NmPlaySound::TPlaySoundModifyNew"), m_TimerCheckDilgEnd(this) {
  m_TimerCheckDilgEnd.setObjectName("m_TimerCheckDilgEnd");
  m_TimerCheckDilgEnd.setInterval(kFirstCheckMs);
  connect(&m_TimerCheckDilgEnd, &QTimer::timeout, this, &TPlaySoundModifyNew::m_TimerCheckDilgEnd_timeout);
}

TPlaySoundModifyNew::~TPlaySoundModifyNew() { Terminate(); }

int TPlaySoundModifyNew::Play(int beginMs, int endMs) {
  if (!m_Opened) return -1;
  std::unique_lock<std::mutex> lock(m_PlayLock);
  if (m_State == kPlayState_Stopped) {
    m_Player->SetPos(Seconds(beginMs));
    const int rc = m_Player->Play();
    if (rc != 0) {
      // Unlocked first, so m_PlayLock is not held while the failure is reported.
      lock.unlock();
      ReportError(rc, QString(), "Play");
      return -1;
    }
    m_State = kPlayState_Playing;
  } else if (m_State == kPlayState_Paused) {
    m_Player->Resume();
    m_TimerCheckDilgEnd.start();
  }
  m_TimerCheckDilgEnd.stop();
  m_BeginMs = beginMs;
  m_EndMs = endMs;
  m_RangeSet = true;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Player, 1, "NmPlaySound::TPlaySoundModifyNew::Play",
                          "Seek To:    %d - %d  CurPos: %d \n", beginMs, endMs, GetPosMs());
  // Seeks even when the branch above has just started at beginMs: a player that is paused or
  // already playing is moved to the new range here.
  m_Player->SetPos(Seconds(beginMs));
  ArmEnd(endMs);
  m_State = kPlayState_Playing;
  // The first check comes 100 ms after the seek and later ones every 20 ms, so Play(1000, 3000) is
  // checked at 100 ms and then every 20 ms until the position reaches 3000.
  m_TimerCheckDilgEnd.setInterval(kFirstCheckMs);
  m_TimerCheckDilgEnd.start();
  return 0;
}

int TPlaySoundModifyNew::Stop() {
  if (!m_Opened) return -1;
  m_TimerCheckDilgEnd.stop();
  m_Player->Stop();
  ArmEnd(-1);
  m_RangeSet = false;
  m_State = kPlayState_Stopped;
  return 0;
}

int TPlaySoundModifyNew::Pause() {
  if (!m_Opened) return -1;
  if (m_State == kPlayState_Playing) {
    m_Player->Pause();
    m_TimerCheckDilgEnd.stop();
    m_State = kPlayState_Paused;
  }
  return 0;
}

int TPlaySoundModifyNew::Resume() {
  if (!m_Opened) return -1;
  if (m_State == kPlayState_Paused) {
    m_Player->Resume();
    m_TimerCheckDilgEnd.start();
    m_State = kPlayState_Playing;
  }
  return 0;
}

void TPlaySoundModifyNew::m_TimerCheckDilgEnd_timeout() {
  // Without a range the timer stops, but this tick still reports the position and checks the end.
  if (!m_RangeSet) m_TimerCheckDilgEnd.stop();
  m_TimerCheckDilgEnd.setInterval(kCheckMs);
  const int p = GetPosMs();
  emit sigPosChanged(p);
  if (m_EndMs == -1 || p < m_EndMs) {
    // Before the end while the file plays; a range past the file's end ends
    // where the file does.
    if (m_Player->GetState() == NmDll::NmAudioDll::kAudioStatePlaying) return;
    m_RangeSet = false;
    m_TimerCheckDilgEnd.stop();
    m_State = kPlayState_Stopped;
    emit sigPlayEnded();
  } else {
    // At or past the end the player is paused rather than stopped, so the next Play takes the
    // Paused branch and resumes.
    m_Player->Pause();
    m_TimerCheckDilgEnd.stop();
    m_State = kPlayState_Paused;
    m_RangeSet = false;
    emit sigPlayEnded();
  }
}

}  // namespace NmPlaySound
