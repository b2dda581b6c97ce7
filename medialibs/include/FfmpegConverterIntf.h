#pragma once
// Objects of the audio-conversion library (Zendrof), made by the factories of the
// entry table in CreationDllIntf.h: IFFmpegConverter turns a media file's audio
// into an Ogg Vorbis file, IFFmpegAudioProvider decodes it to PCM.
//
// Slot order is part of the contract: the program calls these objects through
// their virtual tables, so never reorder, insert or remove an operation. A slot
// marked reserved is kept for the order only and is never called. The library's
// objects have protected, non-virtual destructors and take no destructor slot:
// each ends with its own destroy operation (converter slot 16, provider slot 12).
//
// Ownership: the program owns its IFFmpegCallback and keeps it alive until the
// object it was given to is destroyed (or given another callback); the library
// never deletes it.
// Threads: each object is driven from one program thread at a time. The converter
// converts on its own thread, which makes every callback call; Stop, Reset and
// Destroy end that thread before they return, so no callback comes afterwards.
// The provider is called on the program's threads only (its calls are serialised
// inside, so a seek from one thread may meet a read from another) and calls its
// callback, for log lines only, on the thread of the call.
//
// Timeline: the audio keeps the film's timeline, so that second t of the output is
// second t of the film, the time the film's subtitles use. The film's origin is
// the start time of its first video stream (attached pictures aside); a file
// without video starts at its container's earliest start time. A track that begins
// after the origin (an MPEG stream whose audio starts late, a positive start) is
// led in by silence; samples before the origin (an encoder's priming samples
// placed before the picture, a negative start) are dropped. MP3 in AVI, which
// cannot state its encoder and decoder delay, is advanced by the usual 1105
// samples (576 + 529). A lead-in of more than 10 minutes is taken for broken
// timestamps and dropped. Durations, seeks and progress count on this timeline.
//
// Results: 0 success, -1 a call the object's state does not allow, or one of the
// codes below.

namespace NmDll {
namespace NmFFmpeg {

enum EFFmpegError : int {
  kFFmpegErrInternal = 0x3000001,
  kFFmpegErrOpenInput = 0x3000002,
  kFFmpegErrFileFormat = 0x3000003,
  kFFmpegErrUnknownCodec = 0x3000004,
  kFFmpegErrCodecType = 0x3000005,
  kFFmpegErrNoStream = 0x3000006,
  kFFmpegErrNoAudioTrack = 0x3000007,
  kFFmpegErrNoDecoder = 0x3000008,
  kFFmpegErrOpenDecoder = 0x3000009,
  kFFmpegErrDecodeAudio = 0x300000a,
  kFFmpegErrNoOutputFormat = 0x300000b,
  kFFmpegErrCreateFile = 0x300000c,
  kFFmpegErrResampleInit = 0x300000d,
  kFFmpegErrConvertFormat = 0x300000e,
  kFFmpegErrWriteFile = 0x300000f,
  kFFmpegErrOutputCodec = 0x3000010,
  kFFmpegErrOpenEncoder = 0x3000011,
  kFFmpegErrNoInputStream = 0x3000012,
  kFFmpegErrDecoding = 0x3000013,
};

// Finished code of a conversion ended by Stop.
constexpr int kFFmpegStopped = -1;

// Program side. Every operation returns 0.
class IFFmpegCallback {
 public:
  virtual int Log(int level, const char* text) = 0;  // 0: level 0 to 4, UTF-8 text ending in "\n"
  virtual int Reserved1() = 0;                       // 1: reserved
  virtual int Progress(double fraction) = 0;         // 2: as IFFmpegConverter::GetProgress
  virtual int Finished(int code) = 0;                // 3: 0 done, kFFmpegStopped, or an error code
  virtual ~IFFmpegCallback() = default;              // 4
};

// Converts the selected audio stream of a media file into an Ogg Vorbis file.
// The format settings (rate, channels, quality) hold until changed, also across
// Reset. Defaults: the stream's own rate, its channel count capped at 2, quality
// 0.3. The first decodable audio stream is selected when a file is set.
// Start opens both files and answers its errors at once; errors met while
// converting end the conversion with Finished(code). The output file is closed
// as a valid Ogg file also after an error or Stop.
class IFFmpegConverter {
 public:
  virtual void SetCallback(IFFmpegCallback* callback) = 0;  // 0: null for none; not while converting
  virtual int Reserved1() = 0;                              // 1: reserved
  virtual int Reserved2() = 0;                              // 2: reserved
  virtual void SetSampleRate(int rate) = 0;                 // 3: Hz, 0 = the stream's own rate
  virtual void SetChannels(int channels) = 0;               // 4: 1 or 2, 0 = the stream's own (at most 2)
  virtual int Reserved5() = 0;                              // 5: reserved
  virtual void SetQuality(double quality) = 0;              // 6: -0.1 (smallest) to 1.0 (best), clamped
  virtual void Reset() = 0;                                 // 7: stops, forgets the files and the result
  virtual int SetInputFile(const char* path) = 0;           // 8: local 8-bit path; opens and probes it
  virtual int SetOutputFile(const char* path) = 0;          // 9: its folder must be writable
  virtual int SelectAudioStream(int index) = 0;             // 10: index among the audio streams
  virtual int Start() = 0;                                  // 11: -1 while converting
  virtual void Stop() = 0;       // 12: ends the conversion, Finished(kFFmpegStopped)
  virtual int Reserved13() = 0;  // 13: reserved
  // 14: seconds written / the stream's duration on the film's timeline; passes 1.0
  // when the stated duration is short.
  virtual double GetProgress() = 0;
  virtual bool IsFinished() = 0;  // 15: true once a started conversion has ended, however it ended
  virtual void Destroy() = 0;     // 16: stops and deletes the object

 protected:
  ~IFFmpegConverter() = default;
};

// Decodes one audio stream of a media file to interleaved signed 16-bit PCM with
// sample-exact seeks. The output format is the stream's own rate and channel
// count (capped at 2) until SetOutputFormat changes it.
class IFFmpegAudioProvider {
 public:
  virtual void SetCallback(IFFmpegCallback* callback) = 0;  // 0: log lines only
  virtual int OpenFile(const char* path) = 0;  // 1: local 8-bit; selects the first decodable stream
  virtual void CloseFile() = 0;                // 2
  virtual int GetAudioStreamCount() = 0;       // 3: 0 when closed
  virtual int GetDecodableTrackCount() = 0;    // 4: streams with a working decoder
  virtual int SelectStream(int index) = 0;     // 5: index among the audio streams; reads from 0 s
  virtual double GetDuration() = 0;            // 6: seconds, 0 when closed
  virtual int SetOutputFormat(int rate,
                              int channels) = 0;  // 7: 0 keeps that part; reads on from the position
  // 8: rate (Hz), channels, bits (16), as the sound library's PCM stream takes them;
  // -1 when no stream is selected.
  virtual int GetOutputFormat(int* rate, int* channels, int* bits) = 0;
  virtual int Seek(double seconds) = 0;  // 9: the next read starts there (past the end: reads answer 0)
  virtual int Reserved10() = 0;          // 10: reserved
  // 11: whole frames of PCM, at most size bytes; 0 at the end, negative (-1 or a
  // code) on error.
  virtual int Read(char* buffer, int size) = 0;
  virtual void Destroy() = 0;  // 12: deletes the object

 protected:
  ~IFFmpegAudioProvider() = default;
};

}  // namespace NmFFmpeg
}  // namespace NmDll
