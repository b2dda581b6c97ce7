// DVD discs: search, structure, selection, ripping (read back by the loader,
// timed against the sound), stop, and scrambled, damaged or full-disk cases.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>

#include "medialibs/tamrix/tests/TamrixTestLib.h"
#include "tests/support/TestSupport.h"

namespace NmTamrixTest {
namespace {

using namespace NmDll::NmVobSubDll;

// A writable copy of the fixture disc folder.
QString CopyDisc() {
  // Each call gives a fresh numbered folder, so a test can damage its copy without touching the
  // shared fixtures or other tests.
  const QString dir = NewTempDir() + "/disc";
  QDir().mkpath(dir + "/VIDEO_TS");
  // Only plain files are copied; CopyFile also makes each copy owner-writable so the test can
  // overwrite it.
  for (const QString& f : QDir(Fixtures() + "/disc/VIDEO_TS").entryList(QDir::Files))
    CopyFile(Fixtures() + "/disc/VIDEO_TS/" + f, dir + "/VIDEO_TS/" + f);
  return dir;
}

// Converts the library's null-terminated UTF-16 names to UTF-8 so they compare with plain
// literals.
std::string Text(const char16_t* s) { return QString::fromUtf16(s).toStdString(); }

// A disc folder, its VIDEO_TS folder and an ISO image are all accepted, and each gives a disc
// name; paths that are missing or hold no video each get their own code.
TEST(TamrixDvd, SearchFindsFoldersImagesAndRefusesOthers) {
  CRipper r;
  const QString folder = Fixtures() + "/disc";
  ASSERT_EQ(r->SearchDisc(folder.toUtf8().constData()), 0);
  EXPECT_EQ(r->GetDiscPath(), folder.toStdString());
  EXPECT_EQ(Text(r->GetDiscName()), "disc");
  // Passing VIDEO_TS itself still names the disc after its parent folder.
  ASSERT_EQ(r->SearchDisc((folder + "/VIDEO_TS").toUtf8().constData()), 0);
  EXPECT_EQ(Text(r->GetDiscName()), "disc");
  ASSERT_EQ(r->SearchDisc((Fixtures() + "/disc.iso").toUtf8().constData()), 0);
  EXPECT_EQ(Text(r->GetDiscName()), "TESTDISC");

  // A failed search also clears the path kept from the previous successful one.
  EXPECT_EQ(r->SearchDisc("/no/such/folder"), kDvdErrBadPath);
  EXPECT_EQ(std::string(r->GetDiscPath()), "");
  // An empty folder and a file that exists but is no disc both give kDvdErrNotVideo, unlike a
  // missing path.
  EXPECT_EQ(r->SearchDisc(NewTempDir().toUtf8().constData()), kDvdErrNotVideo);
  EXPECT_EQ(r->SearchDisc((Fixtures() + "/pair.sub").toUtf8().constData()), kDvdErrNotVideo);
  // This machine has no disc mounted and no optical drive with a disc.
  EXPECT_EQ(r->SearchDisc(nullptr), kDvdErrNoDisc);
  // No search has succeeded since the clearing, so ReadStructure finds no title set path and no
  // list exists.
  EXPECT_EQ(r->ReadStructure(), kDvdErrNoVtsPath);
  EXPECT_EQ(r->GetTitleSetList(), nullptr);
}

// The folder and the ISO must give the same tree: two title sets, the first with one chain of one
// angle and three streams.
TEST(TamrixDvd, StructureListsTitleSetsChainsAnglesAndStreams) {
  for (const QString& disc : {Fixtures() + "/disc", Fixtures() + "/disc.iso"}) {
    SCOPED_TRACE(disc.toStdString());
    CRipper r;
    ASSERT_EQ(r->SearchDisc(disc.toUtf8().constData()), 0);
    ASSERT_EQ(r->ReadStructure(), 0);
    IDVDTitleSetList* list = r->GetTitleSetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2);
    // An index past the end gives null rather than failing.
    EXPECT_EQ(list->GetItem(2), nullptr);

    IDVDTitleSet* vts1 = list->GetItem(0);
    ASSERT_EQ(vts1->GetCount(), 1);
    IDVDProgramChain* pgc = vts1->GetItem(0);
    ASSERT_EQ(pgc->GetCount(), 1);
    IDVDAngle* angle = pgc->GetItem(0);
    EXPECT_EQ(angle->GetLengthSeconds(), 12);  // the film twice
    EXPECT_EQ(angle->GetSizeMB(), 2);
    IDVDStreamList* streams = pgc->GetStreamList(0);
    ASSERT_NE(streams, nullptr);
    // Stream lists are per angle, and this chain has no angle 1.
    EXPECT_EQ(pgc->GetStreamList(1), nullptr);
    std::vector<std::pair<int, std::string>> got;
    for (int i = 0; i < streams->GetCount(); ++i)
      got.push_back({streams->GetItem(i)->GetKind(), streams->GetItem(i)->GetName()});
    // The audio stream comes first with kind 1, then one kind-2 entry for each subtitle language.
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{
                       {1, "English (AC3 1ch)"}, {2, "English"}, {2, "French"}}));

    IDVDProgramChain* plain = list->GetItem(1)->GetItem(0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetItem(0)->GetLengthSeconds(), 6);
    streams = plain->GetStreamList(0);
    ASSERT_EQ(streams->GetCount(), 1);
    EXPECT_EQ(streams->GetItem(0)->GetKind(), 1);

    // A title set or chain out of range both give kDvdErrPgcIndex; only an angle out of range has
    // its own code.
    EXPECT_EQ(r->Select(2, 0, 0), kDvdErrPgcIndex);
    EXPECT_EQ(r->Select(0, 1, 0), kDvdErrPgcIndex);
    EXPECT_EQ(r->Select(0, 0, 1), kDvdErrAngleIndex);
    // No selection has succeeded yet, so there is no cell to rip.
    EXPECT_EQ(r->StartRip(), kDvdErrNoCell);
    // Selecting title set 1 succeeds although it has no subtitles; that is reported only when it
    // is ripped.
    EXPECT_EQ(r->Select(1, 0, 0), 0);
  }
}

TEST(TamrixDvd, RipKeepsPicturesWithTheirSoundAcrossCells) {
  for (const QString& disc : {Fixtures() + "/disc", Fixtures() + "/disc.iso"}) {
    SCOPED_TRACE(disc.toStdString());
    const QString out = NewTempDir() + "/rip";
    CRipper r;
    // On failure the messages gathered so far are printed with the code.
    ASSERT_EQ(r.Rip(disc, 0, 0, 0, out), 0) << r.Callback().Messages();
    EXPECT_EQ(r.Callback().FinishedCodes().size(), 1u);
    ASSERT_FALSE(r.Callback().Progresses().empty());
    // The last progress reported must be exactly 1.0.
    EXPECT_DOUBLE_EQ(r.Callback().Progresses().back(), 1.0);

    CLoader loader;
    ASSERT_EQ(loader.Load(out + ".idx"), 0);
    EXPECT_EQ(loader.Codes(), (std::vector<std::string>{"en", "fr"}));
    const std::vector<SSub> en = loader.Subs(0), fr = loader.Subs(1);
    // Two English and two French lines for each copy of the film, and the title holds the film
    // twice.
    ASSERT_EQ(en.size(), 4u);
    ASSERT_EQ(fr.size(), 4u);
    // The first English line of each copy of the film starts with its tone,
    // as a decoder of the ripped .vob hears it.
    const std::vector<double> tones = ToneStarts(out + ".vob");
    ASSERT_EQ(tones.size(), 2u);
    // Tone starts are in seconds and subtitle times in ms, so they are scaled by 1000 and allowed
    // 50 ms apart.
    EXPECT_NEAR(en[0].begin, tones[0] * 1000, 50);
    EXPECT_NEAR(en[2].begin, tones[1] * 1000, 50);
    // Times are relative to the first English line. For example, the third English line at 6000 ms
    // is the first line of the second copy, which follows 6 s later because the 12 s title is two
    // 6 s films.
    const int expect[4][2] = {{0, 1500}, {3000, 4000}, {6000, 7500}, {9000, 10000}};
    const int frExpect[4][2] = {{200, 1000}, {2000, 3500}, {6200, 7000}, {8000, 9500}};
    for (int i = 0; i < 4; ++i) {
      // Starts must be within 40 ms; ends are allowed 60 ms.
      EXPECT_NEAR(en[i].begin - en[0].begin, expect[i][0], 40) << i;
      EXPECT_NEAR(en[i].end - en[0].begin, expect[i][1], 60) << i;
      EXPECT_NEAR(fr[i].begin - en[0].begin, frExpect[i][0], 40) << i;
    }
    // The palette comes from the disc.
    uint32_t palette[16];
    loader->GetPalette(palette);
    // A palette of sixteen zeros would mean none was taken from the disc.
    EXPECT_NE(std::count(palette, palette + 16, 0u), 16);
    ASSERT_EQ(loader->SelectLanguage(0), 0);
    int x0, y0, x1, y1;
    const uint32_t* pixels;
    // The last English picture, in the second copy of the film, must decode.
    EXPECT_EQ(loader->GetImage(3, &x0, &y0, &x1, &y1, &pixels), 0);
  }
}

TEST(TamrixDvd, TitleWithoutSubtitlesReportsIt) {
  CRipper r;
  const QString out = NewTempDir() + "/rip";
  // The title is still ripped, and its .vob is written, before the missing subtitles are reported.
  EXPECT_EQ(r.Rip(Fixtures() + "/disc", 1, 0, 0, out), kDvdErrNoSubtitles);
  EXPECT_GT(QFileInfo(out + ".vob").size(), 0);
}

TEST(TamrixDvd, StopEndsTheRipWithCompleteFiles) {
  // A title of 64 copies of the film: far more than is read before the stop.
  const QString dir = NewTempDir();
  // Sixty-four <vob> elements of the same film go into one chain.
  QString vobs;
  for (int i = 0; i < 64; ++i) vobs += "<vob file=\"" + Fixtures() + "/film.mpg\"/>";
  // One title set that declares two subpicture languages, built with VIDEO_FORMAT set to NTSC in
  // dvdauthor's environment.
  WriteBytes(dir + "/long.xml", ("<dvdauthor dest=\"" + dir +
                                 "/disc\"><vmgm/><titleset><titles>"
                                 "<subpicture lang=\"en\"/><subpicture lang=\"fr\"/><pgc>" +
                                 vobs + "</pgc></titles></titleset></dvdauthor>")
                                    .toStdString());
  QProcess p;
  p.setProcessEnvironment([] {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("VIDEO_FORMAT", "NTSC");
    return e;
  }());
  p.start("dvdauthor", {"-x", dir + "/long.xml"});
  // dvdauthor gets up to 120 s; its error output is shown on failure.
  ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();

  CRipper r;
  ASSERT_EQ(r->SearchDisc((dir + "/disc").toUtf8().constData()), 0);
  ASSERT_EQ(r->ReadStructure(), 0);
  ASSERT_EQ(r->Select(0, 0, 0), 0);
  r->SetOutputPath((dir + "/rip").toUtf8().constData());
  // StartRip returns once the rip runs on the ripper's thread; a second start while it runs is
  // refused with -1.
  ASSERT_EQ(r->StartRip(), 0);
  EXPECT_EQ(r->StartRip(), -1);
  // The test expects StopRip to return only after the rip has ended: the kDvdStopped record is
  // checked without waiting, and the .idx already loads with both languages.
  r->StopRip();
  EXPECT_EQ(r.Callback().FinishedCodes(), std::vector<int>{kDvdStopped});
  CLoader loader;
  EXPECT_EQ(loader.Load(dir + "/rip.idx"), 0);
  EXPECT_EQ(loader->GetLanguageCount(), 2);
  // Stopping again, or destroying, adds nothing; a new rip runs to its end,
  // into new files: the stopped rip's are not written over.
  r->StopRip();
  // The stopped rip's files are still there, so the next start refuses to open its .vob over them.
  EXPECT_EQ(r->StartRip(), kDvdErrOpenAudioOut);
  // Removing all three files lets the same output path be used again.
  for (const char* suffix : {".vob", ".idx", ".sub"})
    ASSERT_TRUE(QFile::remove(dir + "/rip" + suffix)) << suffix;
  ASSERT_EQ(r->StartRip(), 0);
  // The full 64-copy rip gets up to 120 s to report the second Finished.
  ASSERT_TRUE(NmTest::WaitFor([&r] { return r.Callback().FinishedCodes().size() == 2; }, 120000));
  EXPECT_EQ(r.Callback().FinishedCodes()[1], 0);
  ASSERT_EQ(loader.Load(dir + "/rip.idx"), 0);
  // 128 English lines: two for each of the 64 copies.
  EXPECT_EQ(loader.Subs(0).size(), 128u);
}

// Sets bits of every sector of the title's VOB whose first PES has the given ids.
void MarkSectors(const QString& vob, const std::function<void(std::string&, size_t pes)>& mark) {
  std::string s = ReadBytes(vob);
  for (size_t at = 0; at + 2048 <= s.size(); at += 2048) {
    // An MPEG-2 pack header is 14 bytes plus the stuffing length in the low 3 bits of byte 13, so
    // with no stuffing the PES starts at at + 14.
    const size_t pes = at + 14 + (static_cast<uint8_t>(s[at + 13]) & 7);
    const uint8_t id = static_cast<uint8_t>(s[pes + 3]);
    // Only packets with a start-code prefix and the video (E0), private stream 1 (BD) or MPEG
    // audio (C0) id are passed to mark; other sectors are left as they are.
    if (s.compare(pes, 3, std::string("\0\0\1", 3)) == 0 && (id == 0xE0 || id == 0xBD || id == 0xC0))
      mark(s, pes);
  }
  // The whole file is written back in place.
  WriteBytes(vob, s);
}

TEST(TamrixDvd, ScrambledDiscIsNotRipped) {
  const QString disc = CopyDisc();
  // Byte 6 of a PES header holds the scrambling-control bits; setting 0x10 marks each such packet
  // scrambled.
  MarkSectors(disc + "/VIDEO_TS/VTS_01_1.VOB", [](std::string& s, size_t pes) { s[pes + 6] |= 0x10; });
  CRipper r;
  const QString out = NewTempDir() + "/rip";
  // The rip is refused. A zero size also holds if the .vob or .sub was never made.
  EXPECT_EQ(r.Rip(disc, 0, 0, 0, out), kDvdErrScrambled);
  EXPECT_EQ(QFileInfo(out + ".vob").size(), 0);
  EXPECT_EQ(QFileInfo(out + ".sub").size(), 0);
}

TEST(TamrixDvd, DamagedSectorsAreSkippedAndTheRestKept) {
  const QString disc = CopyDisc();
  // Garbage over sectors 150 to 189, between the pictures.
  std::string vob = ReadBytes(disc + "/VIDEO_TS/VTS_01_1.VOB");
  // Casting i * 7 to char gives a repeating nonzero pattern over the 40 sectors (81920 bytes).
  for (size_t i = 150 * 2048; i < 190 * 2048; ++i) vob[i] = static_cast<char>(i * 7);
  WriteBytes(disc + "/VIDEO_TS/VTS_01_1.VOB", vob);
  CRipper r;
  const QString out = NewTempDir() + "/rip";
  // The rip still ends with 0, its messages report the skip, and all four English lines survive.
  EXPECT_EQ(r.Rip(disc, 0, 0, 0, out), 0);
  EXPECT_NE(r.Callback().Messages().find("damaged sectors skipped"), std::string::npos)
      << r.Callback().Messages();
  CLoader loader;
  ASSERT_EQ(loader.Load(out + ".idx"), 0);
  EXPECT_EQ(loader.Subs(0).size(), 4u);
}

TEST(TamrixDvd, LongRunOfDamagedSectorsEndsTheRipKeepingEarlierPictures) {
  // A 30-second film: its title is long enough for more than 1,024 damaged
  // sectors in a row after its first pictures.
  const QString dir = NewTempDir();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start("bash", {NmTest::SourceDir() + "/../testsupport/make_fixtures.sh", dir, "30"});
  ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAll().toStdString();
  const QString vob = dir + "/disc/VIDEO_TS/VTS_01_1.VOB";
  std::string bytes = ReadBytes(vob);
  // The VOB must be longer than 2100 sectors so that the whole garbage range lies inside it.
  ASSERT_GT(bytes.size(), size_t{2100} * 2048);
  // 1100 damaged sectors in a row, from sector 1000, more than 1,024.
  for (size_t i = 1000 * 2048; i < 2100 * 2048; ++i) bytes[i] = static_cast<char>(i * 7);
  WriteBytes(vob, bytes);
  CRipper r;
  const QString out = dir + "/rip";
  // The rip ends with kDvdErrBadSector, but the .idx is still written with the lines read before
  // the damage: at least 3 and fewer than 10.
  EXPECT_EQ(r.Rip(dir + "/disc", 0, 0, 0, out), kDvdErrBadSector);
  CLoader loader;
  ASSERT_EQ(loader.Load(out + ".idx"), 0);
  const std::vector<SSub> en = loader.Subs(0);
  EXPECT_GE(en.size(), 3u);
  EXPECT_LT(en.size(), 10u);
}

TEST(TamrixDvd, ARipNeverWritesOverFilesOfItsNames) {
  struct SCase {
    const char* file;
    bool link;  // a link to a file elsewhere, not the file itself
    int code;
  };
  // Each case puts a file, or a link to one, at one of the rip's names. A .vob in the way is
  // refused at the start with kDvdErrOpenAudioOut; an .idx or .sub in the way is refused when the
  // subtitles are saved, with kDvdErrSaveSubs.
  for (const SCase& c : {SCase{".vob", false, kDvdErrOpenAudioOut}, SCase{".idx", false, kDvdErrSaveSubs},
                         SCase{".sub", false, kDvdErrSaveSubs}, SCase{".vob", true, kDvdErrOpenAudioOut},
                         SCase{".idx", true, kDvdErrSaveSubs}}) {
    SCOPED_TRACE(std::string(c.file) + (c.link ? " link" : ""));
    const QString dir = NewTempDir();
    // In the link case the rip's name is a symlink, and the file it points to is the one that must
    // keep its content.
    const QString theirs = c.link ? dir + "/elsewhere.txt" : dir + "/rip" + c.file;
    WriteBytes(theirs, "somebody's own file\n");
    if (c.link) {
      ASSERT_TRUE(QFile::link(theirs, dir + "/rip" + c.file));
    }
    CRipper r;
    EXPECT_EQ(r.Rip(Fixtures() + "/disc", 0, 0, 0, dir + "/rip"), c.code);
    EXPECT_EQ(ReadBytes(theirs), "somebody's own file\n");
    // Nothing of the refused rip is left beside it.
    QStringList expect{QFileInfo(theirs).fileName()};
    if (c.link) expect << QString("rip") + c.file;
    expect.sort();
    // Only the other file, and in the link case the link, may be left; any file the refused rip
    // made would show up in this sorted list.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::System, QDir::Name), expect);
  }
}

// Holds the ripper's thread in Finished until it is let go.
class CHoldingCallback : public IDVDSubRipperCallback {
 public:
  int Message(int, int, const char*) override { return 0; }
  int Progress(double) override { return 0; }
  // Records the code and wakes WaitFinished, then holds the ripper's thread until Release sets
  // m_Released; without Release that thread never returns.
  int Finished(int code) override {
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Codes.push_back(code);
    m_Wake.notify_all();
    m_Wake.wait(lock, [this] { return m_Released; });
    return 0;
  }
  // True if a code arrived within 60 s.
  bool WaitFinished() {
    std::unique_lock<std::mutex> lock(m_Lock);
    return m_Wake.wait_for(lock, std::chrono::seconds(60), [this] { return !m_Codes.empty(); });
  }
  // Lets every held Finished return, including later ones, since m_Released is never reset.
  void Release() {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Released = true;
    m_Wake.notify_all();
  }
  std::vector<int> Codes() {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Codes;
  }

 private:
  std::mutex m_Lock;
  std::condition_variable m_Wake;
  bool m_Released = false;
  std::vector<int> m_Codes;
};

TEST(TamrixDvd, AStartAsSoonAsTheEndIsReportedStartsTheNextRip) {
  CHoldingCallback callback;
  CRipper r;
  r->SetCallback(&callback);
  const QString dir = NewTempDir();
  ASSERT_EQ(r->SearchDisc((Fixtures() + "/disc").toUtf8().constData()), 0);
  ASSERT_EQ(r->ReadStructure(), 0);
  ASSERT_EQ(r->Select(0, 0, 0), 0);
  r->SetOutputPath((dir + "/first").toUtf8().constData());
  ASSERT_EQ(r->StartRip(), 0);
  // The ripper's thread is now held inside Finished.
  ASSERT_TRUE(callback.WaitFinished());
  // The ripper's thread is still inside Finished: whoever heard it may start
  // the next rip now (the start waits for that thread to return).
  r->SetOutputPath((dir + "/second").toUtf8().constData());
  // StartRip runs on another thread because it waits for the held thread; calling it here, before
  // Release, would block the test for good.
  auto start = std::async(std::launch::async, [&r] { return r->StartRip(); });
  callback.Release();
  ASSERT_EQ(start.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  // The second rip starts, and its own Finished passes straight through because m_Released stays
  // true.
  ASSERT_EQ(start.get(), 0);
  ASSERT_TRUE(NmTest::WaitFor([&] { return callback.Codes().size() == 2; }, 60000));
  EXPECT_EQ(callback.Codes(), (std::vector<int>{0, 0}));
}

TEST(TamrixDvd, FullDiskEndsTheRipWithoutLeavingHalfFiles) {
  // Room for the other file and a little more, far less than the rip needs.
  CSmallDisk disk("256k");
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  // 50000 bytes of the disk go to another file, which must survive.
  WriteBytes(disk.Path() + "/notes.txt", std::string(50000, 'n'));
  CRipper r;
  const int code = r.Rip(Fixtures() + "/disc", 0, 0, 0, disk.Path() + "/rip");
  // Space may run out either while writing the .vob or when saving the subtitles; both codes are
  // accepted.
  EXPECT_TRUE(code == kDvdErrWriteAudio || code == kDvdErrSaveSubs) << code;
  // Only notes.txt is left, and its content is unchanged.
  EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files), QStringList{"notes.txt"});
  EXPECT_EQ(ReadBytes(disk.Path() + "/notes.txt"), std::string(50000, 'n'));
  EXPECT_NE(r.Callback().Messages().find("the rip's files are removed"), std::string::npos)
      << r.Callback().Messages();

  CRipper r2;
  // A missing output folder makes the .vob fail to open at the start.
  EXPECT_EQ(r2.Rip(Fixtures() + "/disc", 0, 0, 0, NewTempDir() + "/no/such/folder/rip"), kDvdErrOpenAudioOut);
}

TEST(TamrixDvd, BrokenIfoFilesGiveCodes) {
  const auto garble = [](const QString& path) {
    std::string s = ReadBytes(path);
    // The first 12 bytes are kept, so the file still begins as before; everything after them is
    // replaced.
    for (size_t i = 12; i < s.size(); ++i) s[i] = static_cast<char>(i * 13);
    WriteBytes(path, s);
  };
  QString disc = CopyDisc();
  // The backup is garbled too, so it cannot stand in for the IFO.
  garble(disc + "/VIDEO_TS/VTS_01_0.IFO");
  garble(disc + "/VIDEO_TS/VTS_01_0.BUP");
  CRipper r;
  ASSERT_EQ(r->SearchDisc(disc.toUtf8().constData()), 0);
  // One broken title set does not fail ReadStructure: that set is listed with no chains, and
  // selecting into it fails.
  ASSERT_EQ(r->ReadStructure(), 0);
  ASSERT_EQ(r->GetTitleSetList()->GetCount(), 2);
  EXPECT_EQ(r->GetTitleSetList()->GetItem(0)->GetCount(), 0);
  EXPECT_EQ(r->GetTitleSetList()->GetItem(1)->GetCount(), 1);
  EXPECT_EQ(r->Select(0, 0, 0), kDvdErrPgcIndex);

  garble(disc + "/VIDEO_TS/VTS_02_0.IFO");
  garble(disc + "/VIDEO_TS/VTS_02_0.BUP");
  ASSERT_EQ(r->SearchDisc(disc.toUtf8().constData()), 0);
  // With both title sets broken, ReadStructure fails.
  EXPECT_EQ(r->ReadStructure(), kDvdErrIfoFormat);

  disc = CopyDisc();
  garble(disc + "/VIDEO_TS/VIDEO_TS.IFO");
  garble(disc + "/VIDEO_TS/VIDEO_TS.BUP");
  // A garbled VIDEO_TS.IFO makes the folder count as no video disc at all.
  EXPECT_EQ(r->SearchDisc(disc.toUtf8().constData()), kDvdErrNotVideo);

  // Tables libdvdread does not survive: a title table too small for its own
  // header (it would be freed twice; the disc is read without it), and two
  // program chain entries sharing one unreadable chain (a null pointer
  // written; that title set is left out).
  const auto be32 = [](const std::string& s, size_t at) {
    // Reads a big-endian 32-bit value from the IFO bytes.
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint8_t(s[at + 3]);
  };
  disc = CopyDisc();
  for (const char* name : {"/VIDEO_TS/VIDEO_TS.IFO", "/VIDEO_TS/VIDEO_TS.BUP"}) {
    std::string s = ReadBytes(disc + name);
    // The sector number read at 0xC4 times 2048 is the table's byte offset; for example, 1 gives
    // 2048.
    const size_t table = 2048 * size_t{be32(s, 0xC4)};
    ASSERT_LT(table + 8, s.size());
    // Zeroing the table's first eight bytes leaves a table too small for its own header.
    s.replace(table, 8, std::string(8, '\0'));
    WriteBytes(disc + name, s);
  }
  for (const char* name : {"/VIDEO_TS/VTS_01_0.IFO", "/VIDEO_TS/VTS_01_0.BUP"}) {
    std::string s = ReadBytes(disc + name);
    // The sector number at 0xCC likewise locates the chain table.
    const size_t pgcit = 2048 * size_t{be32(s, 0xCC)};
    const std::string shared("\x81\0\0\0\x7f\xff\xff\0", 8);
    // The big-endian entry count at the table's start becomes 2.
    s.replace(pgcit, 2, std::string("\0\2", 2));
    // The entries at +8 and +16 get the same eight bytes, so both point at one chain.
    s.replace(pgcit + 8, 8, shared);
    s.replace(pgcit + 16, 8, shared);
    WriteBytes(disc + name, s);
  }
  ASSERT_EQ(r->SearchDisc(disc.toUtf8().constData()), 0);
  ASSERT_EQ(r->ReadStructure(), 0);
  // Title set 0 is left out with no chains; title set 1 is untouched.
  EXPECT_EQ(r->GetTitleSetList()->GetItem(0)->GetCount(), 0);
  EXPECT_EQ(r->GetTitleSetList()->GetItem(1)->GetCount(), 1);
}

}  // namespace
}  // namespace NmTamrixTest
