// Scaling sizes and pixels, and the decoder and scaler together.
#include "foundation/dbglog/testsupport/LogCapture.h"
#include "material/vobsubimg/VobSubImage.h"
#include "material/vobsubimg/testsupport/SubPacketEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using NmMtrlInfoCommon::CVobSubImage;
using NmMtrlInfoCommon::CVobSubImageFastStretch;

namespace {

// The scaling rule written out literally, one bilinear sample at a time.
std::vector<uint8_t> ReferenceScale(const std::vector<uint8_t>& src, int w, int h, int dw, int dh) {
  // Source step per output pixel in 16.16 fixed point, cleared to even so that half a step (sx /
  // 2) is exact; for example, w = 2 and dw = 1 give 131072, whose half step of 65536 is exactly
  // one source pixel.
  const int64_t sx = (int64_t{w} * 65536 / dw) & ~int64_t{1}, sy = (int64_t{h} * 65536 / dh) & ~int64_t{1};
  auto sample = [&](int64_t x, int64_t y, uint32_t* acc) {
    // The integer part picks the top-left source pixel. It and its right and lower neighbours are
    // clamped to the last column and row, so enlarging reads edge pixels twice instead of reading
    // past the picture.
    const int x0 = std::min<int>(x >> 16, w - 1), y0 = std::min<int>(y >> 16, h - 1);
    const int xs[2] = {x0, std::min(x0 + 1, w - 1)}, ys[2] = {y0, std::min(y0 + 1, h - 1)};
    const uint64_t fx = (x >> 8) & 0xFF, fy = (y >> 8) & 0xFF;
    uint64_t sum[4] = {};
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 2; ++i) {
        // The four weights always add up to 256 * 256 = 65536.
        const uint64_t weight = (i ? fx : 256 - fx) * (j ? fy : 256 - fy);
        const uint8_t* p = &src[(static_cast<size_t>(ys[j]) * w + xs[i]) * 4];
        // Colour is weighted by the source alpha as well, so transparent pixels add no colour;
        // alpha itself is weighted only bilinearly.
        for (int c = 0; c < 3; ++c) sum[c] += weight * p[3] * p[c];
        sum[3] += weight * p[3];
      }
    }
    // Shifting by 24 divides out both the weights and the alpha scale: an opaque 200 gives 65536 *
    // 255 * 200 >> 24 = 199, the c * 255 / 256 the test below expects.
    for (int c = 0; c < 3; ++c) acc[c] += static_cast<uint32_t>(sum[c] >> 24);
    acc[3] += static_cast<uint32_t>(sum[3] >> 16);
  };
  std::vector<uint8_t> out;
  for (int y = 0; y < dh; ++y) {
    for (int x = 0; x < dw; ++x) {
      uint32_t acc[4] = {};
      // Four samples per output pixel: at the step's origin, half a step right, half a step down
      // and half a step diagonally. Their sum is truncated by the division by 4 below.
      sample(x * sx, y * sy, acc);
      sample(x * sx + sx / 2, y * sy, acc);
      sample(x * sx, y * sy + sy / 2, acc);
      sample(x * sx + sx / 2, y * sy + sy / 2, acc);
      for (uint32_t v : acc) out.push_back(static_cast<uint8_t>(v / 4));
    }
  }
  return out;
}

std::vector<uint8_t> Uniform(int w, int h, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  std::vector<uint8_t> px;
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), {b, g, r, a});
  return px;
}

}  // namespace

TEST(VobSubImageFastStretch, OutputSizeFollowsTheReferenceWidth) {
  struct SCase {
    int w, h, target, ref, dstW, dstH;
  };
  // A source 700 wide goes to the target 300, so 80 rows become 80 * 300 / 700 = 34. A source 300
  // wide keeps the reference factor 300 / 600 and becomes 150 x 20. A 599 x 1 source at factor 1 /
  // 600 comes out 0 x 0.
  const SCase cases[] = {
      {600, 80, 300, 600, 300, 40},  // the reference picture
      {700, 80, 300, 600, 300, 34},  // wider than the reference: to the target width
      {300, 40, 300, 600, 150, 20},  // narrower: the same factor as the reference
      {600, 80, 300, 0, 300, 40},    // no reference: the picture's own width
      {10, 3, 1000, 10, 1000, 300},  // enlarged
      {599, 1, 1, 600, 0, 0},        // too small to show
  };
  for (const SCase& c : cases) {
    int w = -1, h = -1;
    CVobSubImageFastStretch::CalcDstSize(c.w, c.h, c.target, c.ref, &w, &h);
    EXPECT_EQ(c.dstW, w) << c.w << "x" << c.h << " to " << c.target << " ref " << c.ref;
    EXPECT_EQ(c.dstH, h) << c.w << "x" << c.h << " to " << c.target << " ref " << c.ref;

    CVobSubImageFastStretch st;
    const std::vector<uint8_t> src = Uniform(c.w, c.h, 10, 20, 30, 255);
    // Stretch on the same picture must give the same size, and it returns -1 exactly when the
    // width comes out as 0.
    EXPECT_EQ(c.dstW > 0 ? 0 : -1, st.Stretch(src.data(), c.w, c.h, c.target, c.ref));
    EXPECT_EQ(c.dstW, st.GetWidth());
    EXPECT_EQ(c.dstH, st.GetHeight());
  }
}

TEST(VobSubImageFastStretch, AveragesAlphaWeightedBilinearSamples) {
  CVobSubImageFastStretch st;
  // Opaque: colour channels come out as c * 255 / 256 (weighted by alpha).
  std::vector<uint8_t> src = Uniform(8, 4, 200, 100, 255, 255);
  // Every output pixel of a uniform picture samples the same colour, whatever the size.
  ASSERT_EQ(0, st.Stretch(src.data(), 8, 4, 3, 8));
  for (int i = 0; i < st.GetWidth() * st.GetHeight(); ++i) {
    const uint8_t* p = st.GetPixels() + 4 * i;
    // 200 * 255 / 256 = 199, 100 gives 99 and 255 gives 254, while alpha passes through unchanged.
    ASSERT_EQ((std::vector<int>{199, 99, 254, 255}), (std::vector<int>{p[0], p[1], p[2], p[3]})) << i;
  }
  // Transparent stays transparent black; half alpha halves the colour.
  src = Uniform(4, 4, 255, 255, 255, 0);
  ASSERT_EQ(0, st.Stretch(src.data(), 4, 4, 2, 4));
  // Alpha 0 zeroes the alpha-weighted colour sums, so white with alpha 0 comes out all zero.
  EXPECT_EQ(0u, st.GetPixels()[0] | st.GetPixels()[1] | st.GetPixels()[2] | st.GetPixels()[3]);
  src = Uniform(4, 4, 255, 255, 255, 128);
  ASSERT_EQ(0, st.Stretch(src.data(), 4, 4, 2, 4));
  // 255 * 128 / 256 = 127.5, truncated to 127.
  EXPECT_EQ(127, st.GetPixels()[0]);
  EXPECT_EQ(128, st.GetPixels()[3]);

  // Black | white halved to one pixel: samples at x = 0 and x = 1 (half a step).
  src = {0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255};
  // Here sx = 131072, so the half-step samples land on x = 1. Two black samples (0) and two white
  // ones (254) average to 508 / 4 = 127.
  ASSERT_EQ(0, st.Stretch(src.data(), 2, 2, 1, 2));
  ASSERT_EQ(1, st.GetWidth());
  EXPECT_EQ(127, st.GetPixels()[0]);
  EXPECT_EQ(255, st.GetPixels()[3]);

  // Enlarging reads the right and bottom edges clamped.
  src = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
  // Target 9 against reference 2 enlarges by 4.5, giving 9 x 9.
  ASSERT_EQ(0, st.Stretch(src.data(), 2, 2, 9, 2));
  ASSERT_EQ(9, st.GetWidth());
  ASSERT_EQ(9, st.GetHeight());
  // For the last pixel (8, 8), sx = 14562 after bit 0 is cleared. Both 8 * sx = 116496 and the
  // half step at 123777 fall in source pixel 1, whose neighbours clamp to itself, so only white is
  // read.
  const uint8_t* corner = st.GetPixels() + (9 * 9 - 1) * 4;
  EXPECT_EQ((std::vector<int>{254, 254, 254, 255}),
            (std::vector<int>{corner[0], corner[1], corner[2], corner[3]}));
}

TEST(VobSubImageFastStretch, MatchesTheRuleOnRandomPictures) {
  std::mt19937 rng(7);
  struct SCase {
    int w, h, target, ref;
  };
  const SCase cases[] = {{722, 82, 600, 720}, {301, 47, 300, 600}, {64, 20, 500, 64},  {5, 3, 2, 2},
                         {37, 91, 23, 40},    {1, 1, 17, 1},       {900, 30, 300, 700}};
  for (const SCase& c : cases) {
    std::vector<uint8_t> src(static_cast<size_t>(c.w) * c.h * 4);
    for (uint8_t& v : src) v = static_cast<uint8_t>(rng());
    // Every fourth pixel gets alpha 255 or 0 by bit 5 of its byte offset, in pairs of such pixels,
    // so fully opaque and fully clear pixels mix with random alpha.
    for (size_t i = 3; i < src.size(); i += 16) src[i] = (i & 32) ? 255 : 0;  // opaque and clear spots
    CVobSubImageFastStretch st;
    ASSERT_EQ(0, st.Stretch(src.data(), c.w, c.h, c.target, c.ref));
    const std::vector<uint8_t> want = ReferenceScale(src, c.w, c.h, st.GetWidth(), st.GetHeight());
    const std::vector<uint8_t> got(st.GetPixels(), st.GetPixels() + want.size());
    EXPECT_EQ(want, got) << c.w << "x" << c.h << " to " << st.GetWidth() << "x" << st.GetHeight();
  }
}

// Display pictures are scaled from colour entries: the same pixels as scaling
// the decoded 32-bit image by the rule, for plain and recoloured decoding, up
// and down, for packets whose contrast leaves every entry transparent (none
// given, all zero) and for packets with transparent and partly transparent
// entries used inside the text.
TEST(VobSubImage, EntriesScaleExactlyAsTheDecodedImage) {
  using namespace NmVobSubTest;
  std::mt19937 rng(11);
  const uint32_t palette[16] = {0x000000, 0xFFFFFF, 0x202020, 0x8040C0, 0x00FF00};
  const uint32_t custom[4] = {0x000000, 0xFFFFFF, 0x123456, 0x808080};
  struct SCase {
    int w, h, target, ref;
    bool useCustom;
  };
  const SCase cases[] = {{480, 60, 292, 462, false},
                         {720, 80, 600, 720, false},
                         {97, 31, 300, 90, false},
                         {300, 40, 37, 300, true},
                         {16, 9, 5, 3, false}};
  struct SContrast {
    bool withContrast;
    uint16_t contrast;
  };
  const SContrast contrasts[] = {{false, 0}, {true, 0x0000}, {true, 0x0FF0}, {true, 0xF8A0}, {true, 0x3F00}};
  for (const SCase& c : cases) {
    SSubPicture pic(c.w, c.h, 0);
    for (int y = 0; y < c.h; ++y) {
      // Columns 0 to 2 and rows 0 and 1 stay entry 0. Elsewhere a pixel is 0 with a one-in-three
      // chance and is otherwise a random entry from 0 to 3.
      for (int x = 0; x < c.w; ++x) pic.At(x, y) = (x > 2 && y > 1 && rng() % 3) ? rng() % 4 : 0;
    }
    for (const SContrast& k : contrasts) {
      SSubPacketOptions opt;
      // Odd widths map entry 3 to palette 5 instead of 4; entries 0 to 2 map to palette 1 to 3.
      opt.colorIdx = static_cast<uint16_t>(0x4321 + 0x1000 * (c.w % 2));
      opt.withContrast = k.withContrast;
      opt.contrast = k.contrast;
      const SSubPacket p = EncodeSubPacket(pic, opt);
      CVobSubImage img;
      img.SetPalette(palette, c.useCustom, custom);
      NmMtrlInfoCommon::CVobSubImageFast dec;
      dec.SetPalette(palette, c.useCustom, custom);
      for (const bool recolor : {false, true}) {
        const std::string what = std::to_string(c.w) + " contrast " + std::to_string(k.contrast) +
                                 (k.withContrast ? "" : " (none)") + " recolor " + std::to_string(recolor);
        const uint8_t* px = nullptr;
        int w = 0, h = 0;
        const int ret = recolor
                            ? img.GetImageRecolored(p.bytes.data(), p.Len(), p.param, c.target, c.ref,
                                                    0xC01040, &px, &w, &h)
                            : img.GetImage(p.bytes.data(), p.Len(), p.param, c.target, c.ref, &px, &w, &h);
        // The same packet is decoded to 32-bit pixels and stretched separately; GetImage must
        // match that result in return value, size and every byte.
        ASSERT_EQ(0, recolor ? dec.DecodeRecolored(p.bytes.data(), p.Len(), p.param, 0xC01040)
                             : dec.Decode(p.bytes.data(), p.Len(), p.param))
            << what;
        CVobSubImageFastStretch st;
        ASSERT_EQ(ret, st.Stretch(dec.GetPixels(), dec.GetWidth(), dec.GetHeight(), c.target, c.ref)) << what;
        ASSERT_EQ(0, ret) << what;
        ASSERT_EQ(w, st.GetWidth()) << what;
        ASSERT_EQ(h, st.GetHeight()) << what;
        EXPECT_TRUE(std::equal(px, px + size_t{4} * w * h, st.GetPixels())) << what;
        const std::vector<uint8_t> decoded(dec.GetPixels(),
                                           dec.GetPixels() + size_t{4} * dec.GetWidth() * dec.GetHeight());
        EXPECT_TRUE(ReferenceScale(decoded, dec.GetWidth(), dec.GetHeight(), w, h) ==
                    std::vector<uint8_t>(px, px + size_t{4} * w * h))
            << what;
      }
    }
  }
}

TEST(VobSubImage, ScalesDecodedPicturesForDisplay) {
  using namespace NmVobSubTest;
  using NmTest::CaptureLog;
  const uint32_t palette[16] = {0x000000, 0xFFFFFF, 0x000000};
  const uint32_t custom[4] = {};
  CVobSubImage img;
  img.SetPalette(palette, false, custom);

  SSubPicture pic(720, 100, 0);
  // This fills 598 x 78 with entry 1. With the one-pixel transparent border the decoder adds, the
  // decoded width is 600, exactly the reference width.
  pic.FillRect(61, 11, 598, 78, 1);  // 600 x 80 with the border
  pic.FillRect(70, 20, 20, 20, 2);
  const SSubPacket p = EncodeSubPacket(pic);
  EXPECT_EQ(600, img.GetDecodedWidth(p.bytes.data(), p.Len(), p.param));

  const uint8_t* px = nullptr;
  int w = 0, h = 0;
  // Reference 600 with target 300 halves the picture: 600 x 80 becomes 300 x 40.
  ASSERT_EQ(0, img.GetImage(p.bytes.data(), p.Len(), p.param, 300, 600, &px, &w, &h));
  EXPECT_EQ(300, w);
  EXPECT_EQ(40, h);
  // Opaque white scales to 255 * 255 / 256 = 254.
  EXPECT_EQ(254, px[(20 * 300 + 100) * 4]);  // white inside

  ASSERT_EQ(0, img.GetImageRecolored(p.bytes.data(), p.Len(), p.param, 300, 600, 0x00FF00, &px, &w, &h));
  // The block covers decoded pixels 10 to 29 in both directions (the packet picture shifted by 60
  // across and 10 down), so it covers 5 to 14 after halving.
  const uint8_t* green = px + (7 * 300 + 7) * 4;  // inside the black block
  EXPECT_EQ((std::vector<int>{0, 254, 0, 255}), (std::vector<int>{green[0], green[1], green[2], green[3]}));

  // Background only: no picture, and the scaler says why.
  const SSubPacket empty = EncodeSubPacket(SSubPicture(100, 10, 0));
  EXPECT_EQ(0, img.GetDecodedWidth(empty.bytes.data(), empty.Len(), empty.param));
  int ret = 0;
  const std::string log = CaptureLog(
      [&] { ret = img.GetImage(empty.bytes.data(), empty.Len(), empty.param, 300, 600, &px, &w, &h); });
  // With nothing to scale, GetImage fails and clears the output pointer and both sizes.
  EXPECT_EQ(-1, ret);
  EXPECT_EQ(nullptr, px);
  EXPECT_EQ(0, w + h);
  // The stretcher logs both sizes as 0 when it is given the empty decode.
  EXPECT_NE(
      std::string::npos,
      log.find(
          "NmMtrlInfoCommon::CVobSubImageFastStretch::StretchBlt:: srcW: 0, srcH: 0; dstW: 0, dstH: 0\n"))
      << log;
}
