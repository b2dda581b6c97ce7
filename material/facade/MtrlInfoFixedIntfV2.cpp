/*
 * Read-only access to the fixed part of a version-2 material that stays callable when no material
 * is loaded. Every getter first asks Loaded(). When that is false, it returns a neutral value
 * instead of touching mFixed or Dilgs(): 0 for type, kind and counts, -1 for dialogue times and
 * status codes, an empty QString, false, or kClosedAudioDurMs for the duration. Out-parameters are
 * raw pointers that may be null. Each method fills locals first and then writes only the non-null
 * pointers, so callers may ask for just a subset.
 */
#include "material/facade/internal/MtrlInfoFixedIntfV2.h"

namespace NmMtrlInfoV2 {

namespace {

// The duration a closed material reports.
constexpr int kClosedAudioDurMs = 10;

}  // namespace

// Sets every non-null out-pointer to null or zero and returns -1.
int CIMtrlInfoFixedV2::NoImage(const unsigned char** pixels, int* width, int* height) {
  if (pixels) *pixels = nullptr;
  if (width) *width = 0;
  if (height) *height = 0;
  return -1;
}

int CIMtrlInfoFixedV2::GetDilgType() const { return Loaded() ? Dilgs().GetDilgType() : 0; }

int CIMtrlInfoFixedV2::GetDilgKind() const { return Loaded() ? Dilgs().GetDilgKind() : 0; }

int CIMtrlInfoFixedV2::GetDilgCount() const { return Loaded() ? Dilgs().GetDilgCount() : 0; }

// Unlike the other getters, the closed case is not 0: callers see 10 ms.
int CIMtrlInfoFixedV2::GetAudioDurMs() const { return Loaded() ? mFixed.GetAudioDurMs() : kClosedAudioDurMs; }

// Returns -1 when nothing is loaded; otherwise returns the fixed part's own result.
int CIMtrlInfoFixedV2::SetAudioDurMs(int ms) { return Loaded() ? mFixed.SetAudioDurMs(ms) : -1; }

int CIMtrlInfoFixedV2::GetPrgpCount() const { return Loaded() ? mFixed.GetPrgpCount() : 0; }

// Both out-values are 0 when nothing is loaded. When a material is loaded, they carry whatever
// mFixed.GetPrgpDilgRange left in f and l, even when it returns a failing code.
int CIMtrlInfoFixedV2::GetPrgpDilgRange(int prgp, int* first, int* last) const {
  int f = 0, l = 0;
  const int rc = Loaded() ? mFixed.GetPrgpDilgRange(prgp, f, l) : -1;
  if (first) *first = f;
  if (last) *last = l;
  return rc;
}

// Same pattern for paragraph times: 0 and 0 with -1 returned when nothing is loaded.
int CIMtrlInfoFixedV2::GetPrgpTimeRange(int prgp, int* beginMs, int* endMs) const {
  int b = 0, e = 0;
  const int rc = Loaded() ? mFixed.GetPrgpTimeRange(prgp, b, e) : -1;
  if (beginMs) *beginMs = b;
  if (endMs) *endMs = e;
  return rc;
}

// The short-circuit keeps Dilgs() from being called when nothing is loaded.
bool CIMtrlInfoFixedV2::HasOrigDilg() const { return Loaded() && Dilgs().HasOrigDilg(); }

bool CIMtrlInfoFixedV2::HasTranDilg() const { return Loaded() && Dilgs().HasTranDilg(); }

bool CIMtrlInfoFixedV2::HasDilgExtra() const { return Loaded() && Dilgs().HasDilgExtra(); }

int CIMtrlInfoFixedV2::getDilgBeginMs(int i) const { return Loaded() ? Dilgs().getDilgBeginMs(i) : -1; }

int CIMtrlInfoFixedV2::getDilgEndMs(int i) const { return Loaded() ? Dilgs().getDilgEndMs(i) : -1; }

QString CIMtrlInfoFixedV2::getDilgOrigTxt(int i) const {
  return Loaded() ? Dilgs().getDilgOrigTxt(i) : QString();
}

QString CIMtrlInfoFixedV2::getDilgTranTxt(int i) const {
  return Loaded() ? Dilgs().getDilgTranTxt(i) : QString();
}

// Shared body of the four image getters. get receives references to the locals p, w and h, fills
// them from the dialogue manager, and its return code is passed straight through. The locals are
// copied out afterwards, so a null out-pointer only skips that copy. When nothing is loaded, get
// is never called.
template <class F>
int CIMtrlInfoFixedV2::Image(const unsigned char** pixels, int* width, int* height, F get) {
  if (!Loaded()) return NoImage(pixels, width, height);
  const uint8_t* p = nullptr;
  int w = 0, h = 0;
  const int rc = get(p, w, h);
  if (pixels) *pixels = p;
  if (width) *width = w;
  if (height) *height = h;
  return rc;
}

int CIMtrlInfoFixedV2::GetDilgOrigImage(int i, int targetWidth, const unsigned char** pixels, int* width,
                                        int* height) {
  // The lambda captures i and targetWidth by reference. It runs inside Image before this call
  // returns, so the references stay valid.
  return Image(pixels, width, height, [&](const uint8_t*& p, int& w, int& h) {
    return Dilgs().GetDilgOrigImage(i, targetWidth, p, w, h);
  });
}

int CIMtrlInfoFixedV2::GetDilgTranImage(int i, int targetWidth, const unsigned char** pixels, int* width,
                                        int* height) {
  return Image(pixels, width, height, [&](const uint8_t*& p, int& w, int& h) {
    return Dilgs().GetDilgTranImage(i, targetWidth, p, w, h);
  });
}

// color is passed through unchanged to the dialogue manager's colored variant.
int CIMtrlInfoFixedV2::GetDilgOrigImageColor(int i, int targetWidth, unsigned int color,
                                             const unsigned char** pixels, int* width, int* height) {
  return Image(pixels, width, height, [&](const uint8_t*& p, int& w, int& h) {
    return Dilgs().GetDilgOrigImageColor(i, targetWidth, color, p, w, h);
  });
}

int CIMtrlInfoFixedV2::GetDilgTranImageColor(int i, int targetWidth, unsigned int color,
                                             const unsigned char** pixels, int* width, int* height) {
  return Image(pixels, width, height, [&](const uint8_t*& p, int& w, int& h) {
    return Dilgs().GetDilgTranImageColor(i, targetWidth, color, p, w, h);
  });
}

}  // namespace NmMtrlInfoV2
