#pragma once
// Objects of the sound library (Quorvel), made by the factories of the entry
// table in AudioDllIntf.h.
//
// Slot order is part of the contract: the program calls these objects through
// their virtual tables, so never reorder, insert or remove an operation. The
// destructors are protected and non-virtual: an object is destroyed only by its
// own Release, and takes no slot.
//
// Ownership: a factory returns an object holding one reference; AddRef adds one
// and Release(1) drops one; the object is destroyed when none remain.
// Threads: an object is driven from one thread at a time (the program's event
// thread, or the feeder thread of a PCM stream for Write/GetFreeSize). The
// library's own device threads play and record; the only call the library makes
// into the program is IReceiver::Receive while recording.
//
// Times are seconds (double) for the file player and the provider, milliseconds
// (int) for the PCM stream. A position answered in seconds converts back by
// "× 1000 and truncate" to the millisecond that was set.
//
// Volumes are 0 (silent) to 255 (unchanged), the values of the program's volume
// controls, and scale the samples. The playback volume is one value for all of
// the library's output: SetVolume on any file player or audio out sets it for
// every one of them, and GetVolume of any of them reads it. The recording volume
// belongs to its audio in.

namespace NmDll {

namespace NmAudioIn {

// Takes the recorded PCM. Called with each filled buffer (the buffer size given
// to IAudioIn::Open) on a delivery thread of the library, and with the last,
// shorter buffer of a recording on the thread that calls StopRec; the buffers
// arrive in order and hold everything captured up to the moment StopRec was
// called. The data is valid only during the call.
// Locks: Receive is never called inside the device callback nor with any lock
// of the library held, so it may call the audio in's other operations; it must
// not call StartRec, StopRec or Close, nor wait for the thread that calls
// StopRec: StopRec waits until every buffer has been handed over.
class IReceiver {
 public:
  virtual void Receive(const char* data, int bytes) = 0;

 protected:
  ~IReceiver() = default;
};

}  // namespace NmAudioIn

namespace NmAudioDll {

// Error codes of the file player and the library's Init.
enum EAudioPlayerError : int {
  kAudioErrUnknown = 0x20000000,
  kAudioErrFileNotFound = 0x20000001,
  kAudioErrAlloc = 0x20000002,
  kAudioErrNotOpened = 0x20000003,
  kAudioErrCannotPlay = 0x20000004,
  kAudioErrUnsupported = 0x20000005,
  kAudioErrNoDevice = 0x20000006,
  kAudioErrCannotOpenDevice = 0x20000007,
};

// Error codes of the provider, the PCM stream and the recorder: the player's
// code with bit 22 set.
enum EAudioStreamError : int {
  kAudioOutErrUnknown = 0x20400000,
  kAudioOutErrFileNotFound = 0x20400001,
  kAudioOutErrAlloc = 0x20400002,
  kAudioOutErrNotOpened = 0x20400003,
  kAudioOutErrCannotPlay = 0x20400004,
  kAudioOutErrUnsupported = 0x20400005,
};

// States answered by IAudioFilePlayer::GetState and IAudioOut::GetState.
enum EAudioState : int {
  kAudioStateClosed = 0,
  kAudioStateStopped = 1,
  kAudioStatePaused = 2,
  kAudioStatePlaying = 3,
};

// Plays an audio file through the default sound output. Positions are what is
// heard now: exact right after SetPos, monotonic while playing. Stop keeps the
// position; Play continues from it. When the file runs out while playing, the
// state turns to Stopped once its last sample has been heard; such a player
// "ran out" and is still playing as far as its caller is concerned: Play,
// Resume or SetPos start the output again (from the position SetPos gives), and
// Pause makes it Paused. Only Stop ends that.
// SetEndPos sets where the output of a range stops: the sound fades out over
// the last 3 ms before that time and is silent from its frame on, while the
// position stays there and the state reads Playing (the caller notices the end
// by the position). The end can be moved or cleared at any time, playing or
// not: output continues from the position up to the new end (an end before the
// position has no effect). SetPos clears it, so set the end after the
// position; an end at or past the file's end leaves the file to run out.
//
// The schedule: SetNextStep hands the player, ahead of time, the step that
// follows the range in force. When the output reaches the end in force (or the
// file's end), silenceFrames frames of silence follow, then the range
// beginSeconds..endSeconds plays (endSeconds < 0, or at or past the file's
// end: up to the file's end) and is the range in force from then on; both are
// switched in the device callback, to the frame. A step without silence that
// begins on the end's frame continues the sound unbroken (a join: no fade at
// the end). One step is kept: a new one replaces it; once its silence has begun
// it is taken, and the caller may hand the next. During the silence the
// position holds at the end and the state reads Playing; Pause freezes it.
// SetPos and Stop drop the step; Stop also takes back a step whose range was
// delivered to the device but not heard yet (the position goes back to what
// was heard, the end is cleared). ClearNextStep drops a step not taken and the
// silence of one taken: the output goes on from the end reached up to the end
// in force, so it stays silent there. GetStepsHeard counts the steps whose
// range has begun to be heard since the last SetPos; the position follows each
// step back or on from there.
class IAudioFilePlayer {
 public:
  virtual int Init() = 0;                      // 0: 0 or kAudioErrNoDevice
  virtual void Uninit() = 0;                   // 1
  virtual int OpenFile(const char* path) = 0;  // 2: 0 or an error code
  virtual void CloseFile() = 0;                // 3
  virtual int Play() = 0;                      // 4: 0 or an error code
  virtual int Pause() = 0;                     // 5
  virtual int Resume() = 0;                    // 6
  virtual int Stop() = 0;                      // 7
  virtual int GetState() = 0;                  // 8: EAudioState
  virtual int SetPos(double seconds) = 0;      // 9
  virtual double GetPos() = 0;                 // 10: seconds
  virtual double GetDuration() = 0;            // 11: seconds, 0 when closed
  virtual int SetEndPos(double seconds) = 0;   // 12: < 0 clears
  virtual int SetVolume(int volume) = 0;       // 13
  virtual int GetVolume() = 0;                 // 14
  virtual int AddRef() = 0;                    // 15
  virtual int Release(int release) = 0;        // 16
  // 17: 0, kAudioErrNotOpened, or kAudioErrUnknown for a negative silence
  virtual int SetNextStep(int silenceFrames, double beginSeconds, double endSeconds) = 0;
  virtual int ClearNextStep() = 0;  // 18: the steps whose range was delivered since the last SetPos
  virtual int GetStepsHeard() = 0;  // 19
  virtual int GetRate() = 0;        // 20: frames per second of the open file, 0 when closed

 protected:
  ~IAudioFilePlayer() = default;
};

// Decodes an audio file to interleaved PCM (16 bits, the file's rate, at most
// two channels) with sample-exact seeks.
class IAudioProvider {
 public:
  virtual int Init() = 0;                                           // 0
  virtual void Uninit() = 0;                                        // 1
  virtual int OpenFile(const char* path) = 0;                       // 2: 0 or an error code
  virtual void CloseFile() = 0;                                     // 3
  virtual int SetPos(double seconds) = 0;                           // 4
  virtual double GetPos() = 0;                                      // 5: seconds of the next Read
  virtual int Read(char* buffer, int maxBytes) = 0;                 // 6: bytes, below 1 at the end
  virtual double GetDuration() = 0;                                 // 7: seconds
  virtual int GetWaveFmt(int* rate, int* channels, int* bits) = 0;  // 8: negative when closed
  virtual int Release(int release) = 0;                             // 9

 protected:
  ~IAudioProvider() = default;
};

// Plays PCM pushed to it. Open gives the format and the queue: a and b are the
// milliseconds of sound the queue holds ahead of the device and behind the
// writer (the queue holds a + b ms). Start(startMs) starts the clock at
// startMs; GetPosMs answers the position heard now on that clock.
class IAudioOut {
 public:
  virtual int Init() = 0;                                                // 0
  virtual void Uninit() = 0;                                             // 1
  virtual int Open(int rate, int channels, int bits, int a, int b) = 0;  // 2
  virtual void Close() = 0;                                              // 3
  virtual int Pause() = 0;                                               // 4
  virtual int Resume() = 0;                                              // 5
  virtual int IsPlaying() = 0;                                      // 6: non-zero while queued sound plays
  virtual int Stop() = 0;                                           // 7: stops and drops the queue
  virtual int Start(int startMs) = 0;                               // 8
  virtual int GetFreeSize() = 0;                                    // 9: bytes writable now
  virtual int Write(const char* buffer, int bytes) = 0;             // 10: bytes taken
  virtual int GetPosMs() = 0;                                       // 11
  virtual int GetQueuedSize() = 0;                                  // 12: bytes written, not yet heard
  virtual int SetVolume(int volume) = 0;                            // 13
  virtual int GetVolume() = 0;                                      // 14
  virtual int GetWaveFmt(int* rate, int* channels, int* bits) = 0;  // 15: negative when closed
  virtual int GetState() = 0;                                       // 16: EAudioState
  virtual int GetQueueSize() = 0;                                   // 17: bytes the queue holds
  virtual int AddRef() = 0;                                         // 18
  virtual int Release(int release) = 0;                             // 19

 protected:
  ~IAudioOut() = default;
};

// Records from a capture device into buffers handed to an IReceiver.
class IAudioIn {
 public:
  // device -1 = the default device; bufferBytes is the size of each delivered
  // buffer, bufferCount how many the device may hold ahead.
  virtual int Open(int device, int channels, int rate, int bits, int bufferBytes, int bufferCount) = 0;  // 0
  virtual void Close() = 0;                                                                              // 1
  virtual int StartRec(NmAudioIn::IReceiver* receiver) = 0;                                              // 2
  virtual int StopRec() = 0;                                                                             // 3
  virtual int IsRecording() = 0;                                                                         // 4
  virtual int SetRecVolume(int volume) = 0;                                                              // 5
  virtual int GetRecVolume(int* volume) = 0;                        // 6: 0 = ok
  virtual int GetWaveFmt(int* rate, int* channels, int* bits) = 0;  // 7
  virtual int Release(int release) = 0;                             // 8
  // 9: a recording keeps at most frames frames, counted from its first captured
  // frame; once it has them it captures nothing more. A StopRec that comes
  // before waits until they are captured (at most their duration and the usual
  // wait for a callback), so a recording stopped on time by a timer holds
  // exactly those frames. 0 or less: no limit. Set before StartRec; kept until
  // changed.
  virtual int SetRecFrames(int frames) = 0;
  virtual int GetRecFrames() = 0;  // 10: frames kept since StartRec

 protected:
  ~IAudioIn() = default;
};

}  // namespace NmAudioDll
}  // namespace NmDll
