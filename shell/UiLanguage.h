#pragma once
// The language of the user interface and the program's command line.
//
// The interface is Chinese when the system locale's language is Chinese and
// English otherwise; the current user's UiLanguage setting ("en", "zh", empty
// for the system's choice) overrides the locale, and "--lang en|zh" on the
// command line overrides both. One further argument names a material file to
// open (".mf2", or its path without the suffix). Chinese installs the translators "platsys_ch.qm"
// and then "plat_ch.qm" from the application folder; English installs none.
// The choice is made once at start-up, before any window exists: the user's
// setting is read then from the user records and that user's settings file.
// Threads: event thread only.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QCoreApplication;

namespace UIMain {

enum EUiLang { kUiLang_English, kUiLang_Chinese };

struct SCmdLine {
  QString lang;       // "en", "zh", or empty when not given or refused
  QString mtrlPath;   // the material to open: absolute path without ".mf2", or empty
  bool help = false;  // -h or --help: print helpText and end
  QString helpText;
  QStringList errors;  // for stderr: unknown options, refused values, stray arguments
};

// Parses the arguments (program name first). Nothing stops the program: an
// unknown option or argument and a --lang value other than en and zh are
// reported in errors and otherwise ignored. A single argument ending in ".mf2"
// (any case), or naming a path beside which that path + ".mf2" is a file, is
// the material to open, made absolute against the current folder; several
// arguments or another kind of file are reported and ignored. Whether the
// material exists and can be read is left to the one that opens it.
SCmdLine ParseCmdLine(const QStringList& args);

// The language to show: the command line's, else the setting's, else Chinese
// for a Chinese system locale and English for any other. Texts other than "en"
// and "zh" count as not given.
EUiLang ChooseUiLang(QLocale::Language system, const QString& setting, const QString& cmdLine);

// The current user's UiLanguage, from "UsrInfo.mgr" and the user's settings
// file in usrFolder (ending in "/"); empty when either file is missing.
// Creates no file.
QString ReadUsrUiLanguage(const QString& usrFolder);

// The program's two translators.
class CUiTranslators {
 public:
  CUiTranslators() = default;
  CUiTranslators(const CUiTranslators&) = delete;
  CUiTranslators& operator=(const CUiTranslators&) = delete;
  ~CUiTranslators() { Remove(); }

  // Chinese: loads "platsys_ch.qm" and "plat_ch.qm" from folder (ending in
  // "/") and installs them in this order; a file that cannot be loaded is
  // logged and skipped. English: installs none. Translators installed before
  // are removed first. Returns the number installed.
  int Install(const QString& folder, EUiLang lang);
  void Remove();

 private:
  QTranslator mSys;
  QTranslator mApp;
  bool mSysIn = false;
  bool mAppIn = false;
};

}  // namespace UIMain
