#pragma once
// Offset estimation of a material in the background: a worker thread decodes
// the audio file into the energies of 10 ms frames (COffsetEstimate); the
// estimate itself is made on the event thread when the decoding is done and
// reported by sigDone.
// Threads: the object lives on the event thread; only its worker decodes.
// Deleting it stops the worker and waits for it. Ownership: the job owns the
// provider its factory makes and releases it.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "modify/calc/COffsetEstimate.h"

namespace NmDll::NmAudioDll {
class IAudioProvider;
}

namespace NmPlayMtrlModi::NmDilg {

class COffsetEstimateJob : public QObject {
  Q_OBJECT
 public:
  using ProviderFactory = std::function<NmDll::NmAudioDll::IAudioProvider*()>;
  // sigDone's result besides COffsetEstimate::EResult.
  static constexpr int kNoAudio = -1;

  explicit COffsetEstimateJob(QObject* parent = nullptr);
  ~COffsetEstimateJob() override;

  // Where the decoder comes from; empty: the sound library's.
  void SetProviderFactory(ProviderFactory factory) { m_Factory = std::move(factory); }
  // Starts on audioPath with the dialogues' times; false while one runs.
  bool Start(const QString& audioPath, std::vector<SOffsetDilg> dilgs);
  bool IsRunning() const { return m_Running; }
  // Stops a running estimate and waits for its worker; it reports nothing.
  void Cancel();
  // The share of the audio decoded so far, 0 ... 100.
  int Progress() const { return m_Progress; }
  const COffsetEstimate::SResult& Result() const { return m_Result; }

 signals:
  // result: COffsetEstimate::EResult or kNoAudio; shiftMs for kFound.
  void sigDone(int result, int shiftMs);

 private:
  void Run(NmDll::NmAudioDll::IAudioProvider* provider, QString path, std::vector<SOffsetDilg> dilgs,
           int run);
  void Finish(int run, bool decoded, const std::vector<float>& frames, const std::vector<SOffsetDilg>& dilgs);

  ProviderFactory m_Factory;
  std::thread m_Thread;
  std::atomic<bool> m_Stop{false};
  std::atomic<int> m_Progress{0};
  bool m_Running = false;
  int m_Run = 0;  // counts the starts: a late report of a cancelled run is dropped
  COffsetEstimate::SResult m_Result;
};

}  // namespace NmPlayMtrlModi::NmDilg
