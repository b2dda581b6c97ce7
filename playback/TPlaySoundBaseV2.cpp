#include "playback/TPlaySoundBaseV2.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmPlaySound {

namespace {
void Trace(const char* func, const char* fmt, int a, int b, int c) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Player, 1, func, fmt, a, b, c);
}
}  // namespace

TPlaySoundBaseV2::TPlaySoundBaseV2(QObject* parent) : QObject(parent) {}

TPlaySoundBaseV2::~TPlaySoundBaseV2() = default;

int TPlaySoundBaseV2::Initialize() { return CoreInitialize("NmPlaySound::TPlaySoundBaseV2::Initialize"); }

int TPlaySoundBaseV2::Terminate() {
  if (!m_Created) return -1;
  if (m_Opened) CloseFile();
  CoreRelease();
  return 0;
}

int TPlaySoundBaseV2::SetVolume(int volume) { return CoreSetVolume(volume); }

int TPlaySoundBaseV2::GetVolume() { return CoreGetVolume(); }

int TPlaySoundBaseV2::OpenFile(const QString& path) {
  if (!m_Created) return -1;
  if (m_Opened) CloseFile();
  return CoreOpenFile(path, "NmPlaySound::TPlaySoundBaseV2::OpenFile");
}

int TPlaySoundBaseV2::CloseFile() {
  if (!m_Opened) return -1;
  if (m_State != kPlayState_Stopped) Stop();
  CoreCloseFile();
  return 0;
}

int TPlaySoundBaseV2::Play(int beginMs, int endMs) {
  if (!m_Opened) return -1;
  std::lock_guard<std::mutex> guard(m_PlayLock);
  StopTimer();
  StoreRange(beginMs, endMs);
  m_RepeatCount = 0;
  Trace("NmPlaySound::TPlaySoundBaseV2::Play", "Play:   %d - %d  CurPos: %d \n", beginMs, endMs, CurPosMs());
  m_Player->SetPos(Seconds(beginMs));
  if (m_State == kPlayState_Stopped) {
    const int rc = m_Player->Play();
    if (rc != 0) {
      ReportError(rc, QString(), "NmPlaySound::TPlaySoundBaseV2::Play");
      return -1;
    }
  } else if (m_State == kPlayState_Paused || m_State == kPlayState_Waiting) {
    m_Player->Resume();
  }
  m_State = kPlayState_Playing;
  StartTimer();
  return 0;
}

int TPlaySoundBaseV2::Seek(int beginMs, int endMs) {
  if (!m_Opened) return -1;
  std::lock_guard<std::mutex> guard(m_PlayLock);
  StopTimer();
  StoreRange(beginMs, endMs);
  Trace("NmPlaySound::TPlaySoundBaseV2::Seek", "Seek To:    %d - %d\tCurPos: %d \n", beginMs, endMs,
        CurPosMs());
  m_Player->SetPos(Seconds(beginMs));
  m_RepeatCount = 0;
  m_Player->Stop();
  m_State = kPlayState_Stopped;
  return 0;
}

int TPlaySoundBaseV2::SetPos(int beginMs, int endMs) {
  if (!m_Opened) return -1;
  if (m_State == kPlayState_Stopped) return 0;
  StopTimer();
  StoreRange(beginMs, endMs);
  Trace("NmPlaySound::TPlaySoundBaseV2::SetPos", "Set Range:    %d - %d  CurPos: %d \n", beginMs, endMs,
        CurPosMs());
  m_RepeatCount = 0;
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
  m_State = kPlayState_Stopped;
  return 0;
}

int TPlaySoundBaseV2::Pause() { return 0; }

int TPlaySoundBaseV2::Resume() { return 0; }

}  // namespace NmPlaySound
