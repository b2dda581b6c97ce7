/*
 * Sends error messages to one installed sink, and builds the library-loading message and its log
 * line from a code. ShowDllLoadErrorBox turns the code into log words and a translated box text,
 * logs first, then shows. Without a sink the log line is still written, but nothing is shown.
 */
#include "foundation/base/ErrorBox.h"

#include <QCoreApplication>
#include <QFile>

#include "foundation/base/CodeText.h"
#include "foundation/dbglog/DbgLog.h"

namespace NmApp {

namespace {

IErrorBoxSink* sSink = nullptr;

const SCodeText kDllBoxTexts[] = {
    {kErr_DllLoad, QT_TRANSLATE_NOOP("QtAppDll", "Cannot load dll \"%1\"!\n")},
    {kErr_DllVersion, QT_TRANSLATE_NOOP("QtAppDll", "Incorrect version of dll \"%1\"!\n")},
    {kErr_DllIntf, QT_TRANSLATE_NOOP("QtAppDll", "Canot get interface \"%1\"!\n")},
};

const char* DllLogWords(int code) {
  switch (code) {
    case kErr_DllLoad:
      return "Cannot load dll ";
    case kErr_DllVersion:
      return "Incorrect version of dll ";
    case kErr_DllIntf:
      return "Canot get interface ";
  }
  // Unknown codes get null here, which makes ShowDllLoadErrorBox return before it logs or shows
  // anything.
  return nullptr;
}

}  // namespace

void SetErrorBoxSink(IErrorBoxSink* sink) { sSink = sink; }

void ShowErrorBox(const QString& text) {
  if (sSink) sSink->ShowWarning(QCoreApplication::translate("QtAppBase", "Error"), text);
}

void ShowDllLoadErrorBox(int code, const QString& name, int sysErr, const QString& sysText,
                         const char* func) {
  const char* words = DllLogWords(code);
  if (!words) return;

  QString sysPart;
  if (sysErr != 0) {
    // The box joins with ":" and no space: error 0x7e with "text" gives "7E:text".
    sysPart = QString::number(static_cast<unsigned>(sysErr), 16).toUpper() + ":" + sysText;
  } else {
    sysPart = sysText;
  }
  QByteArray logLine = QByteArray(words) + QFile::encodeName(name) + "!\n";
  if (!sysPart.isEmpty()) {
    if (sysErr != 0) {
      // The log puts a space after the colon, e.g. "Cannot load dll x.so!\n7E: text\n". A final
      // newline is added when it is missing.
      logLine += QByteArray::number(static_cast<unsigned>(sysErr), 16).toUpper() + ": " + sysText.toUtf8();
    } else {
      logLine += sysText.toUtf8();
    }
    if (!logLine.endsWith('\n')) logLine += '\n';
  }
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_File, 0, func, "%s", logLine.constData());

  ShowErrorBox(CodeText("QtAppDll", kDllBoxTexts, code).arg(name) + sysPart);
}

}  // namespace NmApp
