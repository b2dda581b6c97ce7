#pragma once
// Puts subpicture units together from the PES payloads of one substream: a
// payload with a time stamp starts a unit, whose size field says when it is
// complete. A unit cut short by the next one, or a continuation without a start,
// is dropped.

#include <cstdint>
#include <functional>
#include <vector>

namespace NmTamrix {

class CSpuAssembler {
 public:
  // Called with each complete unit (exactly its size) and its time stamp.
  using FUnit = std::function<void(const std::vector<uint8_t>& unit, int64_t pts)>;
  explicit CSpuAssembler(FUnit onUnit) : m_OnUnit(std::move(onUnit)) {}

  void Feed(const uint8_t* payload, int len, int64_t pts);
  int Dropped() const { return m_Dropped; }

 private:
  FUnit m_OnUnit;
  std::vector<uint8_t> m_Buf;
  int64_t m_Pts = -1;
  int m_Dropped = 0;
};

}  // namespace NmTamrix
