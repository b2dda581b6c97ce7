/*
 * Holds one file player from the sound library: Create makes it once and runs its Init. Destroy
 * runs Uninit and Release and clears the pointer, and the destructor calls Destroy. Failures are
 * logged under the function name the caller passes in.
 */
#include "playback/CFilePlayerHost.h"

#include "medialibs/include/AudioDllIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "playback/audiodll/AudioErrorBox.h"
#include "shell/dbglog/DbgLog.h"

namespace NmPlaySound {

using NmDll::NmAudioDll::CAudioDllWrapper;

CFilePlayerHost::~CFilePlayerHost() { Destroy(); }

int CFilePlayerHost::Create(const char* func) {
  // A second Create returns 0 without running Init again.
  if (m_Player) return 0;
  const NmDll::NmAudioDll::SAudioDllIntf* intf = CAudioDllWrapper::Intf();
  if (!intf) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, func,
                            "the sound library is not loaded\n");
    return -1;
  }
  m_Player = intf->CreateFilePlayer();
  if (!m_Player) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, func, "cannot create the file player\n");
    return -1;
  }
  // A missing device was reported at start-up; OpenFile reports it again.
  const int rc = m_Player->Init();
  // A failed Init is only a warning: Create still returns 0 and keeps the player.
  if (rc != 0) NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Warn, NmDbg::kCat_Player, 0, func, "Init: 0x%08X\n", rc);
  return 0;
}

void CFilePlayerHost::Destroy() {
  if (!m_Player) return;
  m_Player->Uninit();
  m_Player->Release(1);
  // Clearing the pointer makes a later Destroy, or the destructor, do nothing.
  m_Player = nullptr;
}

// GetPos is in seconds and the result is truncated, so 1.2345 s gives 1234.
int CFilePlayerHost::PosMs() const { return m_Player ? static_cast<int>(m_Player->GetPos() * 1000) : 0; }

void CFilePlayerHost::ReportError(int code, const QString& path, const char* func) {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, func, "sound library error 0x%08X: %s\n",
                          code, qPrintable(path));
  NmDll::NmAudioDll::ShowAudioErrorBox(code, path);
}

}  // namespace NmPlaySound
