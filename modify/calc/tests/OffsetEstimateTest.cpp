// Offset estimation on generated speech whose dialogue times were shifted, and
// on music-like sound that holds no speech.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "modify/calc/COffsetEstimate.h"

using NmPlayMtrlModi::NmDilg::COffsetEstimate;
using NmPlayMtrlModi::NmDilg::CSpeechEnergy;
using NmPlayMtrlModi::NmDilg::SOffsetDilg;

namespace {

constexpr int kRate = 22050;

// The samples of a 16-bit mono WAV file; empty when it cannot be read.
std::vector<int16_t> ReadWav(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  int pos = 12;
  while (pos + 8 <= all.size()) {
    uint32_t size = 0;
    std::memcpy(&size, all.constData() + pos + 4, 4);
    if (all.mid(pos, 4) == "data") {
      std::vector<int16_t> out(std::min<size_t>(size, all.size() - pos - 8) / 2);
      std::memcpy(out.data(), all.constData() + pos + 8, out.size() * 2);
      return out;
    }
    pos += 8 + static_cast<int>(size) + (size & 1);
  }
  return {};
}

struct SMaterial {
  std::vector<int16_t> pcm;
  std::vector<SOffsetDilg> dilgs;  // the voiced span of each sentence
};

// Sentences spoken one by one and laid end to end with uneven pauses over a
// faint noise floor; each dialogue is the span where its sentence is voiced.
const SMaterial& Speech() {
  static SMaterial m = [] {
    SMaterial out;
    const char* const sentences[] = {"The train leaves at seven.",
                                     "Where did you put my keys?",
                                     "I have never seen this place before.",
                                     "Please close the window.",
                                     "We should go home now.",
                                     "That is not what I meant.",
                                     "The weather is lovely today.",
                                     "Could you help me with this box?",
                                     "He said he would call.",
                                     "Let us meet tomorrow morning.",
                                     "I am sorry, I forgot.",
                                     "The museum opens at nine.",
                                     "Nobody knows the answer.",
                                     "Turn left after the bridge.",
                                     "She bought three apples.",
                                     "Thank you for coming."};
    QTemporaryDir dir;
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pause(350, 3100);
    std::normal_distribution<double> noise(0, 25);
    auto pad = [&](int ms) {
      for (int i = 0; i < kRate * ms / 1000; ++i) out.pcm.push_back(static_cast<int16_t>(noise(rng)));
    };
    pad(1300);
    int n = 0;
    for (const char* s : sentences) {
      // espeak-ng writes 16-bit mono WAV at 22050 Hz itself.
      const QString wav = dir.filePath(QStringLiteral("s%1.wav").arg(n++));
      QProcess p;
      p.start("espeak-ng", {"-w", wav, QString::fromLatin1(s)});
      if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return SMaterial();
      const std::vector<int16_t> clip = ReadWav(wav);
      if (clip.empty()) return SMaterial();
      size_t first = clip.size(), last = 0;
      for (size_t i = 0; i < clip.size(); ++i) {
        if (std::abs(clip[i]) > 600) {
          first = std::min(first, i);
          last = i;
        }
      }
      const int64_t base = static_cast<int64_t>(out.pcm.size());
      for (const int16_t x : clip)
        out.pcm.push_back(static_cast<int16_t>(std::clamp(x + noise(rng), -32768.0, 32767.0)));
      out.dilgs.push_back({static_cast<int>((base + static_cast<int64_t>(first)) * 1000 / kRate),
                           static_cast<int>((base + static_cast<int64_t>(last)) * 1000 / kRate)});
      pad(pause(rng));
    }
    return out;
  }();
  return m;
}

// Notes of a few harmonics with attacks and decays over a sustained chord,
// drum hits and noise: loud and quiet parts, but nothing that follows speech.
std::vector<int16_t> MusicLike(int ms) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> dur(120, 650);
  std::uniform_int_distribution<int> note(0, 11);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<int16_t> pcm;
  const int total = kRate * ms / 1000;
  double phase[3] = {0, 0, 0};
  while (static_cast<int>(pcm.size()) < total) {
    const int len = kRate * dur(rng) / 1000;
    const double f = 220.0 * std::pow(2.0, note(rng) / 12.0);
    const bool rest = note(rng) < 3;
    for (int i = 0; i < len; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double env = rest ? 0.05 : std::min(1.0, t / 0.01) * std::exp(-3.0 * t);
      double s = 0;
      for (int h = 0; h < 3; ++h) {
        phase[h] += 2 * M_PI * f * (h + 1) / kRate;
        s += std::sin(phase[h]) / (h + 1);
      }
      const double pad = 0.08 * std::sin(2 * M_PI * 110.0 * (pcm.size() + i) / kRate);
      const double drum = i < kRate / 40 ? 0.4 * u(rng) : 0;
      pcm.push_back(static_cast<int16_t>(
          std::clamp((0.35 * env * s + pad + drum + 0.01 * u(rng)) * 32767, -32768.0, 32767.0)));
    }
  }
  pcm.resize(static_cast<size_t>(total));
  return pcm;
}

std::vector<float> Energies(const std::vector<int16_t>& pcm, int channels = 1) {
  CSpeechEnergy e(kRate, channels);
  e.Add(pcm.data(), static_cast<int64_t>(pcm.size()) / channels);
  return e.FramesDb();
}

std::vector<SOffsetDilg> Shifted(std::vector<SOffsetDilg> dilgs, int ms) {
  for (SOffsetDilg& d : dilgs) d.beginMs += ms, d.endMs += ms;
  return dilgs;
}

TEST(OffsetEstimate, FindsTheShiftOfSpeech) {
  const SMaterial& m = Speech();
  ASSERT_FALSE(m.pcm.empty()) << "espeak-ng failed";
  const std::vector<float> energies = Energies(m.pcm);
  for (const int shift : {1700, -800, 0, 4230}) {
    SCOPED_TRACE(shift);
    const COffsetEstimate::SResult r = COffsetEstimate::Estimate(energies, Shifted(m.dilgs, shift));
    EXPECT_EQ(r.result, COffsetEstimate::kFound) << r.score << " " << r.runnerUp << " " << r.zScore;
    EXPECT_NEAR(r.shiftMs, -shift, 50);
  }
}

TEST(OffsetEstimate, ProposesNothingOnWeakEvidence) {
  const SMaterial& m = Speech();
  ASSERT_FALSE(m.pcm.empty());
  const int lengthMs = static_cast<int>(m.pcm.size() * 1000 / kRate);
  // The same dialogue times over music-like sound.
  const COffsetEstimate::SResult music = COffsetEstimate::Estimate(Energies(MusicLike(lengthMs)), m.dilgs);
  EXPECT_NE(music.result, COffsetEstimate::kFound)
      << music.score << " " << music.runnerUp << " " << music.zScore;
  EXPECT_EQ(music.shiftMs, 0);
  // Stereo music, dialogues shifted: nothing either.
  std::vector<int16_t> stereo;
  for (const int16_t x : MusicLike(lengthMs)) stereo.insert(stereo.end(), {x, static_cast<int16_t>(x / 2)});
  EXPECT_NE(COffsetEstimate::Estimate(Energies(stereo, 2), Shifted(m.dilgs, 1700)).result,
            COffsetEstimate::kFound);

  // Silence, a constant tone: nothing to tell voice by.
  std::vector<int16_t> tone(static_cast<size_t>(kRate) * lengthMs / 1000);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
  EXPECT_EQ(COffsetEstimate::Estimate(Energies(tone), m.dilgs).result, COffsetEstimate::kNoContrast);
  EXPECT_EQ(COffsetEstimate::Estimate(std::vector<float>(6000, -120.f), m.dilgs).result,
            COffsetEstimate::kNoContrast);
  // Too few dialogues, or dialogues outside the sound.
  const std::vector<SOffsetDilg> four(m.dilgs.begin(), m.dilgs.begin() + 4);
  EXPECT_EQ(COffsetEstimate::Estimate(Energies(m.pcm), four).result, COffsetEstimate::kTooFewDilgs);
  EXPECT_EQ(COffsetEstimate::Estimate(Energies(m.pcm), Shifted(m.dilgs, 10 * lengthMs)).result,
            COffsetEstimate::kTooFewDilgs);
  EXPECT_EQ(COffsetEstimate::Estimate({}, m.dilgs).result, COffsetEstimate::kTooFewDilgs);
}

TEST(OffsetEstimate, EnergyFrames) {
  // 25 ms of full-scale square wave at 22050 Hz: two whole 10 ms frames and a
  // half frame that counts; a stereo pair with one silent channel is 3 dB lower.
  std::vector<int16_t> square(kRate * 25 / 1000);
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 20) % 2 ? 32767 : -32767;
  const std::vector<float> mono = Energies(square);
  ASSERT_EQ(mono.size(), 3u);
  EXPECT_NEAR(mono[0], 0.0, 0.01);
  std::vector<int16_t> stereo;
  for (const int16_t x : square) stereo.insert(stereo.end(), {x, 0});
  EXPECT_NEAR(Energies(stereo, 2)[0], -3.01, 0.01);
  EXPECT_FLOAT_EQ(Energies(std::vector<int16_t>(441, 0))[0], -120.f);
  // 10 ms is not a whole number of samples at 22050 Hz: a minute is still
  // 6000 frames, so times do not drift over a long sound.
  EXPECT_EQ(Energies(std::vector<int16_t>(static_cast<size_t>(kRate) * 60)).size(), 6000u);
}

}  // namespace
