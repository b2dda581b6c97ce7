// SRT and ASS/SSA contents: plain texts, times, file order, broken and bad files.
#include <gtest/gtest.h>

#include <QDir>

#include "medialibs/bexlin/tests/BexlinTestLib.h"

namespace NmBexlinTest {
namespace {

using namespace NmDll::NmTxtSubsLoader;

// Inserts a carriage return before every line feed, e.g. "a\nb\n" becomes "a\r\nb\r\n"; the input
// must hold bare line feeds only, since an existing "\r\n" would turn into "\r\r\n".
std::string Crlf(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Out of time order, overlapping, with markup, entities and a line break.
const char kSrt[] =
    "1\n00:00:05,000 --> 00:00:06,500\n<i>Fifth</i> &amp; <b>last</b>\n\n"
    "2\n00:00:01,000 --> 00:00:02,000\nFirst line\nsecond line\n\n"
    "3\n00:00:01,500 --> 00:00:03,000\n<font color=\"#ff0000\">Overlap</font> &lt;3 &#233;t&#xE9;\n\n"
    "4\n01:02:03,004 --> 01:02:04,005\nLate, very late\n\n";
// Markup is dropped, &amp; and &lt; are decoded, both numeric forms of é are decoded, and the
// cue's line break stays as \n; 01:02:03,004 becomes 3600000+120000+3000+4 = 3723004 ms; the
// entries keep file order, not time order.
const std::vector<SEntry> kSrtEntries = {{5000, 6500, "Fifth & last"},
                                         {1000, 2000, "First line\nsecond line"},
                                         {1500, 3000, "Overlap <3 été"},
                                         {3723004, 3724005, "Late, very late"}};

// Override blocks, drawings, \N \n \h, commas in the text and in the name
// field, a Comment line, events out of time order.
const char kAss[] =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 480\n\n"
    "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, Bold\nStyle: "
    "Default,Arial,20,&H00FFFFFF,0\n\n"
    "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
    "Dialogue: 0,0:00:05.00,0:00:06.50,Default,,0,0,0,,{\\i1}Hello{\\i0}, world\\Nsecond line\n"
    "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,not an entry\n"
    "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Bob,0,0,0,,One,\\htwo, three &amp; four\n"
    "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\an8\\pos(10,10)\\p1}m 0 0 l 100 0 100 "
    "100{\\p0}Sign\n"
    "Dialogue: 0,0:00:07.00,0:00:08.00,Default,,0,0,0,,{\\p1}m 0 0 l 10 10 0 10{\\p0}\n"
    "Dialogue: 1,0:00:02.50,0:00:03.50,Default,,0,0,0,,{\\fad(200,200)}Line\\nsoft {\\b1}bold{\\b0}\n"
    "Dialogue: 0,0:00:02.50,0:00:03.50,Default,,0,0,0,,Same time, next line\n";
// Seven events give five entries: the Comment line and the drawing-only event at 7 s are dropped,
// \N and \n both become \n, \h becomes a space, the drawing before Sign is removed, and the Name
// field Bob never reaches the text.
const std::vector<SEntry> kAssEntries = {{5000, 6500, "Hello, world\nsecond line"},
                                         {1000, 2000, "One, two, three & four"},
                                         {3000, 4000, "Sign"},
                                         {2500, 3500, "Line\nsoft bold"},
                                         {2500, 3500, "Same time, next line"}};

// The older SSA layout: "Marked=" in the first field, [V4 Styles].
const char kSsa[] =
    "[Script Info]\nScriptType: v4.00\n\n[V4 Styles]\nFormat: Name, Fontname, Fontsize\nStyle: "
    "Default,Arial,20\n\n"
    "[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
    "Dialogue: Marked=0,0:00:02.00,0:00:03.00,Default,,0000,0000,0000,,Second{\\i1}!{\\i0}\n"
    "Dialogue: Marked=0,0:00:01.00,0:00:01.50,Default,,0000,0000,0000,,First\n";
// Both events load in file order, Second before First, with the override block cut from "Second!".
const std::vector<SEntry> kSsaEntries = {{2000, 3000, "Second!"}, {1000, 1500, "First"}};

// A timing line that does not parse, times going backwards, a cue without text.
// The demuxer reads the lines of a cue without a valid timing line as more text
// of the cue before; a cue that ends before it begins ends where it begins.
const char kBrokenSrt[] =
    "1\n00:00:01,000 --> 00:00:02,000\nGood one\n\n"
    "2\n00:00:0x,000 -> 00:00:03\nBroken timing\n\n"
    "3\n00:00:05,000 --> 00:00:04,000\nBackwards\n\n"
    "4\n00:00:04,000 --> 00:00:04,500\n\n\n"
    "5\n00:00:03,000 --> 00:00:06,000\nGood two\n\n";

// The first cue broken: the content no longer looks like SRT, the name decides.
const char kBrokenFirstSrt[] =
    "1\n00:00:01,000 -> 00:00:02\nBroken first\n\n"
    "2\n00:00:03,000 --> 00:00:04,000\nGood\n\n";

// One file: name gives its file name and extension, bytes its content, and entries what Entries
// must return after Load.
struct SFormatCase {
  const char* label;
  const char* name;
  std::string bytes;
  std::vector<SEntry> entries;
};
void PrintTo(const SFormatCase& c, std::ostream* os) { *os << c.label; }

class BexlinFormat : public ::testing::TestWithParam<SFormatCase> {};

TEST_P(BexlinFormat, EntriesInFileOrder) {
  const SFormatCase& c = GetParam();
  CLoaderFixture fx;
  // Write returns the path that Load then reads; no charset is named, so detection decides every
  // case.
  ASSERT_EQ(fx.Load(fx.Write(c.name, c.bytes)), 0) << Sink().Text();
  EXPECT_EQ(fx.Entries(), c.entries);
}

// The named_ and no_extension cases show that the content picks the format when it is clear. In
// broken_srt the lines of cue 2 join cue 1, cue 3's backwards end is moved to its begin, 5000, and
// the empty cue 4 is dropped. U+FFFE, bytes EF BF BE, comes back as U+FFFD. In broken_first_srt
// only the valid second cue remains.
INSTANTIATE_TEST_SUITE_P(
    Contents, BexlinFormat,
    ::testing::Values(SFormatCase{"srt", "a.srt", kSrt, kSrtEntries},
                      SFormatCase{"srt_crlf", "a.srt", Crlf(kSrt), kSrtEntries},
                      SFormatCase{"srt_named_ass", "a.ass", kSrt, kSrtEntries},
                      SFormatCase{"srt_no_extension", "subtitle", kSrt, kSrtEntries},
                      SFormatCase{"ass", "a.ass", kAss, kAssEntries},
                      SFormatCase{"ass_crlf", "a.ASS", Crlf(kAss), kAssEntries},
                      SFormatCase{"ass_named_ssa", "a.ssa", kAss, kAssEntries},
                      SFormatCase{"ssa", "a.ssa", kSsa, kSsaEntries},
                      SFormatCase{"broken_srt",
                                  "a.srt",
                                  kBrokenSrt,
                                  {{1000, 2000, "Good one\n2\n00:00:0x,000 -> 00:00:03\nBroken timing"},
                                   {5000, 5000, "Backwards"},
                                   {3000, 6000, "Good two"}}},
                      SFormatCase{"srt_swapped_mark",
                                  "a.srt",
                                  "1\n00:00:01,000 --> 00:00:02,000\nswapped \xEF\xBF\xBE mark\n\n",
                                  {{1000, 2000, "swapped \xEF\xBF\xBD mark"}}},
                      SFormatCase{"broken_first_srt", "a.srt", kBrokenFirstSrt, {{3000, 4000, "Good"}}}),
    [](const ::testing::TestParamInfo<SFormatCase>& info) { return std::string(info.param.label); });

// Override blocks removed from a cue leave no empty first or last line; in SRT
// only override blocks {\...} are markup and other braces are text, in ASS and
// SSA every brace block is an override block or a comment.
std::string SrtCue(int n, const std::string& text) {
  // Cue n runs from n s to n.5 s, so n must be 1 to 9; SrtCue(2, "x") gives "2\n00:00:02,000 -->
  // 00:00:02,500\nx\n\n".
  return std::to_string(n) + "\n00:00:0" + std::to_string(n) + ",000 --> 00:00:0" + std::to_string(n) +
         ",500\n" + text + "\n\n";
}
std::string AssCue(int n, const std::string& text) {
  // The ASS counterpart with the same times, 0:00:0n.00 to 0:00:0n.50, and the text after nine
  // fields.
  return "Dialogue: 0,0:00:0" + std::to_string(n) + ".00,0:00:0" + std::to_string(n) +
         ".50,Default,,0,0,0,," + text + "\n";
}
// A minimal script with no styles section; events naming Default must still load.
const char kAssEvents[] =
    "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

// A line that removed blocks leave empty is dropped only at a cue's start or end, so
// srt_several_lines keeps the empty middle line as "First\n\nThird". A cue left with no text at
// all is dropped while its neighbours stay. In ASS a first line holding only \h counts as empty,
// and {a comment} or {note} are removed like overrides.
INSTANTIATE_TEST_SUITE_P(
    Overrides, BexlinFormat,
    ::testing::Values(
        SFormatCase{
            "srt_leading_override_line", "a.srt", SrtCue(1, "{\\an8}\nTop line"), {{1000, 1500, "Top line"}}},
        SFormatCase{"srt_leading_override_line_crlf",
                    "a.srt",
                    Crlf(SrtCue(1, "{\\an8}\nTop line") + SrtCue(2, "Two\nlines\n{\\i1}{\\i0}")),
                    {{1000, 1500, "Top line"}, {2000, 2500, "Two\nlines"}}},
        SFormatCase{"srt_trailing_override_line",
                    "a.srt",
                    SrtCue(1, "Bottom\n{\\i1}{\\i0}"),
                    {{1000, 1500, "Bottom"}}},
        SFormatCase{"srt_several_lines",
                    "a.srt",
                    SrtCue(1, "{\\an8}\nFirst\n{\\i1}\nThird{\\i0}\n{\\an8}"),
                    {{1000, 1500, "First\n\nThird"}}},
        SFormatCase{"srt_braces_are_text",
                    "a.srt",
                    SrtCue(1, "{normal text} stays") + SrtCue(2, "{\\i1}Italic{\\i0} and {plain}") +
                        SrtCue(3, "{\\an8}{Sign}\nbelow"),
                    {{1000, 1500, "{normal text} stays"},
                     {2000, 2500, "Italic and {plain}"},
                     {3000, 3500, "{Sign}\nbelow"}}},
        SFormatCase{"srt_cue_becomes_empty",
                    "a.srt",
                    SrtCue(1, "Before") + SrtCue(2, "{\\an8}\n{\\i1}{\\i0}") + SrtCue(3, "After"),
                    {{1000, 1500, "Before"}, {3000, 3500, "After"}}},
        SFormatCase{"ass_override_lines",
                    "a.ass",
                    std::string(kAssEvents) + AssCue(1, "{\\an8}\\NTop line") + AssCue(2, "Bottom\\N{\\i1}") +
                        AssCue(3, "{\\an8}\\h\\NFirst\\N\\NThird\\N{\\b1}"),
                    {{1000, 1500, "Top line"}, {2000, 2500, "Bottom"}, {3000, 3500, "First\n\nThird"}}},
        SFormatCase{"ass_every_block_is_markup_crlf",
                    "a.ass",
                    Crlf(std::string(kAssEvents) + AssCue(1, "{a comment}Text{\\i1} more") +
                         AssCue(2, "{\\an8}\\N{note}") + AssCue(3, "After")),
                    {{1000, 1500, "Text more"}, {3000, 3500, "After"}}}),
    [](const ::testing::TestParamInfo<SFormatCase>& info) { return std::string(info.param.label); });

// Like SFormatCase, but with a charset passed to Load instead of expected entries.
struct SBadCase {
  const char* label;
  const char* name;
  std::string bytes;
  const char* charset;
};
void PrintTo(const SBadCase& c, std::ostream* os) { *os << c.label; }

// 4096 bytes of (i*7919) mod 256; because 7919 is odd, each run of 256 bytes holds every byte
// value once, NUL and control bytes included.
std::string Binary() {
  std::string s;
  for (int i = 0; i < 4096; ++i) s += static_cast<char>((i * 7919) % 256);
  return s;
}

// Script Info and an Events header with no event lines after it.
const char kAssHeader[] =
    "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

class BexlinBadFile : public ::testing::TestWithParam<SBadCase> {};

TEST_P(BexlinBadFile, IsAParsingErrorAndLeavesTheLoaderEmpty) {
  const SBadCase& c = GetParam();
  CLoaderFixture fx;
  // A good file is loaded first, so the failing load must also drop the four entries held from it.
  ASSERT_EQ(fx.Load(fx.Write("good.srt", kSrt)), 0);
  const std::string path = fx.Write(c.name, c.bytes);
  EXPECT_EQ(fx.Load(path, c.charset), kTxtSubErrParse);
  EXPECT_EQ(fx.Loader()->GetCount(), 0);
  // The log line starts with the function name and "::", as CLibLog::Write builds it, followed by
  // the quoted path.
  EXPECT_NE(Sink().Text().find("NmBexlin::CTxtSubLoader::Load:: \"" + path + "\""), std::string::npos);
}

// Every case must fail as kTxtSubErrParse, not as a missing input: an empty file, content that is
// not subtitles, and subtitles with no text left; also bytes invalid in the detected or named
// charset, including a UTF-16 file with an odd byte at the end, and an unknown charset name.
INSTANTIATE_TEST_SUITE_P(
    Files, BexlinBadFile,
    ::testing::Values(
        SBadCase{"empty", "empty.srt", "", ""}, SBadCase{"binary", "binary.srt", Binary(), ""},
        SBadCase{"binary_ass", "binary.ass", Binary(), ""},
        SBadCase{"plain_text", "notes.txt", "Hello,\nworld.\n", ""},
        SBadCase{"plain_text_named_srt", "notes.srt", "Hello,\nworld.\n", ""},
        SBadCase{"ass_without_events", "a.ass", kAssHeader, ""},
        SBadCase{"ass_only_drawings", "a.ass",
                 std::string(kAssHeader) +
                     "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\p1}m 0 0 l 9 9{\\p0}\n",
                 ""},
        SBadCase{"srt_only_blank_cues", "a.srt", "1\n00:00:01,000 --> 00:00:02,000\n{\\i1}{\\i0}\n\n", ""},
        SBadCase{"invalid_utf8_after_bom", "a.srt",
                 "\xEF\xBB\xBF"
                 "1\n00:00:01,000 --> 00:00:02,000\nbad \xC3\x28\n\n",
                 ""},
        SBadCase{"utf16_cut_in_half", "a.srt",
                 "\xFF\xFE" + Encode("1\n00:00:01,000 --> 00:00:02,000\nab\n", "UTF-16LE") + "\x31", ""},
        SBadCase{"gbk_named_utf8", "a.srt", Encode("1\n00:00:01,000 --> 00:00:02,000\n你好\n\n", "GBK"),
                 "UTF-8"},
        SBadCase{"unknown_charset_name", "a.srt", kSrt, "NO-SUCH-CHARSET"}),
    [](const ::testing::TestParamInfo<SBadCase>& info) { return std::string(info.param.label); });

TEST(BexlinNoInput, MissingFileOrFolderIsNoInputFile) {
  CLoaderFixture fx;
  const std::string good = fx.Write("good.srt", kSrt);
  // The path without its last component, which is the fixture's folder: it exists but is not a
  // file.
  const QString folder = QString::fromStdString(good).section('/', 0, -2);
  // A missing file, a folder and an empty path, each after a good load, so the failure must also
  // empty the loader.
  for (const std::string& path : {good + ".missing", folder.toStdString(), std::string()}) {
    ASSERT_EQ(fx.Load(good), 0);
    EXPECT_EQ(fx.Load(path), kTxtSubErrNoInput) << path;
    EXPECT_EQ(fx.Loader()->GetCount(), 0) << path;
  }
  // Calls the interface directly, since the fixture never passes null; a null path and a null
  // charset also give no input.
  EXPECT_EQ(fx.Loader()->Load(nullptr, nullptr), kTxtSubErrNoInput);
}

TEST(BexlinLoader, IndexOutOfRangeAndClear) {
  CLoaderFixture fx;
  ASSERT_EQ(fx.Load(fx.Write("a.srt", kSrt)), 0);
  ITxtSubLoader* l = fx.Loader();
  ASSERT_EQ(l->GetCount(), 4);
  // Both -1 and 4, one past the last index, are out of range and give zero times and an empty
  // text.
  for (int i : {-1, 4}) {
    EXPECT_EQ(l->GetBegin(i), 0);
    EXPECT_EQ(l->GetEnd(i), 0);
    EXPECT_EQ(std::u16string(l->GetText(i)), u"");
  }
  l->Clear();
  EXPECT_EQ(l->GetCount(), 0);
  // GetText must return a valid empty string after Clear, because constructing a u16string from it
  // needs a non-null pointer.
  EXPECT_EQ(std::u16string(l->GetText(0)), u"");
}

}  // namespace
}  // namespace NmBexlinTest
