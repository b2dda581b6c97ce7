/*
 * Drives IUsrInfo from outside against byte images built by hand: a missing file gets one default
 * user, saved bytes match an exact layout, damaged files keep what was read completely, unreadable
 * headers fail, deletion keeps the current user, learning stretches add up, saving happens only
 * after a change, and a writable file is rewritten inside a folder that forbids new entries. Every
 * image is a header of four 16-bit fields followed by the records.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>

#include "foundation/fileio/testsupport/LockedFolder.h"
#include "slib/libusrinfo/IUsrInfo.h"

using NmUsrMgr::IUsrInfo;

namespace {

// Builds file images byte by byte, independently of the code under test.
class Bytes {
 public:
  Bytes& I16(qint16 v) { return Put(v); }
  Bytes& I32(qint32 v) { return Put(v); }
  // Only UTF-16 code units, with no length or terminator; the length in bytes goes into the fixed
  // part, so "Zoë 学" is five units and a length field of 10.
  Bytes& Str(const QString& s) {
    for (QChar c : s) Put<quint16>(c.unicode());
    return *this;
  }
  // A whole record in the file's layout.
  Bytes& Record(qint32 num, const QString& name, qint32 a, qint32 b, const QString& setExt,
                const QString& histExt, qint32 mode, const QString& mtrl, qint32 endTime, qint32 total) {
    // The fixed part is eleven 32-bit fields, 44 bytes: number, name length, the two general
    // values, the two extension lengths, learning mode, material length, a field written as 0,
    // last end time and total time; the strings follow as name, setting extension, history
    // extension, material.
    I32(num).I32(name.size() * 2).I32(a).I32(b).I32(setExt.size() * 2).I32(histExt.size() * 2).I32(mode);
    I32(mtrl.size() * 2).I32(0).I32(endTime).I32(total);
    return Str(name).Str(setExt).Str(histExt).Str(mtrl);
  }
  QByteArray data;

 private:
  template <typename T>
  Bytes& Put(T v) {
    char buf[sizeof(T)];
    // Little-endian whatever the host order, so the expected images match the file byte for byte.
    qToLittleEndian(v, buf);
    data.append(buf, sizeof(T));
    return *this;
  }
};

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(data);
}

struct UsrInfoTest : ::testing::Test {
  QTemporaryDir dir;
  // Initialised after dir, which is declared first, so dir.path() is already valid here.
  QString path = dir.path() + "/UsrInfo.mgr";
  std::unique_ptr<IUsrInfo> usr{NmUsrMgr::CreateUsrInfo()};
};

}  // namespace

TEST_F(UsrInfoTest, MissingFileIsCreatedWithOneDefaultUser) {
  ASSERT_EQ(usr->Load(path), 0);
  // Header: 1 and 0, then a user count of 1 and a current index of 0.
  const QByteArray expected =
      Bytes().I16(1).I16(0).I16(1).I16(0).Record(0, "noname", 1, 20, "sta", "mha", 0, "", 0, 0).data;
  EXPECT_EQ(ReadAll(path), expected);
  EXPECT_EQ(usr->GetGnrl()->GetUsrName(), "noname");
  EXPECT_EQ(usr->GetGnrl()->GetSettingExt(), "sta");
  EXPECT_EQ(usr->GetGnrl()->GetHistExt(), "mha");
  EXPECT_EQ(usr->GetGnrl()->GetGnrlValA(), 1);
  EXPECT_EQ(usr->GetGnrl()->GetGnrlValB(), 20);
  EXPECT_EQ(usr->GetHist()->GetLastMtrlPath(), "");
}

TEST_F(UsrInfoTest, UsersRoundTripWithExactBytes) {
  ASSERT_EQ(usr->Load(path), 0);
  // Accented and non-Latin text checks that the name is stored as UTF-16 units rather than bytes.
  usr->GetGnrl()->SetUsrName(QString::fromUtf8("Zoë 学"));
  usr->GetHist()->SetLastMtrlPath("/films/a b.mf2");
  usr->GetHist()->SetLastLrnMode(2);
  usr->GetHist()->StartLrnTime(1000);
  // 1090 minus the start at 1000 adds 90 to the total and makes 1090 the last end time, both seen
  // in the first record below.
  ASSERT_EQ(usr->GetHist()->EndLrnTime(1090), 0);
  ASSERT_EQ(usr->AddUser(), 0);  // becomes current
  EXPECT_EQ(usr->GetCurUsr(), 1);
  EXPECT_EQ(usr->GetGnrl()->GetUsrNum(), 1);
  EXPECT_EQ(usr->GetGnrl()->GetSettingExt(), "stb");
  EXPECT_EQ(usr->GetGnrl()->GetHistExt(), "mhb");
  usr->GetGnrl()->SetSettingExt("stz");
  usr->GetGnrl()->SetHistExt("mh~");
  ASSERT_EQ(usr->AddUser(), 0);
  EXPECT_EQ(usr->GetGnrl()->GetSettingExt(), "staa");
  EXPECT_EQ(usr->GetGnrl()->GetHistExt(), "mhaa");
  EXPECT_EQ(usr->GetGnrl()->GetUsrNum(), 2);
  // Because of this call the header's current index is saved as 0.
  ASSERT_EQ(usr->SetCurUsr(0), 0);
  ASSERT_EQ(usr->Save(), 0);

  const QByteArray expected =
      Bytes()
          .I16(1)
          .I16(0)
          .I16(3)
          .I16(0)
          .Record(0, QString::fromUtf8("Zoë 学"), 1, 20, "sta", "mha", 2, "/films/a b.mf2", 1090, 90)
          .Record(1, "noname", 1, 20, "stz", "mh~", 0, "", 0, 0)
          .Record(2, "noname", 1, 20, "staa", "mhaa", 0, "", 0, 0)
          .data;
  EXPECT_EQ(ReadAll(path), expected);

  std::unique_ptr<IUsrInfo> again(NmUsrMgr::CreateUsrInfo());
  ASSERT_EQ(again->Load(path), 0);
  EXPECT_EQ(again->GetGnrl()->GetUsrName(), QString::fromUtf8("Zoë 学"));
  EXPECT_EQ(again->GetHist()->GetLastMtrlPath(), "/films/a b.mf2");
  EXPECT_EQ(again->GetHist()->GetLastLrnMode(), 2);
  EXPECT_EQ(again->GetHist()->GetTotalLrnTime(), 90);
  EXPECT_EQ(again->GetHist()->GetLastLrnEndTime(), 1090);
  // The first learning time lives only in memory, so a fresh load has 0 although a stretch began
  // at 1000.
  EXPECT_EQ(again->GetHist()->GetFirstLrnTime(), 0);  // not stored
  ASSERT_EQ(again->SetCurUsr(2), 0);
  EXPECT_EQ(again->GetGnrl()->GetSettingExt(), "staa");
}

TEST_F(UsrInfoTest, DamagedFilesLoadWhatTheyCan) {
  // Count 2 and current index 1, so each case shows what the second record kept.
  const QByteArray header2 = Bytes().I16(1).I16(0).I16(2).I16(1).data;
  const QByteArray first = Bytes().Record(7, "ann", 3, 4, "sta", "mha", 1, "/m/x", 50, 60).data;
  const QByteArray second = Bytes().Record(8, "bob", 5, 6, "stb", "mhb", 2, "/m/y", 70, 80).data;
  // Fixed part of the second record with string lengths that cannot be read.
  auto badLens = [](qint32 nameLen) {
    // In the cases, second.mid(44) supplies the strings that follow this fixed part.
    return Bytes().I32(8).I32(nameLen).I32(5).I32(6).I32(6).I32(6).I32(2).I32(8).I32(0).I32(70).I32(80).data;
  };
  struct Case {
    const char* what;
    QByteArray file;
    int result;
    QString secondName, secondSetExt, secondHistExt;
    int secondNum;
  };
  // Offsets into the second record: 44 ends its fixed part, 6 more end "bob", 2 more leave one
  // unit of "stb", and 40 stops inside the fixed part. Strings finished before the cut are kept; a
  // rejected length keeps the number 8 from the fixed part but leaves every string at its default.
  const Case cases[] = {
      {"cut inside the last string", header2 + first + second.left(second.size() - 3), 0, "bob", "stb", "mhb",
       8},
      {"cut inside the settings extension", header2 + first + second.left(44 + 6 + 2), 0, "bob", "sta", "mha",
       8},
      {"cut inside the fixed part", header2 + first + second.left(40), 0, "noname", "sta", "mha", 0},
      {"no second record", header2 + first, 0, "noname", "sta", "mha", 0},
      {"negative string length", header2 + first + badLens(-2) + second.mid(44), 0, "noname", "sta", "mha",
       8},
      {"odd string length", header2 + first + badLens(5) + second.mid(44), 0, "noname", "sta", "mha", 8},
      {"huge string length", header2 + first + badLens(0x7ffffffe), 0, "noname", "sta", "mha", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(path, c.file);
    std::unique_ptr<IUsrInfo> u(NmUsrMgr::CreateUsrInfo());
    ASSERT_EQ(u->Load(path), c.result);
    EXPECT_EQ(u->GetCurUsr(), 1);  // the count stays as read: user 1 exists
    EXPECT_EQ(u->GetGnrl()->GetUsrNum(), c.secondNum);
    EXPECT_EQ(u->GetGnrl()->GetUsrName(), c.secondName);
    EXPECT_EQ(u->GetGnrl()->GetSettingExt(), c.secondSetExt);
    EXPECT_EQ(u->GetGnrl()->GetHistExt(), c.secondHistExt);
    // The first record is complete in every image and must load whole whatever became of the
    // second.
    ASSERT_EQ(u->SetCurUsr(0), 0);
    EXPECT_EQ(u->GetGnrl()->GetUsrName(), "ann");
    EXPECT_EQ(u->GetHist()->GetLastMtrlPath(), "/m/x");
    EXPECT_EQ(u->GetHist()->GetTotalLrnTime(), 60);
    // Only as many users as the header counted exist, so index 2 is refused.
    EXPECT_EQ(u->SetCurUsr(2), -1);
  }
}

TEST_F(UsrInfoTest, UnreadableHeadersFailAndKeepOneDefaultUser) {
  const QByteArray rec = Bytes().Record(7, "ann", 3, 4, "sta", "mha", 1, "", 0, 0).data;
  // An empty file, a header cut after three fields, and headers counting 0 and -3 users.
  const QByteArray files[] = {QByteArray(), Bytes().I16(1).I16(0).I16(1).data,
                              Bytes().I16(1).I16(0).I16(0).I16(0).data + rec,
                              Bytes().I16(1).I16(0).I16(-3).I16(0).data + rec};
  for (const QByteArray& f : files) {
    WriteAll(path, f);
    std::unique_ptr<IUsrInfo> u(NmUsrMgr::CreateUsrInfo());
    EXPECT_EQ(u->Load(path), -1);
    EXPECT_EQ(u->GetGnrl()->GetUsrName(), "noname");
    EXPECT_EQ(u->GetCurUsr(), 0);
    // What may be recovered is kept before a save writes the default user over it.
    u->GetGnrl()->SetUsrName("noname2");
    EXPECT_EQ(u->Save(), 0);
    QFile bad(path + ".bad");
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    // The .bad copy holds the rejected bytes exactly as they were.
    EXPECT_EQ(bad.readAll(), f);
  }
  // A current index beyond the list falls back to the first user.
  WriteAll(path, Bytes().I16(1).I16(0).I16(1).I16(5).data + rec);
  ASSERT_EQ(usr->Load(path), 0);
  // Count 1 with current index 5: the load still succeeds and the record itself is read.
  EXPECT_EQ(usr->GetCurUsr(), 0);
  EXPECT_EQ(usr->GetGnrl()->GetUsrName(), "ann");
}

TEST_F(UsrInfoTest, DeletingUsersKeepsTheCurrentOne) {
  ASSERT_EQ(usr->Load(path), 0);
  for (int i = 0; i < 3; ++i) usr->AddUser();  // users 0..3, current 3
  usr->SetCurUsr(2);
  // Deleting before the current index moves it from 2 to 1, and the record keeps its number 2, so
  // numbers are not renumbered.
  EXPECT_EQ(usr->DeleteUser(1), 0);  // the current user's predecessor
  EXPECT_EQ(usr->GetCurUsr(), 1);
  EXPECT_EQ(usr->GetGnrl()->GetUsrNum(), 2);
  EXPECT_EQ(usr->DeleteUser(5), -1);
  EXPECT_EQ(usr->DeleteUser(-1), -1);
  // Index 2 now holds the user numbered 3; deleting it leaves the current index at 1.
  EXPECT_EQ(usr->DeleteUser(2), 0);  // after the current one
  EXPECT_EQ(usr->GetGnrl()->GetUsrNum(), 2);
  EXPECT_EQ(usr->DeleteUser(1), 0);  // the current one, at the end
  // When the current user is the last in the list and is deleted, the current index falls back to
  // 0.
  EXPECT_EQ(usr->GetCurUsr(), 0);
  EXPECT_EQ(usr->GetGnrl()->GetUsrNum(), 0);
  EXPECT_EQ(usr->DeleteUser(0), -1);  // the only user stays
  ASSERT_EQ(usr->Save(), 0);
  std::unique_ptr<IUsrInfo> again(NmUsrMgr::CreateUsrInfo());
  ASSERT_EQ(again->Load(path), 0);
  // Only one record was saved, so index 1 is out of range after the reload.
  EXPECT_EQ(again->SetCurUsr(1), -1);
}

TEST_F(UsrInfoTest, LearningTimes) {
  ASSERT_EQ(usr->Load(path), 0);
  auto* hist = usr->GetHist();
  EXPECT_EQ(hist->EndLrnTime(500), -1);  // no stretch started
  hist->StartLrnTime(1000);
  // The second start replaces the pending start time but not the first learning time.
  hist->StartLrnTime(2000);
  EXPECT_EQ(hist->GetFirstLrnTime(), 1000);
  // Ending before the pending start fails and leaves the stretch open, so the end at 2030 still
  // adds 2030 - 2000 = 30.
  EXPECT_EQ(hist->EndLrnTime(1999), -1);
  EXPECT_EQ(hist->GetTotalLrnTime(), 0);
  EXPECT_EQ(hist->GetLastLrnEndTime(), 0);
  EXPECT_EQ(hist->EndLrnTime(2030), 0);
  EXPECT_EQ(hist->GetTotalLrnTime(), 30);
  EXPECT_EQ(hist->GetLastLrnEndTime(), 2030);
}

TEST_F(UsrInfoTest, SaveWritesOnlyAfterAChange) {
  const QByteArray original =
      Bytes().I16(1).I16(0).I16(1).I16(0).Record(3, "ann", 1, 20, "sta", "mha", 0, "", 0, 0).data;
  WriteAll(path, original);
  QFile::setPermissions(path, QFile::ReadOwner);  // a read-only file is made writable on load
  ASSERT_EQ(usr->Load(path), 0);
  EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
  WriteAll(path, "changed elsewhere");
  // Nothing changed since the load, so Save answers 0 and leaves the outside edit in place.
  EXPECT_EQ(usr->Save(), 0);
  EXPECT_EQ(ReadAll(path), QByteArray("changed elsewhere"));
  // Setting the mode it already had still counts as a change, so the next save writes the loaded
  // record back exactly.
  usr->GetHist()->SetLastLrnMode(0);
  EXPECT_EQ(usr->Save(), 0);
  EXPECT_EQ(ReadAll(path), original);

  std::unique_ptr<IUsrInfo> nowhere(NmUsrMgr::CreateUsrInfo());
  // The folder does not exist; the load result is left unchecked, only the failing save matters.
  nowhere->Load(dir.path() + "/missing/UsrInfo.mgr");
  nowhere->AddUser();
  EXPECT_EQ(nowhere->Save(), -1);
}

TEST_F(UsrInfoTest, SaveRewritesAWritableFileInAFolderWithoutWriteAccess) {
  const QByteArray original =
      Bytes().I16(1).I16(0).I16(1).I16(0).Record(3, "ann", 1, 20, "sta", "mha", 0, "", 0, 0).data;
  // The file is writable but its folder is not, so Save cannot create or rename an entry there and
  // can succeed only by writing into the existing file.
  const QString locked = NmTestLock::MakeLockedFolder(dir.path(), "locked", "UsrInfo.mgr", original);
  ASSERT_FALSE(locked.isEmpty());
  const int result = NmTestLock::RunUnprivileged([&locked] {
    std::unique_ptr<IUsrInfo> other(NmUsrMgr::CreateUsrInfo());
    // Distinct return codes tell a failed load (1) from a failed save (2).
    if (other->Load(locked) != 0) return 1;
    other->GetHist()->SetLastLrnMode(2);
    return other->Save() == 0 ? 0 : 2;
  });
  // Restores access so the file can be read back and the temporary folder removed.
  NmTestLock::UnlockFolder(dir.path() + "/locked");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadAll(locked),
            Bytes().I16(1).I16(0).I16(1).I16(0).Record(3, "ann", 1, 20, "sta", "mha", 2, "", 0, 0).data);
}
