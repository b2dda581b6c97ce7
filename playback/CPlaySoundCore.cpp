#include "playback/CPlaySoundCore.h"

#include <QFile>

#include "foundation/dbglog/DbgLog.h"
#include "medialibs/include/AudioDllIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "playback/audiodll/AudioErrorBox.h"

namespace NmPlaySound {

using NmDll::NmAudioDll::CAudioDllWrapper;

CPlaySoundCore::~CPlaySoundCore() { CoreRelease(); }

int CPlaySoundCore::GetPosMs() const { return m_Player ? static_cast<int>(m_Player->GetPos() * 1000) : 0; }

int CPlaySoundCore::CoreInitialize(const char* func) {
  if (!m_Player) {
    const NmDll::NmAudioDll::SAudioDllIntf* intf = CAudioDllWrapper::Intf();
    m_Player = intf ? intf->CreateFilePlayer() : nullptr;
    if (!m_Player) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, func,
                              "the sound library is not loaded\n");
      return -1;
    }
    // A missing device was reported at start-up; OpenFile reports it again.
    const int rc = m_Player->Init();
    if (rc != 0) NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Warn, NmDbg::kCat_Player, 0, func, "Init: 0x%08X\n", rc);
  }
  m_Created = true;
  m_Opened = false;
  return 0;
}

void CPlaySoundCore::CoreRelease() {
  if (m_Player) {
    m_Player->Uninit();
    m_Player->Release(1);
    m_Player = nullptr;
  }
  m_Created = false;
  m_Opened = false;
}

int CPlaySoundCore::CoreSetVolume(int volume) {
  if (m_Player) m_Player->SetVolume(volume);
  return 0;
}

int CPlaySoundCore::CoreGetVolume() const { return m_Player ? m_Player->GetVolume() : -1; }

int CPlaySoundCore::CoreOpenFile(const QString& path, const char* func) {
  const int rc = m_Player->OpenFile(QFile::encodeName(path).constData());
  if (rc != 0) {
    ReportError(rc, path, func);
    return -1;
  }
  m_RangeSet = false;
  m_State = kPlayState_Stopped;
  m_Opened = true;
  return 0;
}

void CPlaySoundCore::CoreCloseFile() {
  m_Player->CloseFile();
  m_State = kPlayState_Stopped;
  m_Opened = false;
}

void CPlaySoundCore::StoreRange(int beginMs, int endMs) {
  m_BeginMs = beginMs;
  m_EndMs = endMs;
  m_RangeSet = true;
}

void CPlaySoundCore::ReportError(int code, const QString& path, const char* func) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, func, "sound library error 0x%08X: %s\n",
                          code, qPrintable(path));
  NmDll::NmAudioDll::ShowAudioErrorBox(code, path);
}

}  // namespace NmPlaySound
