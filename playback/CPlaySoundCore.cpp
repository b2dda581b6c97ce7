/*
 * Holds the file-player work shared by the player classes. Initialize makes the file player from
 * the factory once and keeps it across later calls. OpenFile and CloseFile wrap the library's file
 * calls and reset the range and state, and Terminate releases the player. m_Created and m_Opened
 * gate the calls: OpenFile needs Initialize, and CloseFile needs an open file. The helpers convert
 * ms into the seconds and frames that the library takes.
 */
#include "playback/CPlaySoundCore.h"

#include <QFile>
#include <algorithm>
#include <cstdint>

#include "foundation/dbglog/DbgLog.h"
#include "medialibs/include/AudioDllIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "playback/audiodll/AudioErrorBox.h"

namespace NmPlaySound {

using NmDll::NmAudioDll::CAudioDllWrapper;

namespace {

// Null while the sound library is not loaded; Initialize reports that and returns -1.
NmDll::NmAudioDll::IAudioFilePlayer* LibraryFilePlayer() {
  const NmDll::NmAudioDll::SAudioDllIntf* intf = CAudioDllWrapper::Intf();
  return intf ? intf->CreateFilePlayer() : nullptr;
}

}  // namespace

CPlaySoundCore::CPlaySoundCore(const char* className)
    : m_ClassName(className), m_Factory(&LibraryFilePlayer) {}

CPlaySoundCore::~CPlaySoundCore() { ReleasePlayer(); }

void CPlaySoundCore::SetFilePlayerFactory(FilePlayerFactory factory) {
  // The new factory is used only when Initialize next has to make a file player.
  m_Factory = factory ? std::move(factory) : FilePlayerFactory(&LibraryFilePlayer);
}

std::string CPlaySoundCore::FuncName(const char* operation) const {
  return std::string(m_ClassName) + "::" + operation;
}

// The library reports seconds, and the conversion truncates: 1.2345 s becomes 1234 ms.
int CPlaySoundCore::GetPosMs() const { return m_Player ? static_cast<int>(m_Player->GetPos() * 1000) : 0; }

int CPlaySoundCore::Initialize() {
  // An existing file player is reused, so a repeated Initialize only resets the flags.
  if (!m_Player) {
    m_Player = m_Factory();
    if (!m_Player) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, FuncName("Initialize").c_str(),
                              "the sound library is not loaded\n");
      return -1;
    }
    // A missing device was reported at start-up; OpenFile reports it again.
    const int rc = m_Player->Init();
    // A failed Init is logged only as a warning, and Initialize still returns 0.
    if (rc != 0)
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Warn, NmDbg::kCat_Player, 0, FuncName("Initialize").c_str(),
                              "Init: 0x%08X\n", rc);
  }
  m_Created = true;
  m_Opened = false;
  return 0;
}

int CPlaySoundCore::Terminate() {
  if (!m_Created) return -1;
  if (m_Opened) CloseFile();
  ReleasePlayer();
  return 0;
}

// The destructor also runs this, so the flags are cleared even when no player exists.
void CPlaySoundCore::ReleasePlayer() {
  if (m_Player) {
    m_Player->Uninit();
    m_Player->Release(1);
    m_Player = nullptr;
  }
  m_Created = false;
  m_Opened = false;
}

int CPlaySoundCore::SetVolume(int volume) {
  if (m_Player) m_Player->SetVolume(volume);
  return 0;
}

// -1 stands for "no file player".
int CPlaySoundCore::GetVolume() { return m_Player ? m_Player->GetVolume() : -1; }

int CPlaySoundCore::OpenFile(const QString& path) {
  if (!m_Created) return -1;
  if (m_Opened) CloseFile();
  // QFile::encodeName converts the path to the local 8-bit encoding for file names that the
  // library takes.
  const int rc = m_Player->OpenFile(QFile::encodeName(path).constData());
  if (rc != 0) {
    // On failure the earlier file is already closed and m_Opened stays false.
    ReportError(rc, path, "OpenFile");
    return -1;
  }
  // A newly opened file has no range in force.
  m_RangeSet = false;
  m_State = kPlayState_Stopped;
  m_Opened = true;
  return 0;
}

int CPlaySoundCore::CloseFile() {
  if (!m_Opened) return -1;
  if (m_State != kPlayState_Stopped) Stop();
  m_Player->CloseFile();
  m_State = kPlayState_Stopped;
  m_Opened = false;
  return 0;
}

void CPlaySoundCore::StoreRange(int beginMs, int endMs) {
  m_BeginMs = beginMs;
  m_EndMs = endMs;
  m_RangeSet = true;
}

void CPlaySoundCore::ArmEnd(int endMs) { m_Player->SetEndPos(endMs < 0 ? -1.0 : Seconds(endMs)); }

void CPlaySoundCore::ScheduleStep(int silenceMs, int beginMs, int endMs) {
  // Silence is counted in the file's frames: 500 ms at 44100 Hz gives 22050 frames. A negative
  // silence counts as 0, and the 64-bit product keeps rate × ms from overflowing.
  const int64_t frames = int64_t{m_Player->GetRate()} * std::max(silenceMs, 0) / 1000;
  m_Player->SetNextStep(static_cast<int>(frames), Seconds(beginMs), endMs < 0 ? -1.0 : Seconds(endMs));
}

void CPlaySoundCore::ReportError(int code, const QString& path, const char* operation) const {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, FuncName(operation).c_str(),
                          "sound library error 0x%08X: %s\n", code, qPrintable(path));
  // The error box is modal, so callers must not hold m_PlayLock here.
  NmDll::NmAudioDll::ShowAudioErrorBox(code, path);
}

}  // namespace NmPlaySound
