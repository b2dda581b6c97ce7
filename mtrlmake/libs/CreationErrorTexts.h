#pragma once
// Messages of the codes the creation libraries return, each translated under its
// own context. A code without a message gives an empty text.

#include <QString>

namespace NmDll {

// Audio converter and provider (context TFFmpeg), codes 0x3000001..0x3000013.
QString FfmpegErrorText(int code);
// Text-subtitle loader (context CErrorProcessing), codes 0x40000..0x40002.
QString TxtSubLoaderErrorText(int code);
// VobSub loader (context TVobSubLoader), codes 0x40000..0x4000a.
QString VobSubLoaderErrorText(int code);
// DVD ripper (context TDVDRipper), codes 266240..266268; the stop code has none.
QString DvdRipperErrorText(int code);

constexpr int kDvdRipStoppedByUser = 266241;

}  // namespace NmDll
