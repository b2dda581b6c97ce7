#include "medialibs/quorvel/CAudioIn.h"

#include <algorithm>

#include "medialibs/quorvel/QvLog.h"

namespace NmQuorvel {

using namespace NmDll::NmAudioDll;

CAudioIn::~CAudioIn() { Close(); }

int CAudioIn::Open(int device, int channels, int rate, int bits, int bufferBytes, int bufferCount) {
  Close();
  if (device != -1)
    Log(3, "NmQuorvel::CAudioIn::Open", "device %d asked for: the default device is used\n", device);
  if (rate < 1000 || rate > 192000 || channels < 1 || channels > 2 || (bits != 8 && bits != 16) ||
      bufferBytes < channels * bits / 8) {
    Log(4, "NmQuorvel::CAudioIn::Open", "unsupported format %d Hz, %d ch, %d bits, buffer %d\n", rate,
        channels, bits, bufferBytes);
    return kAudioOutErrUnsupported;
  }
  // The device buffer: a power of two no larger than one delivered buffer.
  const int frameBytes = channels * bits / 8;
  int frames = 256;
  while (frames * 2 * frameBytes <= bufferBytes && frames < 4096) frames *= 2;
  (void)bufferCount;  // the device keeps its own queue; buffers are handed over as they fill
  const int rc = OpenDevice(true, rate, channels, bits, frames);
  if (rc != 0) return rc == -6 ? kAudioErrNoDevice : kAudioErrCannotOpenDevice;
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Opened = true;
  m_Rate = rate;
  m_Channels = channels;
  m_Bits = bits;
  m_BufferBytes = static_cast<size_t>(bufferBytes - bufferBytes % frameBytes);
  m_Pending.clear();
  m_Pending.reserve(m_BufferBytes);
  return 0;
}

void CAudioIn::Close() {
  StopRec();
  CloseDevice();
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Opened = false;
}

void CAudioIn::Fill(Uint8* stream, int len) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Receiver) return;
  if (m_Volume < 255) {
    if (m_Bits == 16) {
      ScaleS16(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / 2, m_Volume);
    } else {
      for (int i = 0; i < len; ++i) stream[i] = static_cast<Uint8>((stream[i] - 128) * m_Volume / 255 + 128);
    }
  }
  const char* data = reinterpret_cast<const char*>(stream);
  size_t left = static_cast<size_t>(len);
  while (left > 0) {
    const size_t n = std::min(left, m_BufferBytes - m_Pending.size());
    m_Pending.insert(m_Pending.end(), data, data + n);
    data += n;
    left -= n;
    if (m_Pending.size() == m_BufferBytes) {
      m_Receiver->Receive(m_Pending.data(), static_cast<int>(m_Pending.size()));
      m_Pending.clear();
    }
  }
}

int CAudioIn::StartRec(NmDll::NmAudioIn::IReceiver* receiver) {
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_Opened) return kAudioOutErrNotOpened;
    if (!receiver) return -1;
    m_Receiver = receiver;
    m_Pending.clear();
  }
  PauseDevice(false);
  return 0;
}

int CAudioIn::StopRec() {
  PauseDevice(true);
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Receiver) return 0;
  if (!m_Pending.empty()) m_Receiver->Receive(m_Pending.data(), static_cast<int>(m_Pending.size()));
  m_Pending.clear();
  m_Receiver = nullptr;
  return 0;
}

int CAudioIn::IsRecording() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Receiver ? 1 : 0;
}

int CAudioIn::SetRecVolume(int volume) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Volume = std::clamp(volume, 0, 255);
  return 0;
}

int CAudioIn::GetRecVolume(int* volume) {
  if (!volume) return -1;
  std::lock_guard<std::mutex> guard(m_Lock);
  *volume = m_Volume;
  return 0;
}

int CAudioIn::GetWaveFmt(int* rate, int* channels, int* bits) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (!m_Opened) return -1;
  if (rate) *rate = m_Rate;
  if (channels) *channels = m_Channels;
  if (bits) *bits = m_Bits;
  return 0;
}

int CAudioIn::Release(int release) {
  if (!release) return m_Refs;
  const int left = --m_Refs;
  if (left == 0) delete this;
  return left;
}

}  // namespace NmQuorvel
