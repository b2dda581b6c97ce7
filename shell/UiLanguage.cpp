/*
 * Turns the command line into an SCmdLine, picks the interface language, reads the user's language
 * setting from disk, and installs or removes the Chinese translators. The command line wins over
 * the user's setting, which wins over the system locale. ParseCmdLine and ReadUsrUiLanguage only
 * gather texts, and ChooseUiLang filters them, so a bad value in one source falls through to the
 * next. CUiTranslators keeps its own record of what it installed, so that Remove and its
 * destructor take out only those translators.
 */
#include "shell/UiLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "foundation/dbglog/DbgLog.h"
#include "settings/ISetting.h"
#include "slib/libusrinfo/IUsrInfo.h"

namespace UIMain {

namespace {

// Exact lower-case match only, so "EN" or "zh-CN" count as unknown and fall through to the next
// source in ChooseUiLang.
bool Known(const QString& lang) { return lang == "en" || lang == "zh"; }

// A failed load is logged and reported as false, and Install then skips installing that translator
// instead of stopping.
bool Load(QTranslator& translator, const QString& path) {
  if (translator.load(path)) return true;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Warn, NmDbg::kCat_Main, 1, "UIMain::CUiTranslators::Install",
                          "Cannot load translator %s\n", QFile::encodeName(path).constData());
  return false;
}

// The material an argument names (absolute, without suffix), or empty.
QString MtrlPathOf(const QString& arg) {
  static const QString kSuffix = QStringLiteral(".mf2");
  QString path;
  // Case-insensitive, so "film.MF2" gives "film". Without the suffix, the argument counts only if
  // that path plus ".mf2" is an existing file: "film" beside "film.mf2" is taken, and a plain
  // folder name is not.
  if (arg.endsWith(kSuffix, Qt::CaseInsensitive))
    path = arg.left(arg.size() - kSuffix.size());
  else if (QFileInfo(arg + kSuffix).isFile())
    path = arg;
  // A bare ".mf2" leaves an empty path and "dir/.mf2" leaves "dir/", so neither of them names a
  // material.
  if (path.isEmpty() || path.endsWith('/')) return QString();
  // Made absolute now, against the folder that is current at parse time, because main changes the
  // current folder later.
  return QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
}

}  // namespace

SCmdLine ParseCmdLine(const QStringList& args) {
  SCmdLine out;
  QCommandLineParser parser;
  parser.setApplicationDescription("VantreloPro: learn a foreign language from films.");
  const QCommandLineOption help({"h", "help"}, "Show this help and end.");
  const QCommandLineOption lang("lang", "Language of the user interface: en or zh.", "en|zh");
  parser.addOption(help);
  parser.addOption(lang);
  parser.addPositionalArgument("file", "A material file (.mf2) to open.", "[FILE.mf2]");
  const bool parsed = parser.parse(args);
  // Parsing goes on after an error, so help, --lang and the positional arguments are still read
  // where the parser got them.
  if (!parsed) out.errors << parser.errorText();
  out.help = parser.isSet(help);
  if (out.help) out.helpText = parser.helpText();
  if (parser.isSet(lang)) {
    const QString value = parser.value(lang);
    // When parsing failed and the value is empty, the parser's own error already says that the
    // value is missing, so no second message is added.
    if (Known(value))
      out.lang = value;
    else if (parsed || !value.isEmpty())  // a missing value is reported by the parser
      out.errors << QString("Unknown language \"%1\" for --lang: use en or zh.").arg(value);
  }
  const QStringList positional = parser.positionalArguments();
  // Only a single positional argument can be a material. With two or more, mtrlPath stays empty
  // and each argument is reported below, as is a single argument that is not a material.
  if (positional.size() == 1) out.mtrlPath = MtrlPathOf(positional[0]);
  if (out.mtrlPath.isEmpty()) {
    for (const QString& arg : positional) out.errors << QString("Ignored argument \"%1\".").arg(arg);
  }
  return out;
}

EUiLang ChooseUiLang(QLocale::Language system, const QString& setting, const QString& cmdLine) {
  // Example: cmdLine "fr", setting "zh" and an English system give Chinese, because "fr" is
  // skipped.
  const QString chosen = Known(cmdLine) ? cmdLine : Known(setting) ? setting : QString();
  if (chosen.isEmpty()) return system == QLocale::Chinese ? kUiLang_Chinese : kUiLang_English;
  return chosen == "zh" ? kUiLang_Chinese : kUiLang_English;
}

QString ReadUsrUiLanguage(const QString& usrFolder) {
  const QString usrPath = usrFolder + "UsrInfo.mgr";
  if (!QFile::exists(usrPath)) return QString();
  std::unique_ptr<NmUsrMgr::IUsrInfo> usr(NmUsrMgr::CreateUsrInfo());
  // The user records supply the extension of the current user's settings file, which lies in the
  // same folder as "Setting." plus that extension.
  usr->Load(usrPath);
  const QString settingPath = usrFolder + "Setting." + usr->GetGnrl()->GetSettingExt();
  if (!QFile::exists(settingPath)) return QString();
  std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
  setting->LoadFromSettingFile(settingPath);
  // Whatever text the file holds is returned; ChooseUiLang ignores anything other than "en" and
  // "zh".
  return QString::fromStdString(setting->GetGlbl()->GetUiLanguage());
}

int CUiTranslators::Install(const QString& folder, EUiLang lang) {
  // Removing first lets Install be called again, for example to switch to English, without leaving
  // the earlier translators installed.
  Remove();
  if (lang != kUiLang_Chinese) return 0;
  // The system file is installed first. Qt searches the most recently installed translator first,
  // so plat_ch.qm wins where both files translate the same text.
  if (Load(mSys, folder + "platsys_ch.qm")) mSysIn = QCoreApplication::installTranslator(&mSys);
  if (Load(mApp, folder + "plat_ch.qm")) mAppIn = QCoreApplication::installTranslator(&mApp);
  // The result is 0, 1 or 2, counting only translators that were both loaded and accepted by the
  // application.
  return int(mSysIn) + int(mAppIn);
}

void CUiTranslators::Remove() {
  // Only translators that this object installed are removed, the last installed first. The flags
  // are cleared, so a second Remove does nothing.
  if (mAppIn) QCoreApplication::removeTranslator(&mApp);
  if (mSysIn) QCoreApplication::removeTranslator(&mSys);
  mAppIn = mSysIn = false;
}

}  // namespace UIMain
