// "Estimate offset" in the batch shift box: the sound decoded in the
// background from an in-memory decoder, the proposal taken as one undoable
// batch shift, and nothing proposed for sound without speech.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"
#include "modify/FModiGroupDilgTime.h"
#include "modify/calc/COffsetEstimate.h"
#include "modify/tests/ModiFixture.h"
#include "tests/support/TestSupport.h"

using NmModiTest::CMtrl;
using NmPlayMtrlModi::NmDilg::COffsetEstimate;
using NmPlayMtrlModi::NmDilg::COffsetEstimateJob;
using NmPlayMtrlModi::NmDilg::FModiGroupDilgTime;

namespace {

constexpr int kRate = 16000;

// 16-bit interleaved PCM in memory, read in odd-sized pieces.
class CMemProvider : public NmDll::NmAudioDll::IAudioProvider {
 public:
  CMemProvider(std::vector<int16_t> pcm, int channels) : m_Channels(channels) {
    m_Bytes.resize(pcm.size() * 2);
    std::memcpy(m_Bytes.data(), pcm.data(), m_Bytes.size());
  }
  int openError = 0;
  int released = 0;
  int Init() override { return 0; }
  void Uninit() override {}
  int OpenFile(const char*) override { return openError; }
  void CloseFile() override {}
  int SetPos(double) override { return 0; }
  double GetPos() override { return 0; }
  int Read(char* buffer, int maxBytes) override {
    const size_t n = std::min<size_t>({static_cast<size_t>(maxBytes), m_Bytes.size() - m_Pos, 3333});
    std::memcpy(buffer, m_Bytes.data() + m_Pos, n);
    m_Pos += n;
    return static_cast<int>(n);
  }
  double GetDuration() override { return double(m_Bytes.size()) / (2.0 * m_Channels * kRate); }
  int GetWaveFmt(int* rate, int* channels, int* bits) override {
    *rate = kRate;
    *channels = m_Channels;
    *bits = 16;
    return 0;
  }
  int Release(int) override { return ++released; }

 private:
  std::vector<char> m_Bytes;
  size_t m_Pos = 0;
  int m_Channels;
};

// Stereo sound of noisy "speech" bursts where the dialogues are, moved by
// soundShiftMs, over a faint floor; or, with speech false, a steady hum.
std::vector<int16_t> Sound(CMtrl& m, int soundShiftMs, bool speech) {
  std::mt19937 rng(3);
  std::normal_distribution<double> noise(0, 1);
  const size_t frames = static_cast<size_t>(m.fixed().GetAudioDurMs()) * kRate / 1000;
  std::vector<int16_t> pcm(frames * 2);
  std::vector<uint8_t> voiced(frames, 0);
  for (int i = 0; speech && i < m.fixed().GetDilgCount(); ++i) {
    const int64_t b = static_cast<int64_t>(m.Dilg(i).first + soundShiftMs) * kRate / 1000;
    const int64_t e = static_cast<int64_t>(m.Dilg(i).second + soundShiftMs) * kRate / 1000;
    for (int64_t f = std::max<int64_t>(b, 0); f < std::min<int64_t>(e, frames); ++f) voiced[f] = 1;
  }
  for (size_t f = 0; f < frames; ++f) {
    const double level = speech ? (voiced[f] ? 6000 : 40) : 3000 * (1 + 0.1 * std::sin(f * 0.0007));
    const int16_t s = static_cast<int16_t>(std::clamp(level * noise(rng), -32768.0, 32767.0));
    pcm[2 * f] = s;
    pcm[2 * f + 1] = static_cast<int16_t>(s / 3);
  }
  return pcm;
}

class ModiEstimate : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m.ok);
    // Uneven dialogues, so that no other shift fits as well.
    for (int i = 0; i < m.fixed().GetDilgCount(); ++i) {
      const int b = 1200 + 900 * i + (i * i * 137) % 400;
      m.modify().setDilgBeginMs(i, b);
      m.modify().setDilgEndMs(i, b + 250 + (i * 211) % 400);
    }
    m.modify().ClearUndoRedoList();
    group.SetMtrl(m.mtrl.get());
    group.OpenMtrl();
    group.SetAskFunc([this](QWidget*, const QString& text) {
      asked.push_back(text);
      return answer;
    });
    group.SetTellFunc([this](QWidget*, const QString& text) { told.push_back(text); });
  }
  // Clicks "Estimate offset" over the sound and waits for the answer.
  bool Estimate(std::vector<int16_t> pcm) {
    group.EstimateJob()->SetProviderFactory([this, pcm] {
      provider = std::make_unique<CMemProvider>(pcm, 2);
      return provider.get();
    });
    group.EstimateButton()->click();
    if (group.EstimateButton()->isEnabled()) return false;
    return NmTest::WaitFor([this] { return group.EstimateButton()->isEnabled(); }, 60000);
  }

  CMtrl m{30, 1};  // audio 31000 ms; the dialogues are set above
  FModiGroupDilgTime group;
  std::unique_ptr<CMemProvider> provider;
  std::vector<QString> asked, told;
  bool answer = true;
};

TEST_F(ModiEstimate, ProposesTheShiftAndAppliesItAsOneStep) {
  const std::pair<int, int> first = m.Dilg(0), last = m.Dilg(29);
  ASSERT_TRUE(Estimate(Sound(m, -800, true)));
  EXPECT_TRUE(told.empty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "The dialogues lie -800 ms off the speech in the sound.\nShift all dialogues by -800 ms?");
  EXPECT_EQ(m.Dilg(0).first, first.first - 800);
  EXPECT_EQ(m.Dilg(29).second, last.second - 800);
  EXPECT_EQ(group.From()->value(), 0);
  EXPECT_EQ(group.To()->value(), 29);
  EXPECT_EQ(provider->released, 1);
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Dilg(0), first);
  EXPECT_EQ(m.Dilg(29), last);

  // Declined: nothing changes.
  answer = false;
  ASSERT_TRUE(Estimate(Sound(m, 1700, true)));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[1].startsWith("The dialogues lie +1700 ms off"));
  EXPECT_EQ(m.Dilg(0), first);
}

TEST_F(ModiEstimate, ProposesNothingWithoutSpeech) {
  const std::pair<int, int> first = m.Dilg(0);
  ASSERT_TRUE(Estimate(Sound(m, 0, false)));
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].startsWith("No offset is proposed: ")) << told[0].toStdString();
  EXPECT_EQ(m.Dilg(0), first);

  // A sound file that cannot be read.
  group.EstimateJob()->SetProviderFactory([this] {
    provider = std::make_unique<CMemProvider>(std::vector<int16_t>(), 2);
    provider->openError = 0x20000003;
    return provider.get();
  });
  group.EstimateButton()->click();
  ASSERT_TRUE(NmTest::WaitFor([this] { return group.EstimateButton()->isEnabled(); }, 60000));
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1], FModiGroupDilgTime::ResultText(COffsetEstimateJob::kNoAudio, 0));
}

// Closing the material drops a running estimate: nothing is proposed for a
// material that is no longer open.
TEST_F(ModiEstimate, ClosingDropsARunningEstimate) {
  const std::vector<int16_t> pcm = Sound(m, -800, true);
  group.EstimateJob()->SetProviderFactory([this, pcm] {
    provider = std::make_unique<CMemProvider>(pcm, 2);
    return provider.get();
  });
  group.EstimateButton()->click();
  EXPECT_FALSE(group.EstimateButton()->isEnabled());
  EXPECT_TRUE(group.EstimateButton()->text().startsWith("Estimating... "));
  group.CloseMtrl();  // waits for the worker: a report it made is queued by now
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(group.EstimateButton()->isEnabled());
  EXPECT_EQ(group.EstimateButton()->text(), "Estimate offset");
  // Closed once the sound is read, the report is already on its way: dropped too.
  group.OpenMtrl();
  group.EstimateButton()->click();
  ASSERT_TRUE(NmTest::WaitFor([this] { return group.EstimateJob()->Progress() >= 100; }, 60000));
  group.CloseMtrl();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(told.empty());
  // A new estimate after reopening runs as usual.
  group.OpenMtrl();
  group.EstimateButton()->click();
  ASSERT_TRUE(NmTest::WaitFor([this] { return group.EstimateButton()->isEnabled(); }, 60000));
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
