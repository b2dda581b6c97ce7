/*
 * Plays PCM that is held in memory. Open makes an audio out with the factory, initializes it and
 * creates a fresh store. Start opens the device for the stored format and launches the feeder
 * thread. Stop and Close undo these steps in reverse order. The feeder counts down a byte budget
 * taken from lengthMs and raises m_EndOfData after a short read or once the budget is spent. From
 * then on IsBusy follows the audio out's own playing flag.
 */
#include "playback/CMemPlayer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "foundation/dbglog/DbgLog.h"
#include "medialibs/include/AudioDllIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"

namespace NmPlaySound {

using NmDll::NmAudioDll::CAudioDllWrapper;

// An empty factory is replaced by one that asks the sound library for an audio out. It yields null
// while the library is not loaded, and Open turns that into -1.
CMemPlayer::CMemPlayer(AudioOutFactory factory) : m_Factory(std::move(factory)) {
  if (!m_Factory)
    m_Factory = []() -> NmDll::NmAudioDll::IAudioOut* {
      const auto* intf = CAudioDllWrapper::Intf();
      return intf ? intf->CreateAudioOut() : nullptr;
    };
}

CMemPlayer::~CMemPlayer() { Close(); }

int CMemPlayer::Open(int rate, int channels, int bits) {
  // Closing first releases any earlier audio out and store. It does nothing while already closed.
  Close();
  m_Out = m_Factory();
  if (!m_Out) return -1;
  const int rc = m_Out->Init();
  if (rc != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, "NmPlaySound::CMemPlayer::Open",
                            "no sound output: 0x%08X\n", rc);
    // The audio out is released and nulled, so the state stays closed and a later Close leaves it
    // alone.
    m_Out->Release(1);
    m_Out = nullptr;
    return rc;
  }
  m_Rate = rate;
  m_Channels = channels;
  m_Bits = bits;
  // Any data filled in before a reopen is lost, because a new empty store replaces the old one.
  m_Data = std::make_unique<NmDataBuf::CExpDataBufMem>(65536, 16);
  m_State = kState_Open;
  return 0;
}

int CMemPlayer::Start(int lengthMs) {
  if (m_State == kState_Closed) return -1;
  // A restart stops the feeder before the audio out so that nothing writes to a stopped output.
  // The device stays open, so it is not opened again.
  if (m_State == kState_Playing) {
    m_Thread.Stop();
    m_Out->Stop();
  } else if (const int rc = m_Out->Open(m_Rate, m_Channels, m_Bits, 100, 100); rc != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, "NmPlaySound::CMemPlayer::Start",
                            "the sound output refused %d Hz %d ch %d bits: 0x%08X\n", m_Rate, m_Channels,
                            m_Bits, rc);
    m_State = kState_Open;
    return rc;
  }
  m_Out->Start(0);
  m_Data->Rewind();
  // Integer division by 1000 before multiplying by the frame size keeps whole frames. For example,
  // 1500 ms at 44100 Hz, 2 channels and 16 bits gives 66150 frames × 4 = 264600 bytes. Bits are
  // rounded up to whole bytes, so 12 bits count as 2.
  m_BytesLeft = lengthMs < 0 ? -1 : int64_t{lengthMs} * m_Rate / 1000 * m_Channels * ((m_Bits + 7) / 8);
  // This is reset before the thread starts; otherwise the feeder would see the end left over from
  // the previous play.
  m_EndOfData = false;
  m_State = kState_Playing;
  // If the thread cannot start, the device is given back and the player falls back to open.
  if (m_Thread.Start(&CMemPlayer::FeederProc, this) != 0) {
    m_Out->Close();
    m_State = kState_Open;
    return -1;
  }
  return 0;
}

void CMemPlayer::FeederProc(void* user) { static_cast<CMemPlayer*>(user)->Feed(); }

void CMemPlayer::Feed() {
  while (!m_Thread.IsStopRequested()) {
    if (m_EndOfData || m_Out->GetFreeSize() < kChunkBytes) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    // Each read is capped by what is left of the budget. For example, 1000 bytes left gives want =
    // 1000, which reads short and ends the feed.
    const int want =
        m_BytesLeft < 0 ? kChunkBytes : static_cast<int>(std::min<int64_t>(kChunkBytes, m_BytesLeft));
    const int n = want > 0 ? static_cast<int>(m_Data->Read(m_Chunk, want)) : 0;
    if (n > 0) m_Out->Write(m_Chunk, n);
    if (m_BytesLeft >= 0) m_BytesLeft -= n;
    // After the end the loop keeps sleeping until Stop asks the thread to quit.
    if (n < kChunkBytes || m_BytesLeft == 0) m_EndOfData = true;
  }
}

int CMemPlayer::Stop() {
  // Stop does nothing and returns 0 when the player is not playing.
  if (m_State != kState_Playing) return 0;
  m_Thread.Stop();
  m_Out->Close();
  m_State = kState_Open;
  return 0;
}

bool CMemPlayer::IsBusy() {
  if (m_State != kState_Playing) return false;
  // While data is still being fed the player counts as busy, whatever the audio out reports.
  if (!m_EndOfData) return true;
  return m_Out->IsPlaying() != 0;
}

// Returns 0 while closed, when no audio out exists.
int CMemPlayer::GetPosMs() { return m_Out ? m_Out->GetPosMs() : 0; }

void CMemPlayer::ClearData() {
  if (m_Data) m_Data->Clear();
}

void CMemPlayer::Close() {
  if (m_State == kState_Closed) return;
  // Stop runs first, so the feeder has ended before the audio out is uninitialized and released.
  Stop();
  m_Out->Uninit();
  m_Out->Release(1);
  m_Out = nullptr;
  m_Data.reset();
  m_State = kState_Closed;
}

}  // namespace NmPlaySound
