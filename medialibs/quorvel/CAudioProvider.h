#pragma once
// Audio provider: a decoder behind the object interface. Used by one thread at
// a time; no device is involved.

#include <memory>
#include <vector>

#include "medialibs/include/AudioObjectsIntf.h"
#include "medialibs/quorvel/QvDecoder.h"
#include "medialibs/quorvel/QvObject.h"

namespace NmQuorvel {

class CAudioProvider final : public TQvObject<NmDll::NmAudioDll::IAudioProvider> {
 public:
  CAudioProvider() = default;
  int Init() override;
  void Uninit() override;
  int OpenFile(const char* path) override;
  void CloseFile() override;
  int SetPos(double seconds) override;
  double GetPos() override;
  int Read(char* buffer, int maxBytes) override;
  double GetDuration() override;
  int GetWaveFmt(int* rate, int* channels, int* bits) override;

 private:
  ~CAudioProvider() override = default;
  std::unique_ptr<CDecoder> m_Decoder;
  std::vector<int16_t> m_Buf;
};

}  // namespace NmQuorvel
