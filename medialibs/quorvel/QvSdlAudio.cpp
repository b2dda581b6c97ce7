#include "medialibs/quorvel/QvSdlAudio.h"

#include <cstring>
#include <mutex>

#include "medialibs/quorvel/QvLog.h"

namespace NmQuorvel {

namespace {
std::mutex g_SdlLock;
}

int SdlAudioInit() {
  std::lock_guard<std::mutex> guard(g_SdlLock);
  if (SDL_WasInit(SDL_INIT_AUDIO)) return 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(4, "NmQuorvel::SdlAudioInit", "no audio driver: %s\n", SDL_GetError());
    return -1;
  }
  Log(2, "NmQuorvel::SdlAudioInit", "audio driver: %s\n", SDL_GetCurrentAudioDriver());
  return 0;
}

void SdlAudioQuit() {
  std::lock_guard<std::mutex> guard(g_SdlLock);
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int DeviceFramesFor(int rate) {
  int frames = 512;
  while (frames < 2048 && frames * 50 < rate) frames *= 2;
  return frames;
}

void ScaleS16(int16_t* samples, size_t count, int volume) {
  if (volume >= 255) return;
  for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(samples[i] * volume / 255);
}

CSdlDevice::~CSdlDevice() { CloseDevice(); }

int CSdlDevice::OpenDevice(bool capture, int rate, int channels, int bits, int frames) {
  CloseDevice();
  if (SdlAudioInit() != 0) return -6;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = static_cast<Uint16>(frames > 0 ? frames : DeviceFramesFor(rate));
  want.callback = &CSdlDevice::Callback;
  want.userdata = this;
  m_Capture = capture;
  m_Device = SDL_OpenAudioDevice(nullptr, capture ? 1 : 0, &want, &m_Spec, 0);
  if (m_Device == 0) {
    Log(4, "NmQuorvel::CSdlDevice::OpenDevice", "cannot open the %s device (%d Hz, %d ch): %s\n",
        capture ? "capture" : "output", rate, channels, SDL_GetError());
    // The default device may work where none is listed (a sound server's
    // monitor source), so the list is asked only after a failure.
    return SDL_GetNumAudioDevices(capture ? 1 : 0) == 0 ? -6 : -7;
  }
  return 0;
}

void CSdlDevice::CloseDevice() {
  if (m_Device == 0) return;
  SDL_CloseAudioDevice(m_Device);
  m_Device = 0;
}

void CSdlDevice::PauseDevice(bool pause) {
  if (m_Device != 0) SDL_PauseAudioDevice(m_Device, pause ? 1 : 0);
}

int CSdlDevice::LatencyFrames() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  const bool server =
      driver && (std::strcmp(driver, "pulseaudio") == 0 || std::strcmp(driver, "pipewire") == 0);
  // On a sound server the stream's target length is one buffer and the server
  // holds about half a buffer more (measured on PulseAudio's null sink).
  return server ? m_Spec.samples * 3 / 2 : m_Spec.samples;
}

void CSdlDevice::Callback(void* self, Uint8* stream, int len) {
  static_cast<CSdlDevice*>(self)->Fill(stream, len);
}

}  // namespace NmQuorvel
