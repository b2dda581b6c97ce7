#pragma once
// The library's use of SDL audio: the subsystem is started by the entry table's
// Init (or by the first object that needs it) and stopped by Uninit. A device
// is opened paused with a callback that calls Fill on the device thread.
// SDL honours SDL_AUDIODRIVER; otherwise it picks the first driver that works.

#include <SDL2/SDL.h>

namespace NmQuorvel {

// Starts SDL audio if it is not running. 0, or -1 when no audio driver works.
int SdlAudioInit();
void SdlAudioQuit();

class CSdlDevice {
 public:
  virtual ~CSdlDevice();
  // Opens the default output (capture = false) or input device for signed
  // 16-bit (bits 16) or unsigned 8-bit samples. frames: the device buffer,
  // 0 = about 20 ms rounded to a power of two. Answers 0; -6 when SDL audio
  // cannot start or there is no such device; -7 when the device cannot be opened.
  int OpenDevice(bool capture, int rate, int channels, int bits, int frames = 0);
  void CloseDevice();
  void PauseDevice(bool pause);
  bool IsDeviceOpen() const { return m_Device != 0; }
  // Frames of the device's buffer, and how many frames of sound sit between a
  // callback and the speaker (one buffer, one and a half on a sound server).
  int DeviceFrames() const { return m_Spec.samples; }
  int LatencyFrames() const;

 protected:
  // Device thread: fill (playback) or take (capture) len bytes.
  virtual void Fill(Uint8* stream, int len) = 0;

 private:
  static void Callback(void* self, Uint8* stream, int len);
  SDL_AudioDeviceID m_Device = 0;
  SDL_AudioSpec m_Spec{};
  bool m_Capture = false;
};

// Power-of-two device buffer of about 20 ms, 512 to 2048 frames.
int DeviceFramesFor(int rate);

// Scales signed 16-bit samples by volume / 255.
void ScaleS16(int16_t* samples, size_t count, int volume);

}  // namespace NmQuorvel
