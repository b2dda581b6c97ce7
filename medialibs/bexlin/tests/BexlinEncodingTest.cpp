// Character sets: every file holds three cues in one language and one encoding;
// the loader must hand back the same UTF-16 texts whatever the encoding.
#include <gtest/gtest.h>

#include "medialibs/bexlin/tests/BexlinTestLib.h"

namespace NmBexlinTest {
namespace {

using namespace NmDll::NmTxtSubsLoader;

const std::vector<std::string> kChinese = {"你好，世界。今天天气很好。", "我们一起去吃饭吧！",
                                           "这部电影非常有意思。"};
const std::vector<std::string> kChineseTrad = {"你好，世界。今天天氣很好。", "我們一起去吃飯吧！",
                                               "這部電影非常有意思。"};
const std::vector<std::string> kJapanese = {"こんにちは、世界。", "今日はいい天気ですね。",
                                            "この映画はとても面白いです。"};
const std::vector<std::string> kRussian = {"Привет, мир.", "Сегодня хорошая погода.",
                                           "Этот фильм очень интересный."};
// Typographic quotes, the ellipsis and the dash lie in 0x80-0x9F, where Windows-1252
// and ISO-8859-1 differ.
const std::vector<std::string> kFrench = {"Où est la bibliothèque ?", "«Ça va», dit-il… «très bien».",
                                          "Le garçon n’a pas mangé la “crème brûlée” — non."};
// One cue each, using only letters from 0xA0 up, so the CP1252 file has no byte in 0x80-0x9F.
const std::vector<std::string> kGerman = {"Schöne Grüße aus München."};
const std::vector<std::string> kIcelandic = {"Þetta er ðað, já."};

// One parameterized case: the text is written in ext's layout and encoded with charset, and bom's
// raw bytes are put before it unchanged.
struct SEncodingCase {
  const char* label;
  const char* ext;
  const char* charset;  // iconv name the test encodes with
  const char* bom;
  const std::vector<std::string>* lines;
};

// Cue i runs from i+1 s to i+1.9 s, and the seconds are written as one digit after 0, so at most
// nine lines fit; for i = 0 the timing line is 00:00:01,000 --> 00:00:01,900.
std::string Srt(const std::vector<std::string>& lines) {
  std::string s;
  for (size_t i = 0; i < lines.size(); ++i) {
    s += std::to_string(i + 1) + "\n00:00:0" + std::to_string(i + 1) + ",000 --> 00:00:0" +
         std::to_string(i + 1) + ",900\n" + lines[i] + "\n\n";
  }
  return s;
}

// The same times as Srt in ASS centiseconds, 0:00:01.00 to 0:00:01.90; the nine fields before Text
// are left at fixed values on each Dialogue line.
std::string Ass(const std::vector<std::string>& lines) {
  std::string s =
      "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\nStyle: "
      "Default,Arial,20\n\n"
      "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    s += "Dialogue: 0,0:00:0" + std::to_string(i + 1) + ".00,0:00:0" + std::to_string(i + 1) +
         ".90,Default,,0,0,0,," + lines[i] + "\n";
  }
  return s;
}

void PrintTo(const SEncodingCase& c, std::ostream* os) { *os << c.label; }

class BexlinEncoding : public ::testing::TestWithParam<SEncodingCase> {};

TEST_P(BexlinEncoding, TextsComeBackInUtf16) {
  const SEncodingCase& c = GetParam();
  const std::string ext = c.ext;
  // Only "srt" picks the SRT writer, so the ssa case gets the v4.00+ ASS layout under an .ssa
  // name.
  const std::string text = ext == "srt" ? Srt(*c.lines) : Ass(*c.lines);
  CLoaderFixture fx;
  const std::string path =
      fx.Write(std::string(c.label) + "." + ext, std::string(c.bom) + Encode(text, c.charset));
  // On failure the sink's recorded messages are printed with the assertion.
  ASSERT_EQ(fx.Load(path), 0) << Sink().Text();
  std::vector<SEntry> want;
  for (size_t i = 0; i < c.lines->size(); ++i) {
    // The expected times match both writers: cue i begins at (i+1)*1000 ms and ends 900 ms later,
    // e.g. 2000 to 2900 for i = 1.
    const int begin = static_cast<int>(i + 1) * 1000;
    want.push_back({begin, begin + 900, (*c.lines)[i]});
  }
  EXPECT_EQ(fx.Entries(), want);
}

// The name generator uses each label as the test name, so labels must be unique and valid gtest
// names.
INSTANTIATE_TEST_SUITE_P(
    Charsets, BexlinEncoding,
    ::testing::Values(SEncodingCase{"utf8", "srt", "UTF-8", "", &kChinese},
                      SEncodingCase{"utf8_bom", "srt", "UTF-8", "\xEF\xBB\xBF", &kFrench},
                      SEncodingCase{"utf16le_bom", "srt", "UTF-16LE", "\xFF\xFE", &kChinese},
                      SEncodingCase{"utf16be_bom", "srt", "UTF-16BE", "\xFE\xFF", &kRussian},
                      SEncodingCase{"utf16le", "srt", "UTF-16LE", "", &kChinese},
                      SEncodingCase{"utf16be", "srt", "UTF-16BE", "", &kJapanese},
                      SEncodingCase{"utf16le_ass", "ass", "UTF-16LE", "", &kFrench},
                      SEncodingCase{"gbk", "srt", "GBK", "", &kChinese},
                      SEncodingCase{"gbk_ass", "ass", "GBK", "", &kChinese},
                      SEncodingCase{"big5", "srt", "BIG5", "", &kChineseTrad},
                      SEncodingCase{"sjis", "srt", "SHIFT_JIS", "", &kJapanese},
                      SEncodingCase{"sjis_ssa", "ssa", "SHIFT_JIS", "", &kJapanese},
                      SEncodingCase{"cp1251", "srt", "CP1251", "", &kRussian},
                      SEncodingCase{"cp1252", "srt", "CP1252", "", &kFrench},
                      SEncodingCase{"cp1252_german", "srt", "CP1252", "", &kGerman},
                      SEncodingCase{"cp1252_icelandic", "srt", "CP1252", "", &kIcelandic}),
    [](const ::testing::TestParamInfo<SEncodingCase>& info) { return std::string(info.param.label); });

// A caller that knows the character set names it; the detection is not asked.
TEST(BexlinEncodingGiven, NamedCharsetReplacesDetection) {
  CLoaderFixture fx;
  // One short Latin-2 cue: on its own it would be read as Windows-1252.
  const std::string path = fx.Write("pl.srt", Encode(Srt({"Zażółć gęślą jaźń"}), "CP1250"));
  // The file is encoded with the name CP1250 but given to the loader as WINDOWS-1250; the expected
  // Polish text comes back only if the named charset is used.
  ASSERT_EQ(fx.Load(path, "WINDOWS-1250"), 0) << Sink().Text();
  EXPECT_EQ(fx.Entries(), (std::vector<SEntry>{{1000, 1900, "Zażółć gęślą jaźń"}}));
}

}  // namespace
}  // namespace NmBexlinTest
