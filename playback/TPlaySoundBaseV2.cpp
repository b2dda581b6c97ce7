#include "playback/TPlaySoundBaseV2.h"

#include <QFile>

#include "shell/dbglog/DbgLog.h"

namespace NmPlaySound {

namespace {
void Trace(const char* func, const char* fmt, int a, int b, int c) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Player, 1, func, fmt, a, b, c);
}
}  // namespace

TPlaySoundBaseV2::TPlaySoundBaseV2(QObject* parent) : QObject(parent) {}

TPlaySoundBaseV2::~TPlaySoundBaseV2() = default;

void TPlaySoundBaseV2::StoreRange(int beginMs, int endMs) {
  m_BeginMs = beginMs;
  m_EndMs = endMs;
  m_RangeSet = true;
}

int TPlaySoundBaseV2::Initialize() {
  if (m_Player.Create("NmPlaySound::TPlaySoundBaseV2::Initialize") != 0) return -1;
  m_Created = true;
  m_Opened = false;
  return 0;
}

int TPlaySoundBaseV2::Terminate() {
  if (!m_Created) return -1;
  if (m_Opened) CloseFile();
  m_Player.Destroy();
  m_Created = false;
  m_Opened = false;
  return 0;
}

int TPlaySoundBaseV2::SetVolume(int volume) {
  if (m_Player.Exists()) m_Player->SetVolume(volume);
  return 0;
}

int TPlaySoundBaseV2::GetVolume() { return m_Player.Exists() ? m_Player->GetVolume() : -1; }

int TPlaySoundBaseV2::OpenFile(const QString& path) {
  if (!m_Created) return -1;
  if (m_Opened) CloseFile();
  const int rc = m_Player->OpenFile(QFile::encodeName(path).constData());
  if (rc != 0) {
    CFilePlayerHost::ReportError(rc, path, "NmPlaySound::TPlaySoundBaseV2::OpenFile");
    return -1;
  }
  m_Path = path;
  m_RangeSet = false;
  m_State = kPlayState_Stopped;
  m_Opened = true;
  return 0;
}

int TPlaySoundBaseV2::CloseFile() {
  if (!m_Opened) return -1;
  if (m_State != kPlayState_Stopped) Stop();
  m_Player->CloseFile();
  m_State = kPlayState_Stopped;
  m_Opened = false;
  return 0;
}

int TPlaySoundBaseV2::Play(int beginMs, int endMs) {
  if (!m_Opened) return -1;
  std::lock_guard<std::mutex> guard(m_PlayLock);
  StopTimer();
  StoreRange(beginMs, endMs);
  m_RepeatCount = 0;
  Trace("NmPlaySound::TPlaySoundBaseV2::Play", "Play:   %d - %d  CurPos: %d \n", beginMs, endMs, CurPosMs());
  m_Player->SetPos(CFilePlayerHost::Seconds(beginMs));
  if (m_State == kPlayState_Stopped) {
    const int rc = m_Player->Play();
    if (rc != 0) {
      CFilePlayerHost::ReportError(rc, QString(), "NmPlaySound::TPlaySoundBaseV2::Play");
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
  m_Player->SetPos(CFilePlayerHost::Seconds(beginMs));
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
