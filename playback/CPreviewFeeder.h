#pragma once
// The audio preview's feeder: decoded sound of a media file played through the
// sound library's audio out from a start position. A worker thread reads 2048
// bytes of decoded sound whenever the audio out has more than 2048 bytes of room
// (otherwise it sleeps 10 ms) and writes them; a read of 0 ends the preview once
// what is queued has been heard, a negative read ends it at once and marks it
// failed.
//
// Threads: Start, Stop and the queries run on the event thread; the worker only
// reads the decoder and writes the audio out. The play state (kPlay_*) is
// written by the event thread and read by the worker before every read; the
// worker sets kPlay_Ended itself when the sound ends or fails, and the failure
// is read by the event thread after it. Stop waits for the worker.
// Ownership: the decoder and the audio out belong to the caller and must
// outlive the preview (Stop it first; the destructor stops it too).

#include <atomic>
#include <memory>

namespace NmDll {
namespace NmFFmpeg {
class IFFmpegAudioProvider;
}
namespace NmAudioDll {
class IAudioOut;
}
}  // namespace NmDll
namespace NmThread {
class win32Thread;
}

namespace NmPlaySound {

class CPreviewFeeder {
 public:
  enum EPlayState { kPlay_Idle = 0, kPlay_Playing, kPlay_StopRequested, kPlay_Ended };

  CPreviewFeeder();
  ~CPreviewFeeder();
  CPreviewFeeder(const CPreviewFeeder&) = delete;
  CPreviewFeeder& operator=(const CPreviewFeeder&) = delete;

  // Opens the audio out with the decoder's output format (buffers 200, 200),
  // seeks the decoder to posS seconds, starts the audio out there and starts
  // the worker. False (nothing left running) when the format, the audio out or
  // the thread fails. A preview under way is stopped first.
  bool Start(NmDll::NmFFmpeg::IFFmpegAudioProvider* provider, NmDll::NmAudioDll::IAudioOut* out, int posS);
  // Ends the worker (asking it to stop when it still plays), waits for it and
  // stops the audio out; the state becomes kPlay_Ended. Nothing when idle.
  void Stop();

  // A worker exists (started and not yet stopped), whether it still plays or
  // has ended by itself.
  bool IsActive() const { return mWorker != nullptr; }
  bool HasEnded() const { return mPlayState.load() == kPlay_Ended; }
  int PlayState() const { return mPlayState.load(); }
  // The last preview ended on a failed read.
  bool Failed() const { return mFailed.load(); }
  // The audio out's position (ms); 0 when idle.
  int PosMs() const;

 private:
  static void FeedProc(void* self);
  void Feed();

  NmDll::NmFFmpeg::IFFmpegAudioProvider* mProvider = nullptr;
  NmDll::NmAudioDll::IAudioOut* mAudioOut = nullptr;
  std::unique_ptr<NmThread::win32Thread> mWorker;
  std::atomic<int> mPlayState{kPlay_Idle};
  std::atomic<bool> mFailed{false};
};

}  // namespace NmPlaySound
