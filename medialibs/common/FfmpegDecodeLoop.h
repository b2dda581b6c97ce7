#pragma once
// The read/send/receive loop of one audio stream through FFmpeg, shared by the
// libraries that decode with it: the stream's packets are read from the
// demuxer and sent to its decoder, and the decoded frames come back one at a
// time. Its owner keeps the contexts and does seeks and flushes itself.
//
// Damaged data is skipped, logged and decoding goes on; one bad packet never
// ends the file (the decision is explained in Next).
// Threads: one at a time, the owner's.

#include <functional>
#include <string>
#include <utility>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace NmLibFfmpeg {

class CDecodeLoop {
 public:
  // Receives the loop's messages (a level and a text ending in "\n").
  using LogFn = std::function<void(int level, const std::string& text)>;

  explicit CDecodeLoop(LogFn log) : m_Log(std::move(log)) {}

  // Decodes the next frame of stream `stream` into frame: 1 with a frame that
  // carries samples, 0 at the end of the stream, or a negative AVERROR code
  // when decoding cannot go on (memory ran out).
  int Next(AVFormatContext* fmt, AVCodecContext* dec, int stream, AVPacket* packet, AVFrame* frame);
  // After a seek or a flush of the decoder: reading goes on from the demuxer.
  void Restart();
  // Damaged packets skipped since the last Restart.
  int Damaged() const { return m_Damaged; }

  // Damaged packets logged one by one after each Restart; further ones are counted only.
  static constexpr int kLoggedDamage = 20;

 private:
  void Damage(const std::string& what, int error);

  LogFn m_Log;
  bool m_Flushing = false;
  int m_Damaged = 0;
  long long m_FailedReadAt = -1;  // the byte position of the last failed read
};

}  // namespace NmLibFfmpeg
