/*
 * Plays a decoded audio file through an SDL output device. The device callback Fill pulls frames
 * from the decoder into a scratch buffer, stops reading at the end frame in force, fades the
 * frames just before it, applies the volume and copies the result into the device stream. It also
 * reports every chunk, sound or silence, to the play clock together with the step it belongs to.
 * The control methods change only the state, end frame and schedule under m_Lock, and Fill acts on
 * them at its next call. NoticeEnd is called from the query and control methods to turn a
 * finished, fully heard file into the ran-out state.
 */
#include "medialibs/quorvel/CAudioFilePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "medialibs/quorvel/QvLog.h"
#include "medialibs/quorvel/QvVolume.h"

namespace NmQuorvel {

using namespace NmDll::NmAudioDll;

namespace {
// The fade before an end, in milliseconds. At 44100 Hz this is 44100 * 3 / 1000 = 132 frames.
constexpr int kEndFadeMs = 3;
}

CAudioFilePlayer::~CAudioFilePlayer() { CloseFile(); }

// Any SDL init failure is reported as having no device.
int CAudioFilePlayer::Init() { return SdlAudioInit() == 0 ? 0 : kAudioErrNoDevice; }

void CAudioFilePlayer::Uninit() { CloseFile(); }

// OpenDecoder's error 1 means the file was not found, and any other decoder failure counts as
// unsupported. The device is opened for output with 16-bit samples before m_Lock is taken, and
// device error -6 means no device.
int CAudioFilePlayer::OpenFile(const char* path) {
  CloseFile();
  int error = 0;
  std::unique_ptr<CDecoder> decoder = OpenDecoder(path, &error);
  if (!decoder) return error == 1 ? kAudioErrFileNotFound : kAudioErrUnsupported;
  const int rc = OpenDevice(false, decoder->Rate(), decoder->Channels(), 16);
  if (rc != 0) return rc == -6 ? kAudioErrNoDevice : kAudioErrCannotOpenDevice;
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Decoder = std::move(decoder);
  m_Clock.SetFormat(m_Decoder->Rate(), LatencyFrames());
  // The scratch buffer holds one device buffer of interleaved samples. Fill grows it if a callback
  // asks for more.
  m_Buf.assign(static_cast<size_t>(DeviceFrames()) * m_Decoder->Channels(), 0);
  m_State = kAudioStateStopped;
  m_Eof = false;
  m_RanOut = false;
  m_EndFrame = -1;
  DropSteps();
  m_Step = 0;
  Log(2, "NmQuorvel::CAudioFilePlayer::OpenFile", "%s: %d Hz, %d ch, %lld frames\n", path, m_Decoder->Rate(),
      m_Decoder->Channels(), static_cast<long long>(m_Decoder->LengthFrames()));
  return 0;
}

void CAudioFilePlayer::CloseFile() {
  // The device is closed before m_Lock is taken, because the callback takes m_Lock too.
  CloseDevice();
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Decoder.reset();
  m_State = kAudioStateClosed;
  m_Eof = false;
  m_RanOut = false;
  m_EndFrame = -1;
  DropSteps();
  m_Step = 0;
}

void CAudioFilePlayer::Fill(Uint8* stream, int len) {
  std::lock_guard<std::mutex> guard(m_Lock);
  // The stream is zeroed first, so every frame that is not written below is heard as silence. len
  // is in bytes of 16-bit samples: 4096 bytes in stereo make 1024 frames.
  std::memset(stream, 0, static_cast<size_t>(len));
  if (!m_Decoder) return;
  const int channels = m_Decoder->Channels();
  const int frames = len / (2 * channels);
  if (m_Buf.size() < static_cast<size_t>(frames) * channels)
    m_Buf.resize(static_cast<size_t>(frames) * channels);
  int done = 0;
  // Chunks of sound and silence, as the range in force and the schedule give them.
  while (done < frames) {
    const int room = frames - done;
    // While not playing, the whole rest of the buffer is reported to the clock as silence.
    if (m_State != kAudioStatePlaying) {
      m_Clock.OnDelivered(m_Decoder->Tell(), 0, room, m_Step);
      break;
    }
    if (m_InGap) {
      // The stream is already zero, so the gap needs only counting. When it runs out inside this
      // callback, the step's range begins and the loop goes on reading.
      const int n = static_cast<int>(std::min<int64_t>(room, m_GapLeft));
      if (n > 0) m_Clock.OnDelivered(m_Decoder->Tell(), 0, n, m_Step);
      done += n;
      m_GapLeft -= n;
      if (m_GapLeft == 0) BeginStepRange();
      continue;
    }
    const int64_t start = m_Decoder->Tell();
    // Up to the end, if one is set ahead: at the end the output goes on silent
    // or with the next step.
    const int wanted = !m_Eof && m_EndFrame >= start
                           ? static_cast<int>(std::min<int64_t>(room, m_EndFrame - start))
                       : m_Eof ? 0
                               : room;
    int got = 0;
    int16_t* buf = m_Buf.data() + static_cast<size_t>(done) * channels;
    while (got < wanted) {
      const int n = m_Decoder->Read(buf + static_cast<size_t>(got) * channels, wanted - got);
      // A read of 0 or less is taken as the end of the file.
      if (n <= 0) {
        m_Eof = true;
        break;
      }
      got += n;
    }
    // Once the end frame is reached, later callbacks start at it and read 0 frames, so they keep
    // landing here and the output stays silent until a step is taken.
    const bool atEnd = m_Eof || (m_EndFrame >= 0 && start + got >= m_EndFrame);
    // The fade is skipped only for a join, so the sound runs on into the next range without a dip.
    if (!(atEnd && m_HasNext && m_Next.continues)) FadeBeforeEnd(buf, start, got);
    ScaleS16(buf, static_cast<size_t>(got) * channels, PlaybackVolume());
    std::memcpy(stream + static_cast<size_t>(done) * channels * 2, buf,
                static_cast<size_t>(got) * channels * 2);
    if (got > 0) m_Clock.OnDelivered(start, got, got, m_Step);
    done += got;
    // When no step follows, the rest is reported as silence. When a step is taken, the loop goes
    // on with its gap or its range in the same callback.
    if (atEnd && !TakeStep()) {
      if (done < frames) m_Clock.OnDelivered(m_Decoder->Tell(), 0, frames - done, m_Step);
      break;
    }
  }
}

bool CAudioFilePlayer::TakeStep() {
  if (!m_HasNext) return false;
  m_Taken = m_Next;
  m_HasNext = false;
  m_InGap = true;
  m_GapLeft = m_Taken.silence;
  // A step with no silence begins its range at once.
  if (m_GapLeft == 0) BeginStepRange();
  return true;
}

void CAudioFilePlayer::BeginStepRange() {
  m_InGap = false;
  // A join reads on without a seek, and a decoder already at the begin is not moved. A failed seek
  // is only logged, and reading goes on from wherever the decoder is.
  if (!m_Taken.continues && m_Decoder->Tell() != m_Taken.begin && m_Decoder->Seek(m_Taken.begin) != 0)
    Log(4, "NmQuorvel::CAudioFilePlayer::BeginStepRange", "cannot seek to frame %lld\n",
        static_cast<long long>(m_Taken.begin));
  m_Eof = false;
  m_EndFrame = m_Taken.end;
  // m_Step counts ranges delivered, and each later chunk reported to the clock carries it.
  ++m_Step;
}

void CAudioFilePlayer::DropSteps() {
  m_HasNext = false;
  m_InGap = false;
  m_GapLeft = 0;
}

void CAudioFilePlayer::FadeBeforeEnd(int16_t* buf, int64_t start, int frames) const {
  // This also returns when there is no end, since m_EndFrame is then -1.
  if (m_EndFrame < start) return;
  const int channels = m_Decoder->Channels();
  const int64_t fade = std::max(1, m_Decoder->Rate() * kEndFadeMs / 1000);
  for (int64_t f = std::max(start, m_EndFrame - fade); f < start + frames; ++f) {
    // Linear to zero: the last frame before the end is the quietest.
    const int64_t left = m_EndFrame - f;
    int16_t* frame = buf + (f - start) * channels;
    // Frame f is scaled by (end - f) / (fade + 1). With a fade of 132 and an end at 10000, frame
    // 9868 keeps 132/133 of its level and frame 9999 keeps 1/133.
    for (int c = 0; c < channels; ++c) frame[c] = static_cast<int16_t>(frame[c] * left / (fade + 1));
  }
}

void CAudioFilePlayer::NoticeEnd() {
  // The file counts as finished only when it was read to the end, no step is pending or in its
  // gap, and the clock has no delivered frames left unheard.
  if (m_State == kAudioStatePlaying && m_Eof && !m_InGap && !m_HasNext && m_Clock.UnheardAudioFrames() == 0) {
    m_State = kAudioStateStopped;
    m_RanOut = true;
    Log(1, "NmQuorvel::CAudioFilePlayer::NoticeEnd", "end of file heard\n");
  }
}

int CAudioFilePlayer::Play() {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_Decoder) return kAudioErrNotOpened;
    if (m_State == kAudioStatePlaying) return 0;
    m_State = kAudioStatePlaying;
    m_RanOut = false;
  }
  // The device is unpaused without m_Lock held. From Stopped, playing starts at the decoder's
  // position.
  PauseDevice(false);
  return 0;
}

int CAudioFilePlayer::Pause() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return kAudioErrNotOpened;
  NoticeEnd();
  // A ran-out file becomes Paused as well, so Resume can start it again. The device keeps running,
  // and the callback writes silence.
  if (m_State == kAudioStatePlaying || m_RanOut) m_State = kAudioStatePaused;
  m_RanOut = false;
  return 0;
}

int CAudioFilePlayer::Resume() {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_Decoder) return kAudioErrNotOpened;
    NoticeEnd();
    // Any state other than Paused or ran out is left as it is, and 0 is returned.
    if (m_State != kAudioStatePaused && !m_RanOut) return 0;
    m_State = kAudioStatePlaying;
    m_RanOut = false;
  }
  PauseDevice(false);
  return 0;
}

int CAudioFilePlayer::Stop() {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_Decoder) return kAudioErrNotOpened;
    // The state changes before the device is paused, so the callbacks still due write silence.
    m_State = kAudioStateStopped;
    m_RanOut = false;
  }
  PauseDevice(true);
  // Continue later from what was heard, not from what was decoded ahead; a
  // step delivered but not heard is taken back.
  std::lock_guard<std::mutex> guard(m_Lock);
  const int64_t heard = m_Clock.HeardPos();
  const int heardStep = m_Clock.HeardStep();
  DropSteps();
  // If the heard step is older than the delivered one, the end frame set for the later step no
  // longer applies.
  if (heardStep != m_Step) {
    m_Step = heardStep;
    m_EndFrame = -1;
  }
  if (m_Decoder->Seek(heard) != 0) return kAudioErrUnknown;
  m_Clock.Reset(heard, heardStep);
  m_Eof = false;
  // The stored seek time is kept only while the heard position is still the frame it was set for.
  if (heard != m_SeekFrame) m_SeekSeconds = -1;
  return 0;
}

int CAudioFilePlayer::GetState() {
  std::lock_guard<std::mutex> guard(m_Lock);
  NoticeEnd();
  return m_State;
}

int CAudioFilePlayer::SetPos(double seconds) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return kAudioErrNotOpened;
  NoticeEnd();
  // The frame is clamped to the file's length. The clock restarts at step 0, and any end and
  // schedule are dropped.
  const int64_t frame = std::min(SecondsToFrame(seconds, m_Decoder->Rate()), m_Decoder->LengthFrames());
  if (m_Decoder->Seek(frame) != 0) return kAudioErrUnknown;
  m_Clock.Reset(frame, 0);
  m_Eof = false;
  DropSteps();
  m_Step = 0;
  m_SeekFrame = frame;
  // The exact time is kept only for a positive time before the end of the file.
  m_SeekSeconds = seconds > 0 && frame < m_Decoder->LengthFrames() ? seconds : -1;
  m_EndFrame = -1;
  if (m_RanOut) {
    // The device kept running on silence: the next callback plays from here.
    m_State = kAudioStatePlaying;
    m_RanOut = false;
  }
  return 0;
}

double CAudioFilePlayer::GetPos() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return 0;
  NoticeEnd();
  const int64_t heard = m_Clock.HeardPos();
  // Until the position moves, answer the very time that was set, so that it
  // converts back to the same milliseconds.
  if (heard == m_SeekFrame && m_SeekSeconds >= 0) return AnswerSeconds(m_SeekSeconds);
  return AnswerSeconds(static_cast<double>(heard) / m_Decoder->Rate());
}

double CAudioFilePlayer::GetDuration() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return 0;
  return static_cast<double>(m_Decoder->LengthFrames()) / m_Decoder->Rate();
}

int CAudioFilePlayer::SetEndPos(double seconds) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return kAudioErrNotOpened;
  if (seconds < 0) {
    m_EndFrame = -1;
    return 0;
  }
  // EndFrame gives -1 at or past the file's length, so such an end removes the end.
  m_EndFrame = EndFrame(seconds);
  return 0;
}

int64_t CAudioFilePlayer::EndFrame(double seconds) const {
  if (seconds < 0) return -1;
  // The first frame at or after the time: the position held there reads back
  // as no less than the time given.
  const int64_t frame = static_cast<int64_t>(std::ceil(seconds * m_Decoder->Rate() - 1e-6));
  return frame < m_Decoder->LengthFrames() ? frame : -1;
}

int CAudioFilePlayer::SetNextStep(int silenceFrames, double beginSeconds, double endSeconds) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return kAudioErrNotOpened;
  if (silenceFrames < 0) return kAudioErrUnknown;
  SStep step;
  step.silence = silenceFrames;
  // begin is clamped to the file's length, and end follows EndFrame, so -1 means the file's end.
  step.begin = std::min(SecondsToFrame(beginSeconds, m_Decoder->Rate()), m_Decoder->LengthFrames());
  step.end = EndFrame(endSeconds);
  // A begin given as the end's time names the end's frame, as SetEndPos counts
  // it: the step goes on from there, at once when no silence comes between.
  const int64_t after = m_InGap ? m_Taken.end : m_EndFrame;
  // With an end at 2.0 s (frame 88200 at 44100 Hz), a begin of 2.0 s maps to 88200 too and starts
  // exactly there. It becomes a join only when the silence is 0.
  if (after >= 0 && EndFrame(beginSeconds) == after) {
    step.begin = after;
    step.continues = silenceFrames == 0;
  }
  // A new call replaces a step that has not been taken yet.
  m_Next = step;
  m_HasNext = true;
  return 0;
}

int CAudioFilePlayer::ClearNextStep() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return 0;
  DropSteps();
  // This returns the count of steps delivered, which can run ahead of GetStepsHeard. Clearing
  // during a gap also ends the gap.
  return m_Step;
}

int CAudioFilePlayer::GetStepsHeard() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Decoder) return 0;
  // HeardPos is called first, as GetPos and Stop do before the step is read.
  m_Clock.HeardPos();
  return m_Clock.HeardStep();
}

int CAudioFilePlayer::GetRate() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Decoder ? m_Decoder->Rate() : 0;
}

int CAudioFilePlayer::SetVolume(int volume) {
  // No lock is taken here. Fill reads PlaybackVolume on each callback, so the change applies from
  // the next chunk.
  SetPlaybackVolume(volume);
  return 0;
}

int CAudioFilePlayer::GetVolume() { return PlaybackVolume(); }

}  // namespace NmQuorvel
