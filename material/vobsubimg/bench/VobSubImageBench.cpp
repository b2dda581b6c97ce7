// Decoding and scaling one 720 x 80 subtitle for display at width 600.
#include "material/vobsubimg/VobSubImage.h"
#include "material/vobsubimg/testsupport/SubPacketEncoder.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace NmVobSubTest;

// White letter-like shapes with a black outline and grey edges over the whole width.
SSubPacket SubtitlePacket() {
  // A 720 x 80 picture of colour entries that At sets below.
  SSubPicture pic(720, 80, 0);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 720; ++x) {
      const double v = std::sin(x * 0.21) * std::cos(y * 0.17) + std::sin(x * 0.047 + y * 0.09);
      // Entry 1 where v exceeds 1.1, 3 between 0.8 and 1.1, 2 between 0.6 and 0.8, else 0.
      pic.At(x, y) = v > 1.1 ? 1 : v > 0.8 ? 3 : v > 0.6 ? 2 : 0;
    }
  }
  return EncodeSubPacket(pic);
}

void DecodeAndScale(benchmark::State& state, bool recolor) {
  const SSubPacket packet = SubtitlePacket();
  // Only the first four palette slots are set; the other twelve are zero.
  const uint32_t palette[16] = {0x000000, 0xFFFFFF, 0x000000, 0x808080};
  const uint32_t custom[4] = {};
  NmMtrlInfoCommon::CVobSubImage image;
  image.SetPalette(palette, false, custom);
  const uint8_t* px = nullptr;
  int w = 0, h = 0;
  for (auto _ : state) {
    // Target 600 with reference width 720 scales a 720-wide picture by 600 / 720. The recoloured
    // run moves the colours towards 0xFF0000.
    const int ret =
        recolor ? image.GetImageRecolored(packet.bytes.data(), packet.Len(), packet.param, 600, 720, 0xFF0000,
                                          &px, &w, &h)
                : image.GetImage(packet.bytes.data(), packet.Len(), packet.param, 600, 720, &px, &w, &h);
    // A width other than 600 means the picture or its scaling changed, so the timing would not be
    // comparable.
    if (ret != 0 || w != 600) state.SkipWithError("no picture");
    benchmark::DoNotOptimize(px);
  }
}

void BM_VobSubDecodeScale720x80To600(benchmark::State& state) { DecodeAndScale(state, false); }
void BM_VobSubDecodeRecolorScale720x80To600(benchmark::State& state) { DecodeAndScale(state, true); }

}  // namespace

BENCHMARK(BM_VobSubDecodeScale720x80To600)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_VobSubDecodeRecolorScale720x80To600)->Unit(benchmark::kMillisecond)->Repetitions(5);
