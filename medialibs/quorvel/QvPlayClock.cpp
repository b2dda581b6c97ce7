/*
 * Keeps up to 64 recent delivered chunks, each with its start in the device stream and in the
 * source, and maps an estimate of the stream frame heard now back through them. OnDelivered
 * appends a chunk and advances m_Stream; Reset starts a new epoch at the current stream frame;
 * HeardPos and UnheardAudioFrames both start from HeardStreamFrame. SetFormat has to come first,
 * since the rate and latency drive the estimate.
 */
#include "medialibs/quorvel/QvPlayClock.h"

#include <algorithm>

namespace NmQuorvel {

namespace {
constexpr size_t kMaxChunks = 64;
}

void CPlayClock::SetFormat(int rate, int latencyFrames) {
  m_Rate = rate;
  m_Latency = latencyFrames;
  // Unlike Reset, SetFormat also restarts the stream count.
  m_Stream = 0;
  Reset(0);
}

void CPlayClock::Reset(int64_t srcPos, int step) {
  m_EpochStart = m_Stream;
  m_Base = srcPos;
  m_LastAnswer = srcPos;
  m_AnswerStep = step;
  m_Chunks.clear();
}

void CPlayClock::OnDelivered(int64_t srcPos, int audioFrames, int totalFrames, int step) {
  m_Chunks.push_back(SChunk{m_Stream, srcPos, audioFrames, totalFrames, step});
  if (m_Chunks.size() > kMaxChunks) m_Chunks.pop_front();
  m_Stream += totalFrames;
  m_LastCallback = std::chrono::steady_clock::now();
}

int64_t CPlayClock::HeardStreamFrame() const {
  // With no chunk since Reset this answers one frame before the epoch, so HeardPos keeps its last
  // answer.
  if (m_Chunks.empty()) return m_EpochStart - 1;
  const auto since = std::chrono::steady_clock::now() - m_LastCallback;
  const int64_t elapsed =
      std::chrono::duration_cast<std::chrono::microseconds>(since).count() * m_Rate / 1000000;
  // Example: 48000 Hz and 10 ms since the callback add 480 frames; with m_Stream 10000 and a
  // latency of 1024 the answer is min(9456, 10000) = 9456.
  return std::min(m_Stream - m_Latency + elapsed, m_Stream);
}

int64_t CPlayClock::HeardPos() {
  const int64_t h = HeardStreamFrame();
  if (h < m_EpochStart || m_Chunks.empty()) return m_LastAnswer;
  int64_t pos = m_Base;
  int step = m_AnswerStep;
  for (auto it = m_Chunks.rbegin(); it != m_Chunks.rend(); ++it) {
    if (h >= it->streamStart) {
      // Silence after a chunk's audio holds the position at that chunk's end. Example: srcStart
      // 1000, audio 300 and 400 frames into the chunk give 1300.
      pos = it->srcStart + std::min<int64_t>(h - it->streamStart, it->audio);
      step = it->step;
      break;
    }
  }
  if (step > m_AnswerStep) {
    // A new range of the schedule is heard: the position follows it back.
    m_AnswerStep = step;
    m_LastAnswer = pos;
  } else {
    m_LastAnswer = std::max(m_LastAnswer, pos);
  }
  return m_LastAnswer;
}

int64_t CPlayClock::UnheardAudioFrames() {
  const int64_t h = HeardStreamFrame();
  int64_t unheard = 0;
  for (const SChunk& c : m_Chunks) {
    // Only the heard part of each chunk's audio counts, clamped to between 0 and its audio frames.
    const int64_t heardInChunk = std::clamp<int64_t>(h - c.streamStart, 0, c.audio);
    unheard += c.audio - heardInChunk;
  }
  return unheard;
}

}  // namespace NmQuorvel
