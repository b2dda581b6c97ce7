/*
 * Decodes an audio file on a worker std::thread and runs the estimate on the object's own thread.
 * Start picks a provider, from the factory if one is set or else from the audio library, resets
 * the shared state and numbers the run. Run decodes 8- or 16-bit PCM into CSpeechEnergy, updating
 * the atomic progress. It then releases the provider and posts Finish through a queued call.
 * Finish ignores reports from stale or cancelled runs, joins the worker and emits sigDone. Cancel
 * and the destructor raise m_Stop and join.
 */
#include "modify/calc/COffsetEstimateJob.h"

#include <QFile>
#include <QMetaObject>
#include <cstring>

#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"

namespace NmPlayMtrlModi::NmDilg {

COffsetEstimateJob::COffsetEstimateJob(QObject* parent) : QObject(parent) {}

// Stop is raised before the join, so the read loop ends after its current Read.
COffsetEstimateJob::~COffsetEstimateJob() {
  m_Stop = true;
  if (m_Thread.joinable()) m_Thread.join();
}

// The increment drops a Finish already queued; m_Stop keeps Run from posting one at all.
void COffsetEstimateJob::Cancel() {
  m_Stop = true;
  if (m_Thread.joinable()) m_Thread.join();
  m_Running = false;
  ++m_Run;
}

// A null provider still starts a run; Run then decodes nothing and the result is kNoAudio. The
// join collects a worker that finished but was never joined.
bool COffsetEstimateJob::Start(const QString& audioPath, std::vector<SOffsetDilg> dilgs) {
  if (m_Running) return false;
  if (m_Thread.joinable()) m_Thread.join();
  NmDll::NmAudioDll::IAudioProvider* provider = nullptr;
  if (m_Factory) {
    provider = m_Factory();
  } else if (const auto* intf = NmDll::NmAudioDll::CAudioDllWrapper::Intf()) {
    provider = intf->CreateAudioProvider();
  }
  m_Running = true;
  m_Stop = false;
  m_Progress = 0;
  m_Result = COffsetEstimate::SResult();
  const int run = ++m_Run;
  m_Thread = std::thread([this, provider, audioPath, dilgs = std::move(dilgs), run]() mutable {
    Run(provider, audioPath, std::move(dilgs), run);
  });
  return true;
}

void COffsetEstimateJob::Run(NmDll::NmAudioDll::IAudioProvider* provider, QString path,
                             std::vector<SOffsetDilg> dilgs, int run) {
  bool decoded = false;
  std::vector<float> frames;
  int rate = 0, channels = 0, bits = 0;
  // Anything but Init and OpenFile returning 0, a non-negative GetWaveFmt, a positive rate and
  // channel count, and 8 or 16 bits leaves decoded false.
  if (provider && provider->Init() == 0 && provider->OpenFile(QFile::encodeName(path).constData()) == 0 &&
      provider->GetWaveFmt(&rate, &channels, &bits) >= 0 && rate > 0 && channels > 0 &&
      (bits == 16 || bits == 8)) {
    CSpeechEnergy energy(rate, channels);
    const int bytesPerSample = bits / 8;
    const int frameBytes = bytesPerSample * channels;
    const double duration = provider->GetDuration();
    // 8192 sample frames plus one spare frame, so the partial frame kept from the last read never
    // fills the buffer.
    std::vector<char> buffer(static_cast<size_t>(frameBytes) * 8192 + static_cast<size_t>(frameBytes));
    std::vector<int16_t> pcm;
    size_t have = 0;  // bytes at the buffer's front, a partial frame kept for the next read
    int64_t done = 0;
    while (!m_Stop) {
      const int n = provider->Read(buffer.data() + have, static_cast<int>(buffer.size() - have));
      if (n < 1) break;
      have += static_cast<size_t>(n);
      const size_t whole = have / static_cast<size_t>(frameBytes);
      pcm.resize(whole * static_cast<size_t>(channels));
      if (bytesPerSample == 2) {
        std::memcpy(pcm.data(), buffer.data(), pcm.size() * 2);
      } else {
        for (size_t i = 0; i < pcm.size(); ++i)
          pcm[i] = static_cast<int16_t>((static_cast<unsigned char>(buffer[i]) - 128) * 256);
      }
      energy.Add(pcm.data(), static_cast<int64_t>(whole));
      const size_t used = whole * static_cast<size_t>(frameBytes);
      // The bytes of an incomplete sample frame move to the front and are completed by the next
      // read.
      std::memmove(buffer.data(), buffer.data() + used, have - used);
      have -= used;
      done += static_cast<int64_t>(whole);
      // Sample frames done against duration × rate, capped at 100; an unknown duration leaves
      // progress unchanged.
      if (duration > 0) m_Progress = static_cast<int>(std::min(100.0, done * 100.0 / (duration * rate)));
    }
    // True only when the loop ended because Read returned less than 1.
    decoded = !m_Stop;
    frames = energy.FramesDb();
  }
  if (provider) {
    provider->CloseFile();
    provider->Uninit();
    provider->Release(1);
  }
  // A stopped run posts nothing, so Cancel and the destructor get no late sigDone.
  if (m_Stop) return;
  QMetaObject::invokeMethod(
      this,
      [this, run, decoded, frames = std::move(frames), dilgs = std::move(dilgs)] {
        Finish(run, decoded, frames, dilgs);
      },
      Qt::QueuedConnection);
}

void COffsetEstimateJob::Finish(int run, bool decoded, const std::vector<float>& frames,
                                const std::vector<SOffsetDilg>& dilgs) {
  // The check runs on the object's thread, after Cancel or a newer Start may have changed m_Run.
  if (run != m_Run || !m_Running) return;
  if (m_Thread.joinable()) m_Thread.join();
  m_Running = false;
  m_Progress = 100;
  // A failed decode, or audio too short for one frame, reports kNoAudio instead of an estimate.
  if (!decoded || frames.empty()) {
    emit sigDone(kNoAudio, 0);
    return;
  }
  m_Result = COffsetEstimate::Estimate(frames, dilgs);
  emit sigDone(m_Result.result, m_Result.shiftMs);
}

}  // namespace NmPlayMtrlModi::NmDilg
