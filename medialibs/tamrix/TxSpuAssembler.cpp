/*
 * One buffer holds the unit being built; Feed appends payloads to it, hands it on once the
 * big-endian size in its first two bytes is reached, and then empties it.
 */
#include "medialibs/tamrix/TxSpuAssembler.h"

namespace NmTamrix {

void CSpuAssembler::Feed(const uint8_t* payload, int len, int64_t pts) {
  if (len <= 0) return;
  if (pts >= 0) {
    // An unfinished unit is dropped when a new time stamp arrives.
    if (!m_Buf.empty()) ++m_Dropped;
    m_Buf.assign(payload, payload + len);
    m_Pts = pts;
  } else if (m_Buf.empty()) {
    ++m_Dropped;
    return;
  } else {
    m_Buf.insert(m_Buf.end(), payload, payload + len);
  }
  if (m_Buf.size() < 2) return;
  const size_t size = (size_t{m_Buf[0]} << 8) | m_Buf[1];
  // A unit cannot be smaller than its own 4-byte header.
  if (size < 4) {
    ++m_Dropped;
    m_Buf.clear();
    return;
  }
  if (m_Buf.size() < size) return;
  // Bytes beyond the size are cut off.
  m_Buf.resize(size);
  m_OnUnit(m_Buf, m_Pts);
  m_Buf.clear();
}

}  // namespace NmTamrix
