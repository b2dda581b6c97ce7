/*
 * Checks the settings file through the interface CreateSetting returns: loads of missing, empty,
 * damaged and oddly valued files, round trips of every value, the exact bytes a default save
 * writes, save failures, the traces the section writers log, and the mapping between combo indices
 * and counts. Each fixture test works in its own temporary folder. Files are compared as flattened
 * lists of element paths or byte for byte, and many checks rely on every load starting from the
 * defaults.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dbglog/testsupport/LogCapture.h"
#include "foundation/fileio/testsupport/LockedFolder.h"
#include "settings/ISetting.h"
#include "settings/internal/CSettingModes.h"

using namespace NmSetting;
using NmSettingPlayCtrl::ISettingPlayCtrlDilg;

namespace {

// Truncates because tests write the same path again with texts of other lengths, and a longer
// earlier text would otherwise leave its tail.
void WriteAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(data);
}

// Every element of the file as "path=text" (text only for leaves), in order.
void Flatten(const tinyxml2::XMLElement* e, const std::string& prefix, std::vector<std::string>& out) {
  // For example <Glbl><ShowTips>true</ShowTips><UiLanguage/></Glbl> gives "Glbl",
  // "Glbl/ShowTips=true" and "Glbl/UiLanguage=": an element with children gets no "=", and an
  // empty leaf gets an empty text.
  for (; e; e = e->NextSiblingElement()) {
    const std::string path = prefix + e->Name();
    if (e->FirstChildElement()) {
      out.push_back(path);
      Flatten(e->FirstChildElement(), path + "/", out);
    } else {
      out.push_back(path + "=" + (e->GetText() ? e->GetText() : ""));
    }
  }
}

std::vector<std::string> FlattenFile(const QString& path) {
  tinyxml2::XMLDocument doc;
  // EXPECT, not ASSERT, because ASSERT can only return from a function returning void.
  EXPECT_EQ(doc.LoadFile(QFile::encodeName(path).constData()), tinyxml2::XML_SUCCESS);
  std::vector<std::string> out;
  // The file has several top-level elements (Ver, Glbl, Exten and so on), so the walk starts at
  // the first one and follows its siblings.
  Flatten(doc.FirstChildElement(), "", out);
  return out;
}

std::vector<std::string> DrawKeys(const std::string& mode, const char* target, const char* native) {
  return {mode + "/DrawDilg", mode + "/DrawDilg/ShowTarget=" + target,
          mode + "/DrawDilg/ShowNative=" + native};
}

// The flattened file that a save of defaults writes, in the writer's order, since whole vectors
// are compared. Exten has only the shared PlayCtrl keys, Listen and Imit add the dialogue keys
// with their own repeat and interval, and Modify has only DrawDilg.
std::vector<std::string> DefaultFile() {
  std::vector<std::string> v = {"Ver=1", "Glbl", "Glbl/ShowTips=true", "Glbl/UiLanguage=", "Exten"};
  auto add = [&v](const std::vector<std::string>& more) { v.insert(v.end(), more.begin(), more.end()); };
  auto playBase = [](const std::string& m) {
    return std::vector<std::string>{m + "/PlayCtrl", m + "/PlayCtrl/MtrlEnd=Dilg",
                                    m + "/PlayCtrl/PrgpEndOper=Nxt", m + "/PlayCtrl/PrgpMode=true",
                                    m + "/PlayCtrl/PrgpRepeatTimes=1"};
  };
  // The parser has already undone the escaping, so CmpRltn reads ">=" here although the file holds
  // "&gt;=".
  auto playDilg = [](const std::string& m, const char* repeat, const char* interval) {
    return std::vector<std::string>{m + "/PlayCtrl/NxtDlgOper=NxtDilg", m + "/PlayCtrl/RepeatTimes=" + repeat,
                                    m + "/PlayCtrl/IntervalBtwnDilgs=" + interval,
                                    m + "/PlayCtrl/CmpRltn=>=", m + "/PlayCtrl/CmpNum=0"};
  };
  add(DrawKeys("Exten", "true", "true"));
  add(playBase("Exten"));
  v.push_back("Listen");
  add(DrawKeys("Listen", "true", "true"));
  add(playBase("Listen"));
  add(playDilg("Listen", "2", "1"));
  v.push_back("Imit");
  add(DrawKeys("Imit", "true", "true"));
  add(playBase("Imit"));
  add(playDilg("Imit", "1", "0"));
  v.push_back("Modify");
  add(DrawKeys("Modify", "true", "true"));
  add({"MtrlMake", "MtrlMake/AudioQ=Average", "MtrlMake/RawStffDir="});
  return v;
}

// Listen defaults to 2 repeats and 1 second, Imit to 1 and 0; all the other values are the same
// for both.
void ExpectDialogueDefaults(ISettingPlayCtrlDilg* p, int repeat, int interval) {
  EXPECT_EQ(p->GetMtrlEnd(), kMtrlEnd_Dilg);
  EXPECT_EQ(p->GetPrgpEndOper(), kPrgpEnd_Nxt);
  EXPECT_TRUE(p->GetPrgpMode());
  EXPECT_EQ(p->GetPrgpRepeatTimes(), 1);
  EXPECT_EQ(p->GetNxtDlgOper(), kNxtDlg_NxtDilg);
  EXPECT_EQ(p->GetRepeatTimes(), repeat);
  EXPECT_EQ(p->GetIntervalBtwnDilgs(), interval);
  EXPECT_EQ(p->GetCmpRltn(), kCmpRltn_GE);
  EXPECT_EQ(p->GetCmpNum(), 0);
}

// dir comes before path because members are initialised in declaration order and path uses dir.
// Nothing exists at path until a test writes or saves it.
struct SettingTest : ::testing::Test {
  QTemporaryDir dir;
  QString path = dir.path() + "/Setting.sta";
  std::unique_ptr<ISetting> set{CreateSetting()};

  // Loads a file holding text; expects the load to succeed.
  void LoadText(const QByteArray& text) {
    WriteAll(path, text);
    // A failed ASSERT returns only from LoadText; the calling test goes on, so the checks after it
    // still run.
    ASSERT_EQ(set->LoadFromSettingFile(path), 0);
  }
};

}  // namespace

TEST_F(SettingTest, MissingFileKeepsDefaultsAndIsCreatedAtSave) {
  set->GetGlbl()->SetShowTips(false);  // replaced by the default at load
  // -1 because no file is there, yet the object is reset and keeps the path, so the save below
  // creates the file.
  EXPECT_EQ(set->LoadFromSettingFile(path), -1);
  EXPECT_TRUE(set->GetGlbl()->GetShowTips());
  ExpectDialogueDefaults(set->GetListen()->GetPlayCtrl(), 2, 1);
  ExpectDialogueDefaults(set->GetImitate()->GetPlayCtrl(), 1, 0);
  EXPECT_EQ(set->GetExtn()->GetPlayCtrl()->GetMtrlEnd(), kMtrlEnd_Dilg);
  EXPECT_EQ(set->GetMtrlMake()->GetAudioQ(), kAudioQ_Average);
  EXPECT_EQ(set->GetMtrlMake()->GetRawStffDir(), "");
  ASSERT_EQ(set->UpdateToSettingFile(), 0);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  EXPECT_EQ(FlattenFile(path), DefaultFile());
}

TEST_F(SettingTest, ValuesRoundTrip) {
  // Only names the file; the result is -1 because nothing is there yet.
  set->LoadFromSettingFile(path);
  set->GetGlbl()->SetShowTips(false);
  set->GetExtn()->GetDrawDilg()->SetShowNative(false);
  set->GetExtn()->GetPlayCtrl()->SetMtrlEnd(kMtrlEnd_Stop);
  set->GetExtn()->GetPlayCtrl()->SetPrgpMode(false);
  // Run flags are not kept in the file: this flag and Modify's read back false after the reload,
  // and DefaultFile has no key for them.
  set->GetExtn()->SetRunFlag(true);
  ISettingPlayCtrlDilg* lst = set->GetListen()->GetPlayCtrl();
  lst->SetPrgpEndOper(kPrgpEnd_Replay);
  lst->SetPrgpRepeatTimes(4);
  lst->SetNxtDlgOper(kNxtDlg_Replay);
  lst->SetRepeatTimes(5);
  lst->SetIntervalBtwnDilgs(3);
  lst->SetCmpRltn(kCmpRltn_LT);
  lst->SetCmpNum(4);
  set->GetImitate()->GetDrawDilg()->SetShowTarget(false);
  set->GetImitate()->GetPlayCtrl()->SetCmpRltn(7);  // not in the table: "Err!", read back as >=
  set->GetModify()->SetRunFlag(true);
  set->GetMtrlMake()->SetAudioQ(6);  // a level the file cannot name: read back as Average
  // The &, < and > have to be escaped on write, and the UTF-8 bytes have to come back unchanged.
  set->GetMtrlMake()->SetRawStffDir("/media/Films & <Series>/\xE5\xAD\xA6");
  ASSERT_EQ(set->UpdateToSettingFile(), 0);
  const std::vector<std::string> flat = FlattenFile(path);
  // The parsed text is compared, so "Err!" appears here unescaped; on reload each table's fallback
  // comes out.
  EXPECT_NE(std::find(flat.begin(), flat.end(), "Imit/PlayCtrl/CmpRltn=Err!"), flat.end());
  EXPECT_NE(std::find(flat.begin(), flat.end(), "MtrlMake/AudioQ=Err!"), flat.end());

  std::unique_ptr<ISetting> again(CreateSetting());
  ASSERT_EQ(again->LoadFromSettingFile(path), 0);
  EXPECT_FALSE(again->GetGlbl()->GetShowTips());
  EXPECT_TRUE(again->GetExtn()->GetDrawDilg()->GetShowTarget());
  EXPECT_FALSE(again->GetExtn()->GetDrawDilg()->GetShowNative());
  EXPECT_EQ(again->GetExtn()->GetPlayCtrl()->GetMtrlEnd(), kMtrlEnd_Stop);
  EXPECT_FALSE(again->GetExtn()->GetPlayCtrl()->GetPrgpMode());
  EXPECT_FALSE(again->GetExtn()->GetRunFlag());
  ISettingPlayCtrlDilg* l2 = again->GetListen()->GetPlayCtrl();
  EXPECT_EQ(l2->GetPrgpEndOper(), kPrgpEnd_Replay);
  EXPECT_EQ(l2->GetPrgpRepeatTimes(), 4);
  EXPECT_EQ(l2->GetNxtDlgOper(), kNxtDlg_Replay);
  EXPECT_EQ(l2->GetRepeatTimes(), 5);
  EXPECT_EQ(l2->GetIntervalBtwnDilgs(), 3);
  EXPECT_EQ(l2->GetCmpRltn(), kCmpRltn_LT);
  EXPECT_EQ(l2->GetCmpNum(), 4);
  EXPECT_FALSE(again->GetImitate()->GetDrawDilg()->GetShowTarget());
  EXPECT_EQ(again->GetImitate()->GetPlayCtrl()->GetCmpRltn(), kCmpRltn_GE);
  EXPECT_FALSE(again->GetModify()->GetRunFlag());
  EXPECT_EQ(again->GetMtrlMake()->GetAudioQ(), kAudioQ_Average);
  EXPECT_EQ(again->GetMtrlMake()->GetRawStffDir(), "/media/Films & <Series>/\xE5\xAD\xA6");

  // Loading another file starts from the defaults again.
  EXPECT_EQ(again->LoadFromSettingFile(dir.path() + "/Setting.stb"), -1);
  ExpectDialogueDefaults(again->GetListen()->GetPlayCtrl(), 2, 1);
  EXPECT_TRUE(again->GetGlbl()->GetShowTips());
}

// The interface language: kept through a save and a load; a file of an older
// version without the element, or with a text that names no language, reads as
// empty (the system's choice).
TEST_F(SettingTest, UiLanguageRoundTripAndOlderFiles) {
  // One object is reloaded on each pass. The first load finds no file, and each later load reads
  // the previous save.
  for (const char* lang : {"zh", "en", ""}) {
    set->LoadFromSettingFile(path);
    set->GetGlbl()->SetUiLanguage(lang);
    ASSERT_EQ(set->UpdateToSettingFile(), 0);
    // Index 3 is UiLanguage, because Ver, Glbl and Glbl/ShowTips come before it.
    EXPECT_EQ(FlattenFile(path)[3], std::string("Glbl/UiLanguage=") + lang);
    std::unique_ptr<ISetting> again(CreateSetting());
    ASSERT_EQ(again->LoadFromSettingFile(path), 0);
    EXPECT_EQ(again->GetGlbl()->GetUiLanguage(), lang);
  }
  // Files without Ver still load with 0. ZH fails because names are matched case-sensitively, and
  // " en" fails because blanks are not trimmed.
  const struct {
    const char* text;
    const char* lang;
  } files[] = {
      {"<Ver>1</Ver><Glbl><ShowTips>false</ShowTips></Glbl>", ""},
      {"<Ver>1</Ver><Glbl><ShowTips>false</ShowTips><UiLanguage>zh</UiLanguage></Glbl>", "zh"},
      {"<Glbl><UiLanguage>ZH</UiLanguage></Glbl>", ""},
      {"<Glbl><UiLanguage>fr</UiLanguage></Glbl>", ""},
      {"<Glbl><UiLanguage> en</UiLanguage></Glbl>", ""},
      {"<Glbl><UiLanguage/></Glbl>", ""},
  };
  for (const auto& f : files) {
    set->GetGlbl()->SetUiLanguage("en");  // replaced at load
    LoadText(f.text);
    EXPECT_EQ(set->GetGlbl()->GetUiLanguage(), f.lang) << f.text;
  }
}

TEST_F(SettingTest, OddValuesAndDamagedSections) {
  struct Case {
    const char* what;
    const char* xml;
    std::function<void(ISetting*)> check;
  };
  // Put in front of every case, so each file starts with the declaration and version 1.
  const char* decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Ver>1</Ver>\n";
  const Case cases[] = {
      {"only the exact text true is true",
       "<Glbl><ShowTips>false</ShowTips></Glbl><Listen><DrawDilg/><PlayCtrl><PrgpMode>TRUE</PrgpMode>"
       "</PlayCtrl></Listen>",
       [](ISetting* s) {
         // TRUE in capitals reads as false. The empty DrawDilg is needed, since without it the
         // whole Listen section would keep its defaults.
         EXPECT_FALSE(s->GetListen()->GetPlayCtrl()->GetPrgpMode());
         EXPECT_FALSE(s->GetGlbl()->GetShowTips());
       }},
      {"unknown names give the fallback, numbers read like atoi",
       "<Listen><DrawDilg/><PlayCtrl><MtrlEnd>stop</MtrlEnd><PrgpEndOper>Next</PrgpEndOper>"
       "<NxtDlgOper>pause</NxtDlgOper><RepeatTimes>abc</RepeatTimes><IntervalBtwnDilgs> 3s"
       "</IntervalBtwnDilgs><CmpRltn>=&gt;</CmpRltn><CmpNum>-2</CmpNum></PlayCtrl></Listen>"
       "<Imit><DrawDilg/><PlayCtrl><CmpRltn>&lt;</CmpRltn><MtrlEnd>Lib</MtrlEnd></PlayCtrl></Imit>"
       "<MtrlMake><AudioQ>Worst</AudioQ></MtrlMake>",
       [](ISetting* s) {
         ISettingPlayCtrlDilg* p = s->GetListen()->GetPlayCtrl();
         // "stop" is no name of the table, so the table's fallback Single comes out, not the Dilg
         // default.
         EXPECT_EQ(p->GetMtrlEnd(), kMtrlEnd_Single);
         EXPECT_EQ(p->GetPrgpEndOper(), kPrgpEnd_Nxt);
         EXPECT_EQ(p->GetNxtDlgOper(), kNxtDlg_NxtDilg);
         EXPECT_EQ(p->GetRepeatTimes(), 1);  // 0, clamped to the lowest count
         // Read like atoi: the leading blank is skipped and reading stops at the s, giving 3.
         EXPECT_EQ(p->GetIntervalBtwnDilgs(), 3);
         // "=>" is no name, so GE is the fallback; the &lt; of Imit decodes to < and reads as LT.
         EXPECT_EQ(p->GetCmpRltn(), kCmpRltn_GE);
         EXPECT_EQ(p->GetCmpNum(), -2);
         EXPECT_EQ(s->GetImitate()->GetPlayCtrl()->GetCmpRltn(), kCmpRltn_LT);
         EXPECT_EQ(s->GetImitate()->GetPlayCtrl()->GetMtrlEnd(), kMtrlEnd_Lib);
         EXPECT_EQ(s->GetMtrlMake()->GetAudioQ(), kAudioQ_Average);
       }},
      {"repeat counts and intervals outside the combos' ranges are clamped on load",
       "<Listen><DrawDilg/><PlayCtrl><PrgpRepeatTimes>9</PrgpRepeatTimes><RepeatTimes>-3</RepeatTimes>"
       "<IntervalBtwnDilgs>60</IntervalBtwnDilgs></PlayCtrl></Listen>"
       "<Imit><DrawDilg/><PlayCtrl><PrgpRepeatTimes>0</PrgpRepeatTimes><RepeatTimes>6</RepeatTimes>"
       "<IntervalBtwnDilgs>-1</IntervalBtwnDilgs></PlayCtrl></Imit>",
       [](ISetting* s) {
         ISettingPlayCtrlDilg* l = s->GetListen()->GetPlayCtrl();
         ISettingPlayCtrlDilg* i = s->GetImitate()->GetPlayCtrl();
         // Clamped to counts 1 to 5 and seconds 0 to 4: for Listen 9 gives 5, -3 gives 1 and 60
         // gives 4; for Imit 0 gives 1, 6 gives 5 and -1 gives 0.
         EXPECT_EQ(l->GetPrgpRepeatTimes(), 5);
         EXPECT_EQ(l->GetRepeatTimes(), 1);
         EXPECT_EQ(l->GetIntervalBtwnDilgs(), 4);
         EXPECT_EQ(i->GetPrgpRepeatTimes(), 1);
         EXPECT_EQ(i->GetRepeatTimes(), 5);
         EXPECT_EQ(i->GetIntervalBtwnDilgs(), 0);
       }},
      {"modification always shows both lines",
       "<Modify><DrawDilg><ShowTarget>false</ShowTarget><ShowNative>false</ShowNative></DrawDilg></Modify>",
       [](ISetting* s) {
         // The false values in the file have no effect, because Load shows both lines.
         EXPECT_TRUE(s->GetModify()->GetDrawDilg()->GetShowTarget());
         EXPECT_TRUE(s->GetModify()->GetDrawDilg()->GetShowNative());
       }},
      {"a section without PlayCtrl or DrawDilg keeps all its defaults",
       "<Exten><DrawDilg><ShowTarget>false</ShowTarget></DrawDilg></Exten>"
       "<Listen><PlayCtrl><RepeatTimes>5</RepeatTimes></PlayCtrl></Listen>"
       "<Imit><DrawDilg><ShowNative>false</ShowNative></DrawDilg><PlayCtrl><RepeatTimes>4</RepeatTimes>"
       "</PlayCtrl></Imit>",
       [](ISetting* s) {
         // Exten has no PlayCtrl, so its DrawDilg is not read. Listen has no DrawDilg, so its
         // RepeatTimes of 5 is dropped.
         EXPECT_TRUE(s->GetExtn()->GetDrawDilg()->GetShowTarget());
         EXPECT_EQ(s->GetListen()->GetPlayCtrl()->GetRepeatTimes(), 2);
         EXPECT_FALSE(s->GetImitate()->GetDrawDilg()->GetShowNative());  // the next section still reads
         EXPECT_EQ(s->GetImitate()->GetPlayCtrl()->GetRepeatTimes(), 4);
       }},
      {"missing keys keep defaults; empty elements read as empty texts; first element of a name counts",
       "<Glbl><ShowTips/></Glbl><Glbl><ShowTips>true</ShowTips></Glbl>"
       "<Imit><DrawDilg/><PlayCtrl><RepeatTimes>3</RepeatTimes><RepeatTimes>5</RepeatTimes>"
       "<CmpNum></CmpNum><PrgpEndOper/><IntervalBtwnDilgs/></PlayCtrl></Imit><MtrlMake><RawStffDir/></"
       "MtrlMake>",
       [](ISetting* s) {
         // The empty ShowTips reads as false, and the second Glbl is never read.
         EXPECT_FALSE(s->GetGlbl()->GetShowTips());
         EXPECT_EQ(s->GetImitate()->GetPlayCtrl()->GetPrgpEndOper(), 1);  // the fallback
         EXPECT_EQ(s->GetImitate()->GetPlayCtrl()->GetIntervalBtwnDilgs(), 0);
         // Earlier cases loaded other Listen values into this same object, so this shows that each
         // load starts from the defaults.
         ExpectDialogueDefaults(s->GetListen()->GetPlayCtrl(), 2, 1);
         // Of the two RepeatTimes elements, the first one wins.
         EXPECT_EQ(s->GetImitate()->GetPlayCtrl()->GetRepeatTimes(), 3);
         EXPECT_EQ(s->GetImitate()->GetPlayCtrl()->GetCmpNum(), 0);
         EXPECT_EQ(s->GetMtrlMake()->GetRawStffDir(), "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadText(QByteArray(decl) + c.xml);
    c.check(set.get());
  }
}

TEST_F(SettingTest, UnreadableFilesGiveDefaults) {
  const QByteArray files[] = {
      "",
      "<Glbl><ShowTips>false</ShowTips></Glbl><Listen><DrawDilg>",  // cut short
      "<Ver>2</Ver><Glbl><ShowTips>false</ShowTips>",               // another version, unclosed
      "\x01\x02 binary",
  };
  // Each of these loads with 0 and leaves the defaults, even where a readable ShowTips false comes
  // before the damage.
  for (const QByteArray& f : files) {
    LoadText(f);
    EXPECT_TRUE(set->GetGlbl()->GetShowTips());
    ExpectDialogueDefaults(set->GetListen()->GetPlayCtrl(), 2, 1);
  }
  // A file that does not parse is kept aside before the next save replaces it.
  LoadText("<Glbl><ShowTips>false</ShowTips>");
  ASSERT_EQ(set->UpdateToSettingFile(), 0);
  QFile bad(path + ".bad");
  ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
  EXPECT_TRUE(bad.readAll().endsWith("<Glbl><ShowTips>false</ShowTips>"));
  // Another version number changes nothing in a file that parses.
  LoadText("<Ver>2</Ver><Glbl><ShowTips>false</ShowTips></Glbl>");
  EXPECT_FALSE(set->GetGlbl()->GetShowTips());
}

TEST_F(SettingTest, SaveFailuresAndReadOnlyFile) {
  std::unique_ptr<ISetting> fresh(CreateSetting());
  EXPECT_EQ(fresh->UpdateToSettingFile(), -1);  // no file named yet
  // A path in a missing folder gives -1 at load and again at save.
  EXPECT_EQ(fresh->LoadFromSettingFile(dir.path() + "/no/such/Setting.sta"), -1);
  EXPECT_EQ(fresh->UpdateToSettingFile(), -1);

  WriteAll(path, "<Glbl><ShowTips>false</ShowTips></Glbl>");
  // The owner may only read the file; the load gives write permission back, so the save succeeds.
  QFile::setPermissions(path, QFile::ReadOwner);
  ASSERT_EQ(set->LoadFromSettingFile(path), 0);
  EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
  set->GetGlbl()->SetShowTips(true);
  EXPECT_EQ(set->UpdateToSettingFile(), 0);
  // Index 2 is ShowTips, because Ver and Glbl come first.
  EXPECT_EQ(FlattenFile(path)[2], "Glbl/ShowTips=true");
}

TEST_F(SettingTest, SaveRewritesAWritableFileInAFolderWithoutWriteAccess) {
  // The folder holds a writable Setting.sta, but WriteFileAtomic cannot create its temporary file
  // there, so it has to rewrite the file itself.
  const QString locked = NmTestLock::MakeLockedFolder(dir.path(), "locked", "Setting.sta",
                                                      "<Glbl><ShowTips>true</ShowTips></Glbl>");
  ASSERT_FALSE(locked.isEmpty());
  // 0 means success, 1 a failed load and 2 a failed save, so the result shows which step broke.
  const int result = NmTestLock::RunUnprivileged([&locked] {
    std::unique_ptr<ISetting> other(CreateSetting());
    if (other->LoadFromSettingFile(locked) != 0) return 1;
    other->GetGlbl()->SetShowTips(false);
    return other->UpdateToSettingFile() == 0 ? 0 : 2;
  });
  NmTestLock::UnlockFolder(dir.path() + "/locked");
  EXPECT_EQ(result, 0);
  const std::vector<std::string> keys = FlattenFile(locked);
  EXPECT_NE(std::find(keys.begin(), keys.end(), "Glbl/ShowTips=false"), keys.end());
}

TEST(SettingWriterTraces, ASectionThatCannotBeWrittenIsTraced) {
  NmSetting::CSettingExtn extn;
  NmSetting::CSettingIntnLstn listen;
  NmSetting::CSettingModify modify;
  bool ok = true;
  const std::string log =
      NmTest::CaptureLog([&] { ok = extn.Save(nullptr) || listen.Save(nullptr) || modify.Save(nullptr); });
  EXPECT_FALSE(ok);
  for (const char* line : {"NmSetting::CSettingExtn::Save:: Update draw dilg err!",
                           "NmSetting::CSettingIntnLstn::Save:: Update draw dilg err!",
                           "NmSetting::CSettingModify::Save:: update mode base setting error!"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// The combos show counts 1 to 5 at indices 0 to 4 and seconds 0 to 4 at the
// same indices; anything outside maps to the nearest end of the range.
TEST(LearnerSettingRanges, CountsAndSecondsMapToComboIndicesAndBack) {
  EXPECT_EQ(RepeatComboCount(), 5);
  EXPECT_EQ(IntervalComboCount(), 5);
  for (int index = 0; index < RepeatComboCount(); ++index) {
    EXPECT_EQ(RepeatTimesOfIndex(index), index + 1);
    EXPECT_EQ(RepeatIndexOfTimes(RepeatTimesOfIndex(index)), index);
    EXPECT_EQ(IntervalSecondsOfIndex(index), index);
    EXPECT_EQ(IntervalIndexOfSeconds(IntervalSecondsOfIndex(index)), index);
  }
  // Each row is a value, its index as a count, the count of that value taken as an index, and its
  // index as seconds. For example, 0 as a count gives index 0, and 0 as an index gives count 1.
  const struct {
    int value, repeatIndex, timesOfIndex, intervalIndex;
  } outside[] = {{-7, 0, 1, 0}, {0, 0, 1, 0}, {5, 4, 5, 4}, {6, 4, 5, 4}, {1000, 4, 5, 4}};
  for (const auto& c : outside) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RepeatIndexOfTimes(c.value), c.repeatIndex);
    EXPECT_EQ(RepeatTimesOfIndex(c.value), c.timesOfIndex);
    EXPECT_EQ(IntervalIndexOfSeconds(c.value), c.intervalIndex);
  }
  // A level inside the table is kept; kAudioQ_Count, one past the last level, and -1 both become
  // Average.
  EXPECT_EQ(AudioQOrAverage(kAudioQ_Worst), kAudioQ_Worst);
  EXPECT_EQ(AudioQOrAverage(kAudioQ_Count), kAudioQ_Average);
  EXPECT_EQ(AudioQOrAverage(-1), kAudioQ_Average);
}

// The bytes of a saved file, so that a change in how the file is built cannot
// change what older and newer copies of the program read.
TEST_F(SettingTest, SavedFileKeepsItsExactBytes) {
  // Names the file; the values are the defaults except for the two set below.
  set->LoadFromSettingFile(path);
  set->GetListen()->GetPlayCtrl()->SetCmpRltn(kCmpRltn_LE);
  set->GetMtrlMake()->SetRawStffDir("/films/A & B");
  ASSERT_EQ(set->UpdateToSettingFile(), 0);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Four spaces of indent, a blank line before each section, a final newline, and the empty
  // UiLanguage as an open and close pair. LE is written as &lt;= and the & of the folder as &amp;,
  // while Imit keeps &gt;=.
  const char* expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<Ver>1</Ver>

<Glbl>
    <ShowTips>true</ShowTips>
    <UiLanguage></UiLanguage>
</Glbl>

<Exten>
    <DrawDilg>
        <ShowTarget>true</ShowTarget>
        <ShowNative>true</ShowNative>
    </DrawDilg>
    <PlayCtrl>
        <MtrlEnd>Dilg</MtrlEnd>
        <PrgpEndOper>Nxt</PrgpEndOper>
        <PrgpMode>true</PrgpMode>
        <PrgpRepeatTimes>1</PrgpRepeatTimes>
    </PlayCtrl>
</Exten>

<Listen>
    <DrawDilg>
        <ShowTarget>true</ShowTarget>
        <ShowNative>true</ShowNative>
    </DrawDilg>
    <PlayCtrl>
        <MtrlEnd>Dilg</MtrlEnd>
        <PrgpEndOper>Nxt</PrgpEndOper>
        <PrgpMode>true</PrgpMode>
        <PrgpRepeatTimes>1</PrgpRepeatTimes>
        <NxtDlgOper>NxtDilg</NxtDlgOper>
        <RepeatTimes>2</RepeatTimes>
        <IntervalBtwnDilgs>1</IntervalBtwnDilgs>
        <CmpRltn>&lt;=</CmpRltn>
        <CmpNum>0</CmpNum>
    </PlayCtrl>
</Listen>

<Imit>
    <DrawDilg>
        <ShowTarget>true</ShowTarget>
        <ShowNative>true</ShowNative>
    </DrawDilg>
    <PlayCtrl>
        <MtrlEnd>Dilg</MtrlEnd>
        <PrgpEndOper>Nxt</PrgpEndOper>
        <PrgpMode>true</PrgpMode>
        <PrgpRepeatTimes>1</PrgpRepeatTimes>
        <NxtDlgOper>NxtDilg</NxtDlgOper>
        <RepeatTimes>1</RepeatTimes>
        <IntervalBtwnDilgs>0</IntervalBtwnDilgs>
        <CmpRltn>&gt;=</CmpRltn>
        <CmpNum>0</CmpNum>
    </PlayCtrl>
</Imit>

<Modify>
    <DrawDilg>
        <ShowTarget>true</ShowTarget>
        <ShowNative>true</ShowNative>
    </DrawDilg>
</Modify>

<MtrlMake>
    <AudioQ>Average</AudioQ>
    <RawStffDir>/films/A &amp; B</RawStffDir>
</MtrlMake>
)";
  EXPECT_EQ(bytes.toStdString(), expected);
}
