/*
 * Makes materials in three ways: from a DVD ripped to a VobSub pair, from one media file with a
 * VobSub pair, or from media files with text subtitles. RunMake parses and checks the options,
 * checks the name and the input files, creates the library folder, and points the three library
 * wrappers at files next to the executable. Each way builds a grouping that lists the materials
 * and hands it to Convert. Convert runs CConvertDriver inside the application's event loop, and
 * CToolHost sends status, progress and questions to standard error and ends the loop when
 * conversion stops. CStderrBoxes redirects error boxes while a make runs, and the libraries are
 * unloaded afterwards.
 */
#include "tools/MakeCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "foundation/base/AppFolders.h"
#include "foundation/base/ErrorBox.h"
#include "mtrlmake/CConvertDriver.h"
#include "mtrlmake/CDvdRipDriver.h"
#include "mtrlmake/CGroup2SubsGrouping.h"
#include "mtrlmake/CSingleGrouping.h"
#include "mtrlmake/MtrlBackup.h"
#include "mtrlmake/libs/CreationErrorTexts.h"
#include "mtrlmake/libs/FfmpegAudioWrapper.h"
#include "mtrlmake/libs/TxtSubLoaderDllWrapper.h"
#include "mtrlmake/libs/VobSubLoaderDllWrapper.h"

namespace NmTool {

namespace {

using NmMtrlMake::CConvertDriver;
using NmMtrlMake::EuConvertStatus;

// Writes UTF-8 and adds a line break only when the text lacks one, so text ending in "\n", like
// the usage text, is not followed by a blank line.
void Err(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
  if (!text.endsWith('\n')) std::fputc('\n', stderr);
}

int Usage() {
  Err("usage: vantrelo-tool make --media FILE... [--target SUB...] [--native SUB...] [COMMON]\n"
      "       vantrelo-tool make --media FILE --vobsub IDX [LANGUAGES] [COMMON]\n"
      "       vantrelo-tool make --dvd PATH [--title T --pgc P --angle A] [LANGUAGES] [--keep-rip] [COMMON]\n"
      "  COMMON: [--stream N] [--quality LEVEL] --out LIBRARY_FOLDER [--name NAME] [--overwrite]\n"
      "  LANGUAGES: [--target-lang N] [--native-lang N], indices of the subtitle file's languages from 0;\n"
      "    the number of languages means None (defaults 0 and 1, or None when there is one language)\n"
      "  PATH: a drive's mount point, a folder holding VIDEO_TS or an ISO image; title set, program chain\n"
      "    and angle count from 0 (default: the longest angle); the rip goes to the application's tmp/\n"
      "    folder (the user's data folder's when installed) and is deleted afterwards unless --keep-rip\n"
      "  LEVEL: Best, \"Very Good\", Good, Average (default), Bad, \"Very Bad\", Worst");
  return 2;
}

// Error boxes of the libraries and converters go to standard error.
class CStderrBoxes : public NmApp::IErrorBoxSink {
 public:
  // The sink is registered for the object's lifetime and cleared by the destructor, so error boxes
  // go to standard error only while an instance exists.
  CStderrBoxes() { NmApp::SetErrorBoxSink(this); }
  ~CStderrBoxes() override { NmApp::SetErrorBoxSink(nullptr); }
  void ShowWarning(const QString& title, const QString& text) override { Err(title + ": " + text); }
};

class CToolHost : public NmMtrlMake::IConvertDriverHost {
 public:
  explicit CToolHost(bool overwrite) : mOverwrite(overwrite) {}
  void SetStatus(const QString& text) override {
    // Blank status texts are dropped.
    if (!text.trimmed().isEmpty()) Err(text.trimmed());
  }
  void AddLog(const QString& text) override { Err(text.trimmed()); }
  void ClearLog() override {}
  void SetProgress(int percent) override {
    // Prints only when the tens digit changes. For 3, 7, 12, 3 and 12 are printed and 7 is
    // skipped; the -1 start makes the first percentage always print.
    if (percent / 10 == mLastTenth) return;
    mLastTenth = percent / 10;
    Err(QString("  %1%").arg(percent));
  }
  void SetGroupProgress(int done, int total, int) override {
    // The reset lets the next material's first percentage print even if it lies in the same tenth
    // as the last one.
    mLastTenth = -1;
    Err(QString("%1 finished, %2 in total").arg(done).arg(total));
  }
  bool AskOverwrite(const QString& name) override {
    // Without --overwrite the reason is printed, and returning false keeps the existing material.
    if (!mOverwrite) Err(QString("This material exist: \"%1\" is kept (--overwrite replaces it).").arg(name));
    return mOverwrite;
  }
  // Unfinished materials are deleted without asking.
  bool AskDeleteUnfinished() override { return true; }
  void ShowStartFailure(const QString& text) override { Err(text); }
  void ConvertingStateChanged(EuConvertStatus status) override {
    // Any status other than Converting ends QCoreApplication::exec in Convert; this is how the
    // tool waits for the driver.
    if (status != NmMtrlMake::kConvStatus_Converting) QCoreApplication::exit(0);
  }
  void MtrlMgrChanged() override {}

 private:
  bool mOverwrite;
  int mLastTenth = -1;
};

// Matches a level's name, case-insensitively, either as shown or with its spaces removed, so "Very
// Good" and "verygood" both match; an unknown name gives -1, which Parse treats as bad usage.
int QualityLevel(const QString& name) {
  for (int level = 0; level < NmSetting::kAudioQ_Count; ++level) {
    const QString known = NmMtrlMake::AudioQualityName(level);
    if (name.compare(known, Qt::CaseInsensitive) == 0 ||
        name.compare(QString(known).remove(' '), Qt::CaseInsensitive) == 0)
      return level;
  }
  return -1;
}

QString Absolute(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

struct SOptions {
  QStringList medias, targets, natives;
  QString vobSub, dvd, out, name;
  int stream = 0, quality = NmSetting::kAudioQ_Average;
  int targetLang = -1, nativeLang = -1;  // -1: the default
  int title = -1, pgc = -1, angle = -1;  // -1: the longest angle
  bool overwrite = false, keepRip = false, nameGiven = false;
};

// Moves k past the value. A missing, non-numeric or negative value fails.
bool ParseIndex(const QStringList& args, int& k, int& value) {
  if (k + 1 >= args.size()) return false;
  bool ok = false;
  value = args[++k].toInt(&ok);
  return ok && value >= 0;
}

// false: bad usage.
bool Parse(const QStringList& args, SOptions& o) {
  // Points to the list that bare words are appended to after --media, --target or --native. Every
  // other option sets it back to null, so in "--media a --stream 1 b" the word b is bad usage.
  QStringList* list = nullptr;
  for (int k = 0; k < args.size(); ++k) {
    const QString& a = args[k];
    const bool hasValue = k + 1 < args.size();
    QStringList* next = nullptr;
    if (a == "--media") {
      next = &o.medias;
    } else if (a == "--target") {
      next = &o.targets;
    } else if (a == "--native") {
      next = &o.natives;
    } else if (a == "--stream") {
      if (!ParseIndex(args, k, o.stream)) return false;
    } else if (a == "--target-lang") {
      if (!ParseIndex(args, k, o.targetLang)) return false;
    } else if (a == "--native-lang") {
      if (!ParseIndex(args, k, o.nativeLang)) return false;
    } else if (a == "--title") {
      if (!ParseIndex(args, k, o.title)) return false;
    } else if (a == "--pgc") {
      if (!ParseIndex(args, k, o.pgc)) return false;
    } else if (a == "--angle") {
      if (!ParseIndex(args, k, o.angle)) return false;
    } else if (a == "--quality" && hasValue) {
      o.quality = QualityLevel(args[++k]);
      if (o.quality < 0) return false;
    } else if (a == "--vobsub" && hasValue) {
      // The VobSub path is made absolute here. The DVD path is passed on as given, and the output
      // folder is made absolute in Convert.
      o.vobSub = Absolute(args[++k]);
    } else if (a == "--dvd" && hasValue) {
      o.dvd = args[++k];
    } else if (a == "--out" && hasValue) {
      o.out = args[++k];
    } else if (a == "--name" && hasValue) {
      o.name = args[++k];
      o.nameGiven = true;
    } else if (a == "--overwrite") {
      o.overwrite = true;
    } else if (a == "--keep-rip") {
      o.keepRip = true;
    } else if (list && !a.startsWith("--")) {
      list->append(Absolute(a));
      continue;
    } else {
      return false;
    }
    list = next;
  }
  // The checks below enforce these rules: --out is required; --dvd excludes --media and --vobsub;
  // without --dvd a media file is needed and the angle options and --keep-rip are refused; picture
  // modes take one media file and no text subtitles; language indices need a picture mode; the
  // title, program chain and angle come all together or not at all; and --name is refused with
  // several media files.
  if (o.out.isEmpty()) return false;
  const bool picture = !o.vobSub.isEmpty() || !o.dvd.isEmpty();
  const bool langs = o.targetLang >= 0 || o.nativeLang >= 0;
  const int angleParts = (o.title >= 0) + (o.pgc >= 0) + (o.angle >= 0);
  if (!o.dvd.isEmpty()) {
    if (!o.medias.isEmpty() || !o.vobSub.isEmpty()) return false;
  } else if (o.medias.isEmpty() || angleParts > 0 || o.keepRip) {
    return false;
  }
  if (picture && (!o.targets.isEmpty() || !o.natives.isEmpty() || o.medias.size() > 1)) return false;
  if ((!picture && langs) || (angleParts != 0 && angleParts != 3)) return false;
  return o.medias.size() <= 1 || !o.nameGiven;
}

// Archives are recognised only by a ".rar" suffix.
bool IsArchive(const QString& path) { return path.endsWith(".rar", Qt::CaseInsensitive); }

// Fills the grouping's language indices from the options and the VobSub file:
// 0 done, 1 the file cannot be read, 2 an index out of range.
int ChooseLanguages(const SOptions& o, NmMtrlMake::NmCommon::C1SubGrouping& grouping) {
  // The idx path comes from the grouping's first entry; the loader is only used to count its
  // languages and is destroyed before any return.
  QString idx;
  int unusedTarget = 0, unusedNative = 0;
  grouping.GetVobSub(0, idx, unusedTarget, unusedNative);
  NmDll::NmVobSubDll::IVobSubLoader* loader =
      NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::CreateVobSubLoader();
  if (!loader) {
    Err("Cannot create the VobSub loader.");
    return 1;
  }
  const int rc = loader->Load(reinterpret_cast<const char16_t*>(idx.utf16()));
  const int count = rc == 0 ? loader->GetLanguageCount() : 0;
  loader->Destroy();
  if (rc != 0) {
    const QString text = NmDll::VobSubLoaderErrorText(rc);
    Err(text.isEmpty() ? QString("Cannot read %1 (0x%2).").arg(idx).arg(rc, 0, 16) : text);
    return 1;
  }
  // The number of languages is the language page's "None".
  const int target = o.targetLang >= 0 ? o.targetLang : 0;
  const int native = o.nativeLang >= 0 ? o.nativeLang : std::min(1, count);
  // An index equal to the count is allowed because it means None; only larger indices are
  // rejected.
  if (target > count || native > count) {
    Err(QString("A language index lies beyond %1 (None): the file has %1 languages.").arg(count));
    return 2;
  }
  // Both "None" would make a material without dialogue.
  if (target == count && native == count) {
    Err(QCoreApplication::translate("TVobSubSelLangIndxPage", "Select a target or a native language."));
    return 2;
  }
  grouping.SetLangIndices(target, native);
  return 0;
}

// Runs the conversion steps over a grouping: 0 success, 1 a material failed.
int Convert(const SOptions& o, NmMtrlMake::NmCommon::IRawStffsGrouping* grouping, bool group, int kind) {
  CToolHost host(o.overwrite);
  CConvertDriver driver(&host, group);
  driver.SetKind(kind);
  driver.SetGrouping(grouping);
  if (!driver.Start(false, QString(), Absolute(o.out), o.quality)) return 1;
  QCoreApplication::exec();
  return driver.IsComplete() && driver.Failures() == 0 ? 0 : 1;
}

// Names the single material: --name, else what the grouping derived, else the media file's name.
void NameSingle(const SOptions& o, NmMtrlMake::NmCommon::CSingleGroupingBase& g, const QString& media) {
  // The given name is set first and then read back, so the file-name fallback is used only when
  // neither --name nor the grouping supplied a name.
  if (o.nameGiven) g.SetMtrlName(0, o.name);
  QString derived;
  g.GetMtrlName(0, derived);
  if (derived.isEmpty()) g.SetMtrlName(0, QFileInfo(media).fileName());
}

// Several media files go through group matching of subtitle files. A single media file uses only
// the first --target and the first --native.
int MakeText(const SOptions& o) {
  std::unique_ptr<NmMtrlMake::NmCommon::IRawStffsGrouping> grouping;
  const bool group = o.medias.size() > 1;
  if (group) {
    auto g = std::make_unique<NmMtrlMake::NmCommon::CGroup2SubsGrouping>();
    g->SetLists(o.targets, o.natives, o.medias);
    // The candidates must exist before the unmatched ones can be reported, and the groups must
    // exist before GetCount is known and streams can be set per group.
    g->BuildCandidates();
    for (const auto& c : g->Candidates())
      if (c.state == NmMtrlMake::NmCommon::SRawStffGroup::kNone)
        Err(QString("No subtitle file for %1: not made.").arg(c.mediaPath));
    g->BuildGroups();
    for (int i = 0; i < g->GetCount(); ++i) g->SetAudioStream(i, o.stream);
    grouping = std::move(g);
  } else {
    auto g = std::make_unique<NmMtrlMake::NmCommon::CSingle2SubsGrouping>();
    g->SetMediaFile(o.medias[0]);
    if (!o.targets.isEmpty()) g->SetSubFile(o.targets[0]);
    if (!o.natives.isEmpty()) g->SetNativeFile(o.natives[0]);
    g->SetAudioStream(0, o.stream);
    g->Finish();
    NameSingle(o, *g, o.medias[0]);
    grouping = std::move(g);
  }
  // The count can be zero, for example when no media file matched a subtitle file.
  if (grouping->GetCount() == 0) {
    Err("No material to make.");
    return 1;
  }
  return Convert(o, grouping.get(), group, CConvertDriver::kKind_TxtSub);
}

int MakeVobSub(const SOptions& o) {
  NmMtrlMake::NmCommon::C1SubGrouping g;
  g.SetMediaFile(o.medias[0]);
  g.SetSubFile(o.vobSub);
  g.SetAudioStream(0, o.stream);
  g.Finish();
  NameSingle(o, g, o.medias[0]);
  const int rc = ChooseLanguages(o, g);
  // ChooseLanguages returns 1 or 2, and that value becomes the exit status, so an out-of-range
  // language index exits with 2, like bad usage.
  return rc != 0 ? rc : Convert(o, &g, false, CConvertDriver::kKind_VobSub);
}

// Rips the chosen angle of the disc at o.dvd into the application's tmp/
// folder (below the user's data folder for an installed copy): 0 with the
// driver's grouping set, or the exit status.
int Rip(const SOptions& o, NmMtrlMake::CDvdRipDriver& rip) {
  // Prints the ripper's message for a code, or the bare code when the table has no text, and gives
  // exit status 1.
  const auto fail = [](int code) {
    const QString text = NmDll::DvdRipperErrorText(code);
    Err(text.isEmpty() ? QString("DVD ripper error %1.").arg(code) : text);
    return 1;
  };
  if (!rip.Create()) {
    Err("Cannot create the DVD ripper.");
    return 1;
  }
  int rc = rip.SearchDisc(o.dvd);
  if (rc == 0) rc = rip.ReadStructure();
  if (rc != 0) return fail(rc);
  NmMtrlMake::SDvdAngleRef ref{o.title, o.pgc, o.angle};
  // Parse allows all three angle parts or none, so a negative title means none was given and the
  // longest angle is filled into ref.
  if (o.title < 0 && !rip.LongestAngle(ref)) return fail(NmDll::NmVobSubDll::kDvdErrNoCell);
  NmMtrlMake::SDvdAngleInfo info;
  if (!rip.AngleInfo(ref, info)) {
    Err(QString("No angle %1 of program chain %2 of title set %3 on the disc.")
            .arg(ref.angle)
            .arg(ref.programChain)
            .arg(ref.titleSet));
    return 1;
  }
  // An angle needs at least one audio stream and one subtitle stream to become a material.
  if (info.audioStreams.isEmpty() || info.subtitleStreams.isEmpty()) {
    Err(QCoreApplication::translate("TDVDInputPage", info.audioStreams.isEmpty()
                                                         ? "No audio track exist!"
                                                         : "No subtitle stream exist!"));
    return 1;
  }
  if ((rc = rip.Select(ref)) != 0) return fail(rc);
  // The folders are set here so that WritableFolder resolves.
  NmApp::SetAppFoldersForProgram(QCoreApplication::applicationDirPath());
  const QString tmp = NmApp::WritableFolder() + "tmp/";
  if (!QDir().mkpath(tmp)) {
    Err(QString("Cannot create the folder %1").arg(tmp));
    return 1;
  }
  Err(QString("Ripping title set %1, program chain %2, angle %3 of \"%4\" into %5")
          .arg(ref.titleSet)
          .arg(ref.programChain)
          .arg(ref.angle)
          .arg(rip.DiscName(), QDir::toNativeSeparators(tmp)));
  int finished = -1;
  int lastTenth = -1;
  QEventLoop loop;
  // Progress is printed once per tenth, as in CToolHost.
  QObject::connect(&rip, &NmMtrlMake::CDvdRipDriver::sigRipProgress, [&lastTenth](int percent) {
    if (percent / 10 == lastTenth) return;
    lastTenth = percent / 10;
    Err(QString("  ripping %1%").arg(percent));
  });
  // finished keeps -1 until the ripper reports. If ripping has already ended when the wait below
  // is reached, no signal arrived before that point, and -1 is treated as a failure.
  QObject::connect(&rip, &NmMtrlMake::CDvdRipDriver::sigRipFinished, [&](int code) {
    finished = code;
    loop.quit();
  });
  // The disc's name names the rip; one that is no plain file name gives "rip".
  // Files of that name in tmp/ (a rip kept earlier) are not written over: the
  // first free "NAME-N" is taken instead.
  using NmMtrlMake::CDvdRipDriver;
  QString name = rip.DiscName().isEmpty() ? QStringLiteral("rip") : rip.DiscName();
  rc = rip.StartRip(tmp, name);
  // A disc name the ripper refuses is replaced by "rip". If files of that name exist, "NAME-2" to
  // "NAME-99" are tried in turn; name keeps the base, so for "MOVIE" the rip may be "MOVIE-2".
  if (rc == CDvdRipDriver::kRip_BadName) rc = rip.StartRip(tmp, name = QStringLiteral("rip"));
  for (int n = 2; rc == CDvdRipDriver::kRip_FilesExist && n <= 99; ++n)
    rc = rip.StartRip(tmp, QString("%1-%2").arg(name).arg(n));
  // All 98 alternatives were taken.
  if (rc == CDvdRipDriver::kRip_FilesExist) {
    Err(QString("Files of the rip's names %1 to %1-99 exist in %2 already.")
            .arg(name, QDir::toNativeSeparators(tmp)));
    return 1;
  }
  if (rc != 0) return fail(rc);
  if (rip.IsRipping()) loop.exec();
  // A failed rip deletes its partial files before the error is reported.
  if (finished != 0) {
    rip.DeleteTmpFiles();
    return fail(finished);
  }
  rip.Grouping().SetAudioStream(0, o.stream);
  // The material is named after the disc even when the rip took a free name.
  rip.Grouping().SetMtrlName(0, name);
  // The material is named after the disc before NameSingle runs, so --name still wins, and the
  // rip's .vob file supplies the fallback name.
  NameSingle(o, rip.Grouping(), rip.RipPath() + ".vob");
  return 0;
}

// After a successful rip, the rip is kept or deleted whatever the language choice or the
// conversion returned. A failed Rip returns before this, having already removed the files of a
// failed rip.
int MakeDvd(const SOptions& o) {
  NmMtrlMake::CDvdRipDriver rip;
  int rc = Rip(o, rip);
  if (rc != 0) return rc;
  rc = ChooseLanguages(o, rip.Grouping());
  if (rc == 0) rc = Convert(o, &rip.Grouping(), false, CConvertDriver::kKind_VobSub);
  if (o.keepRip) {
    Err(QString("The rip is kept: %1.vob, .idx, .sub").arg(rip.RipPath()));
  } else {
    rip.DeleteTmpFiles();
  }
  return rc;
}

}  // namespace

int RunMake(const QStringList& args) {
  SOptions o;
  if (!Parse(args, o)) return Usage();
  // The name becomes the material's file names inside the library folder.
  if (o.nameGiven && !NmMtrlMake::IsMtrlFileName(o.name)) {
    Err(NmMtrlMake::MtrlFileNameError());
    return 2;
  }
  // Every input file is checked before any work starts; the DVD path is not among them.
  QStringList inputs = o.medias + o.targets + o.natives;
  if (!o.vobSub.isEmpty()) inputs << o.vobSub;
  for (const QString& f : inputs) {
    if (IsArchive(f)) {
      // Archives are not read: the text of the missing archive reader.
      Err(NmDll::VobSubLoaderErrorText(NmDll::NmVobSubDll::kVobSubErrNoUnrar));
      return 1;
    }
    if (!QFileInfo(f).isFile()) {
      Err(QString("No such file: %1").arg(f));
      return 1;
    }
  }
  // mkpath also succeeds for a folder that already exists; a relative path is resolved against the
  // working directory.
  if (!QDir().mkpath(o.out)) {
    Err(QString("Cannot create the library folder %1").arg(o.out));
    return 1;
  }

  const QString appDir = QCoreApplication::applicationDirPath() + QDir::separator();
  // The library paths are set before any make path runs.
  NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(appDir + "Zendrof.so");
  NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::SetDllPath(appDir + "Bexlin.so");
  NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(appDir + "Tamrix.so");
  int result = 1;
  {
    // The block ends the error box redirect before the libraries are unloaded.
    CStderrBoxes boxes;
    result = !o.dvd.isEmpty() ? MakeDvd(o) : !o.vobSub.isEmpty() ? MakeVobSub(o) : MakeText(o);
  }
  // The libraries are unloaded whatever the result.
  NmDll::NmFFmpeg::CFfmpegAudioWrapper::UnloadDll();
  NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::UnloadDll();
  NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::UnloadDll();
  return result;
}

}  // namespace NmTool
