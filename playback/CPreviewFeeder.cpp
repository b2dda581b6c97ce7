/*
 * Streams decoded audio for previews on a worker thread, taking it from a provider and writing it
 * to an audio out. Start reads the provider's format, opens and starts the output at the seek
 * position, and launches the worker. Stop joins the worker and stops the output. The atomic
 * mPlayState coordinates both sides: the worker runs while it is Playing, and compare-exchange
 * keeps a stop request and a natural end from overwriting each other.
 */
#include "playback/CPreviewFeeder.h"

#include <chrono>
#include <thread>

#include "foundation/thread/win32Thread.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/include/FfmpegConverterIntf.h"

namespace NmPlaySound {

namespace {
// The number of bytes read from the provider and written per step.
constexpr int kChunk = 2048;
}

CPreviewFeeder::CPreviewFeeder() = default;

CPreviewFeeder::~CPreviewFeeder() { Stop(); }

bool CPreviewFeeder::Start(NmDll::NmFFmpeg::IFFmpegAudioProvider* provider, NmDll::NmAudioDll::IAudioOut* out,
                           int posS) {
  Stop();
  // A missing provider or output returns false, leaving the feeder idle.
  if (!provider || !out) return false;
  int rate = 0, channels = 0, bits = 0;
  if (provider->GetOutputFormat(&rate, &channels, &bits) != 0 ||
      out->Open(rate, channels, bits, 200, 200) != 0)
    return false;
  mProvider = provider;
  mAudioOut = out;
  // The position is in seconds for the provider and in ms for the output's start.
  mProvider->Seek(posS);
  mAudioOut->Start(posS * 1000);
  mFailed = false;
  mPlayState = kPlay_Playing;
  mWorker = std::make_unique<NmThread::win32Thread>();
  // If the worker cannot start, it is dropped, the state returns to idle and the output is
  // stopped.
  if (!mWorker->Start(&CPreviewFeeder::FeedProc, this)) {
    mWorker.reset();
    mPlayState = kPlay_Idle;
    mAudioOut->Stop();
    return false;
  }
  return true;
}

void CPreviewFeeder::Stop() {
  if (!mWorker) return;
  int playing = kPlay_Playing;
  // Only Playing becomes StopRequested. A worker that has already ended leaves its Ended state
  // alone, and Wait then joins it.
  mPlayState.compare_exchange_strong(playing, kPlay_StopRequested);
  mWorker->Wait();
  mWorker.reset();
  mPlayState = kPlay_Ended;
  mAudioOut->Stop();
}

// Returns 0 when no worker is running.
int CPreviewFeeder::PosMs() const { return mWorker ? mAudioOut->GetPosMs() : 0; }

void CPreviewFeeder::FeedProc(void* self) { static_cast<CPreviewFeeder*>(self)->Feed(); }

void CPreviewFeeder::Feed() {
  char buffer[kChunk];
  while (mPlayState == kPlay_Playing) {
    // The output must have strictly more free space than one chunk before the next read.
    if (mAudioOut->GetFreeSize() <= kChunk) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    const int n = mProvider->Read(buffer, kChunk);
    // A negative read counts as a failure and skips the drain below. A read of 0 is the end of the
    // stream.
    if (n < 0) mFailed = true;
    if (n <= 0) break;
    mAudioOut->Write(buffer, n);
  }
  // Let what is queued be heard before the end is reported.
  while (mPlayState == kPlay_Playing && !mFailed && mAudioOut->IsPlaying())
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Ended replaces only Playing, so a stop request made meanwhile is kept.
  int playing = kPlay_Playing;
  mPlayState.compare_exchange_strong(playing, kPlay_Ended);
}

}  // namespace NmPlaySound
