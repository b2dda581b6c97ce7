// A packet made by the DVD authoring tools, decoded here and by FFmpeg's dvdsub
// decoder: the pictures must agree pixel for pixel.
#include "material/vobsubimg/VobSubImageFast.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Sixteen distinct colours, so a wrong palette index shows up as a pixel mismatch.
const uint32_t kPalette[16] = {0x101010, 0xF0F0F0, 0x808080, 0x202080, 0xC02020, 0x20C020,
                               0x2020C0, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x123456,
                               0x654321, 0xABCDEF, 0xFEDCBA, 0x0F0F0F};

bool RunTool(const QString& program, const QStringList& args, const QString& stdinFile = {},
             const QString& stdoutFile = {}) {
  QProcess proc;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Both tools run with VIDEO_FORMAT set to NTSC, matching the ntsc-dvd target below.
  env.insert("VIDEO_FORMAT", "NTSC");
  proc.setProcessEnvironment(env);
  if (!stdinFile.isEmpty()) proc.setStandardInputFile(stdinFile);
  if (!stdoutFile.isEmpty()) proc.setStandardOutputFile(stdoutFile);
  proc.start(program, args);
  // Waits up to 120 seconds; a timeout, crash or non-zero exit fails the test and reports stderr.
  if (!proc.waitForFinished(120000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << ": " << proc.readAllStandardError().toStdString();
    return false;
  }
  return true;
}

// White shapes with a black outline on transparency: a bar, an "L" and a ring.
QImage SubtitleImage() {
  QImage img(240, 60, QImage::Format_ARGB32);
  auto letter = [](int x, int y) {
    const double d = std::hypot(x - 180.0, y - 30.0);
    // A bar at x 20 to 29, an L of a stem at x 60 to 69 and a foot at x 60 to 99, y 42 to 49, and
    // a ring of radius 12 to 20 around (180, 30).
    return (x >= 20 && x < 30 && y >= 10 && y < 50) || (x >= 60 && x < 70 && y >= 10 && y < 50) ||
           (x >= 60 && x < 100 && y >= 42 && y < 50) || (d >= 12 && d <= 20);
  };
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      bool outline = false;
      // Outline where any pixel within 2 in both axes is a letter, so the shapes grow by 2: x 18
      // to 202 and y 8 to 52.
      for (int dy = -2; dy <= 2 && !outline; ++dy) {
        for (int dx = -2; dx <= 2 && !outline; ++dx) outline = letter(x + dx, y + dy);
      }
      // Letters opaque white, outline opaque black, the rest fully transparent.
      img.setPixel(x, y, letter(x, y) ? 0xFFFFFFFF : outline ? 0xFF000000 : 0x00000000);
    }
  }
  return img;
}

// The first subpicture packet of an MPEG program stream.
std::vector<uint8_t> FirstSubPacket(const QString& path) {
  std::vector<uint8_t> bytes;
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, QFile::encodeName(path).constData(), nullptr, nullptr) < 0) return bytes;
  if (avformat_find_stream_info(fmt, nullptr) >= 0) {
    AVPacket* pkt = av_packet_alloc();
    // Stops at the first DVD subtitle packet; every packet read is unreferenced.
    while (bytes.empty() && av_read_frame(fmt, pkt) >= 0) {
      if (fmt->streams[pkt->stream_index]->codecpar->codec_id == AV_CODEC_ID_DVD_SUBTITLE) {
        bytes.assign(pkt->data, pkt->data + pkt->size);
      }
      av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
  }
  avformat_close_input(&fmt);
  return bytes;
}

}  // namespace

TEST(VobSubFfmpeg, AgreesWithFfmpegOnAnAuthoredPacket) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(SubtitleImage().save(dir.filePath("sub.png")));
  QFile xml(dir.filePath("sub.xml"));
  ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
  // One subpicture at (100, 300), shown from 0.5 to 1.5 seconds.
  xml.write("<subpictures><stream><spu start=\"00:00:00.50\" end=\"00:00:01.50\" image=\"" +
            QFile::encodeName(dir.filePath("sub.png")) +
            "\" xoffset=\"100\" yoffset=\"300\"/></stream></subpictures>");
  xml.close();
  // A two-second black NTSC DVD stream to carry the subtitle.
  ASSERT_TRUE(RunTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=black:s=720x480:d=2", "-target",
                                 "ntsc-dvd", "-y", dir.filePath("in.mpg")}));
  // spumux reads in.mpg on stdin and writes out.mpg on stdout.
  ASSERT_TRUE(
      RunTool("spumux", {"-s0", dir.filePath("sub.xml")}, dir.filePath("in.mpg"), dir.filePath("out.mpg")));

  const std::vector<uint8_t> packet = FirstSubPacket(dir.filePath("out.mpg"));
  ASSERT_GE(packet.size(), 4u);
  // The first two bytes give the packet size big-endian; equality shows the demuxer returned one
  // whole packet.
  ASSERT_EQ(packet.size(), size_t((packet[0] << 8) | packet[1]));
  // Bytes 2 and 3 give the control area offset, passed as packetParam.
  const int param = (packet[2] << 8) | packet[3];

  NmMtrlInfoCommon::CVobSubImageFast dec;
  const uint32_t custom[4] = {};
  dec.SetPalette(kPalette, false, custom);
  ASSERT_EQ(0, dec.Decode(packet.data(), static_cast<int>(packet.size()), param));

  // FFmpeg's decoder with the same palette; it crops to the non-transparent pixels.
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_DVD_SUBTITLE);
  ASSERT_NE(nullptr, codec);
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  AVDictionary* opts = nullptr;
  QString pal;
  // Six-digit hex colours separated by ", ", as in "101010, f0f0f0".
  for (uint32_t c : kPalette) pal += QString("%1%2").arg(pal.isEmpty() ? "" : ", ").arg(c, 6, 16, QChar('0'));
  av_dict_set(&opts, "palette", pal.toLatin1().constData(), 0);
  ASSERT_EQ(0, avcodec_open2(ctx, codec, &opts));
  av_dict_free(&opts);
  AVPacket* pkt = av_packet_alloc();
  ASSERT_EQ(0, av_new_packet(pkt, static_cast<int>(packet.size())));
  std::copy(packet.begin(), packet.end(), pkt->data);
  AVSubtitle sub{};
  int got = 0;
  ASSERT_GT(avcodec_decode_subtitle2(ctx, &sub, &got, pkt), 0);
  ASSERT_TRUE(got);
  ASSERT_EQ(1u, sub.num_rects);
  const AVSubtitleRect* rect = sub.rects[0];

  // The same picture inside the one-pixel border.
  EXPECT_EQ(185 + 2, dec.GetWidth());  // outline from x 18 to 202
  EXPECT_EQ(45 + 2, dec.GetHeight());  // and from y 8 to 52
  // FFmpeg's crop has no border, so each size is 2 smaller.
  ASSERT_EQ(rect->w + 2, dec.GetWidth());
  ASSERT_EQ(rect->h + 2, dec.GetHeight());
  const uint32_t* ffPalette = reinterpret_cast<const uint32_t*>(rect->data[1]);
  int mismatches = 0, opaque = 0;
  for (int y = 0; y < rect->h; ++y) {
    for (int x = 0; x < rect->w; ++x) {
      const uint32_t ff = ffPalette[rect->data[0][y * rect->linesize[0] + x]];
      // FFmpeg may keep a colour in a transparent entry; the decoder writes transparent black, so
      // those compare as 0.
      const uint32_t want = (ff >> 24) == 0 ? 0 : ff;
      // One pixel in from each side skips the border.
      const uint8_t* p = dec.GetPixels() + ((y + 1) * dec.GetWidth() + x + 1) * 4;
      // Bytes B, G, R, A reassembled as 0xAARRGGBB, the layout of FFmpeg's palette words.
      const uint32_t mine = (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
      mismatches += mine != want;
      opaque += (want >> 24) == 255;
    }
  }
  EXPECT_EQ(0, mismatches);
  // Rules out agreement on a picture that is almost entirely transparent.
  EXPECT_GT(opaque, 1000);

  avsubtitle_free(&sub);
  av_packet_free(&pkt);
  avcodec_free_context(&ctx);
}
