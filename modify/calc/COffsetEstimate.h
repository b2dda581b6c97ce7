#pragma once
// Offset estimation: the one shift that moves a material's dialogue times
// onto the speech in its sound, for a material whose subtitles come from
// another cut of the film. The sound is reduced to the energy of 10 ms frames
// (CSpeechEnergy); frames well above the sound's quiet floor are taken as
// voice, short breaks between words bridged; every shift within the search
// range is scored by the correlation between "inside a dialogue" and "voice",
// counted over the dialogues' ranges moved by the shift. A shift is proposed
// only when its score is high and stands clearly above every other shift's;
// otherwise nothing is proposed and the reason is told.
// Threads: any; one object on one thread at a time.

#include <cstdint>
#include <vector>

namespace NmPlayMtrlModi::NmDilg {

// The energy of consecutive 10 ms frames of 16-bit interleaved PCM, in dB of
// full scale (mean square over all channels; -120 for digital silence). A
// partial last frame counts when it holds at least half a frame.
class CSpeechEnergy {
 public:
  static constexpr int kFrameMs = 10;
  CSpeechEnergy(int rate, int channels);
  void Add(const int16_t* pcm, int64_t frames);
  std::vector<float> FramesDb() const;

 private:
  int64_t FrameEnd(int64_t f) const;

  int m_Rate;
  int m_Channels;
  std::vector<float> m_Db;
  double m_Sum = 0;
  int m_Have = 0;     // sample frames in the frame being summed
  int64_t m_Pos = 0;  // sample frames added
  int64_t m_FrameEnd = 0;
};

struct SOffsetDilg {
  int beginMs;
  int endMs;
};

class COffsetEstimate {
 public:
  static constexpr int kFrameMs = CSpeechEnergy::kFrameMs;
  static constexpr int kMaxShiftMs = 30000;

  enum EResult {
    kFound = 0,
    kTooFewDilgs,  // fewer than kMinDilgs dialogues inside the sound
    kNoContrast,   // the sound has no quiet parts and loud parts to tell apart
    kWeakMatch,    // even the best shift matches voice poorly
    kAmbiguous     // another shift far from the best matches nearly as well
  };
  static constexpr int kMinDilgs = 5;

  struct SResult {
    int result = kTooFewDilgs;
    int shiftMs = 0;      // kFound: add it to every dialogue's times
    double score = 0;     // the best shift's correlation (-1 ... 1)
    double runnerUp = 0;  // the best correlation at least 1 s away from it
    double zScore = 0;    // the best correlation against all shifts' spread
  };

  // Voice (1) or not (0) for each frame of energies in dB.
  static std::vector<uint8_t> VoiceActivity(const std::vector<float>& framesDb, bool* contrast = nullptr);
  // The shift, searched within +-maxShiftMs, or the reason there is none.
  static SResult Estimate(const std::vector<float>& framesDb, const std::vector<SOffsetDilg>& dilgs,
                          int maxShiftMs = kMaxShiftMs);
};

}  // namespace NmPlayMtrlModi::NmDilg
