#pragma once
// Plays PCM from memory through the sound library's audio out. The caller fills
// the player's store (Data()); Start rewinds it and a feeder thread pushes it
// to the audio out in chunks of 1152 bytes while there is room; the feeder
// sleeps 10 ms when the queue is full or the store is read out.
// The audio out holds its sound device only from Start to Stop: several
// players (a dialogue's and a recording's) can then take turns on drivers that
// give out one output device at a time (plain ALSA hardware, SDL's disk and
// dummy drivers). A Start while playing keeps the device and starts over.
//
// States: 0 closed, 1 open, 2 playing. IsBusy: playing and either data is
// still being fed or the audio out still plays what was queued.
// Threads: Open, Start, Stop, IsBusy, GetPosMs and Close on the owner's thread
// (the event thread); the store may be appended to from any thread while the
// feeder reads it (it holds its own lock). Only the feeder writes to the audio
// out while playing.
// Ownership: the player owns its store, its thread and its audio out, made by
// the factory (by default the sound library's CreateAudioOut) on Open and
// released on Close; the destructor closes.

#include <atomic>
#include <functional>
#include <memory>

#include "foundation/thread/CWin32ThreadV2.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/ExpDataBufMem.h"

namespace NmPlaySound {

class CMemPlayer {
 public:
  using AudioOutFactory = std::function<NmDll::NmAudioDll::IAudioOut*()>;
  enum EState { kState_Closed = 0, kState_Open = 1, kState_Playing = 2 };
  static constexpr int kChunkBytes = 1152;

  explicit CMemPlayer(AudioOutFactory factory = AudioOutFactory());
  ~CMemPlayer();
  CMemPlayer(const CMemPlayer&) = delete;
  CMemPlayer& operator=(const CMemPlayer&) = delete;

  // A new empty store and an initialized audio out for this format. 0, or the
  // audio out's error code (the player stays closed), or -1 without a library.
  int Open(int rate, int channels, int bits);
  // Plays the store from its first byte (the device's queue: 100 + 100 ms); a
  // running playing starts over. lengthMs >= 0 plays only the first
  // trunc(lengthMs x rate / 1000) frames of it. 0, or the audio out's error code.
  int Start(int lengthMs = -1);
  // Stops playing and gives the device back.
  int Stop();
  bool IsBusy();
  // The position heard, in ms from the start of the store.
  int GetPosMs();
  // Empties the store.
  void ClearData();
  void Close();

  int GetState() const { return m_State; }
  // The store to fill; null while closed.
  NmDataBuf::CExpDataBufMem* Data() { return m_Data.get(); }

 private:
  static void FeederProc(void* user);
  void Feed();

  AudioOutFactory m_Factory;
  NmDll::NmAudioDll::IAudioOut* m_Out = nullptr;
  std::unique_ptr<NmDataBuf::CExpDataBufMem> m_Data;
  NmThread::CWin32ThreadV2 m_Thread;
  char m_Chunk[kChunkBytes];
  int m_Rate = 0, m_Channels = 0, m_Bits = 0;
  int m_State = kState_Closed;
  std::atomic<bool> m_EndOfData{false};
  int64_t m_BytesLeft = -1;  // of the playing's length; -1: the whole store
};

}  // namespace NmPlaySound
