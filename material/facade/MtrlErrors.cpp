/*
 * Turns material error codes into user-facing messages and shows them in the error box. There are
 * two code-to-text tables, one for current materials (".mf2") and one for version-1 materials
 * (".mtf"). Each public lookup passes its table to NmApp::CodeText under one translation context
 * and then puts the material path into the result. ShowMtrlErrorBox filters codes by the range
 * from the header and shows only the current-version message, never the version-1 one.
 */
#include "material/facade/MtrlErrors.h"

#include <QCoreApplication>

#include "foundation/base/CodeText.h"
#include "foundation/base/ErrorBox.h"

namespace NmMtrlInfo {

namespace {

// Must stay equal to the context string inside every QT_TRANSLATE_NOOP below, because the entries
// are marked under "CErrorProcessing" and this same string is what CodeText receives with the
// table.
constexpr char kContext[] = "CErrorProcessing";

// Entries for current materials. Most texts carry "%1" for the path, but 0x1000000b has none and
// is shown unchanged. Codes are not contiguous: for example, 0x10000008 and 0x1000000d have no
// entry here.
const NmApp::SCodeText kMtrlTexts[] = {
    {0x10000002, QT_TRANSLATE_NOOP("CErrorProcessing", "Incorrect directory \"%1\"!")},
    {0x10000003, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error to open \"%1\"!")},
    {0x10000004, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mf2\" donot exist!")},
    {0x10000005, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mf2\" is unreadable!")},
    {0x10000006, QT_TRANSLATE_NOOP("CErrorProcessing",
                                   "\"%1.mf2\" is unwritable, make sure learning materials in hard disk!")},
    {0x10000007, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot open \"%1.mf2\"!")},
    {0x10000009, QT_TRANSLATE_NOOP("CErrorProcessing", "Loading \"%1.mf2\" error!")},
    {0x1000000a, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mf2\" format error!")},
    {0x1000000b, QT_TRANSLATE_NOOP("CErrorProcessing",
                                   "Cannot parse this version of .mtf file.\nPlease update this software")},
    {0x1000000c, QT_TRANSLATE_NOOP("CErrorProcessing", "Open \"%1.mf2\" for writing error!")},
    {0x1000000e, QT_TRANSLATE_NOOP("CErrorProcessing", "Writing \"%1.mf2\" error!")},
    {0x1000000f, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error to open \"%1\"!")},
    {0x10000010, QT_TRANSLATE_NOOP("CErrorProcessing", "History file of \"%1\" donot exist!")},
    {0x10000011, QT_TRANSLATE_NOOP("CErrorProcessing", "hist file \"%1\" is unreadable!")},
    {0x10000012,
     QT_TRANSLATE_NOOP("CErrorProcessing",
                       "hist file \"%1\" is unwritable, make sure learning materials in hard disk!")},
    {0x10000013, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot open the history file of \"%1\"!")},
    {0x10000014, QT_TRANSLATE_NOOP("CErrorProcessing", "Loading the history file of \"%1\" error!")},
    {0x10000015, QT_TRANSLATE_NOOP("CErrorProcessing", "Format of the history file \"%1\" error!")},
    {0x10000016,
     QT_TRANSLATE_NOOP("CErrorProcessing",
                       "This version cannot parse this version of the history file.Please update this "
                       "software")},
    {0x10000017, QT_TRANSLATE_NOOP("CErrorProcessing", "Open the history file of \"%1\" for writing error!")},
    {0x10000018, QT_TRANSLATE_NOOP("CErrorProcessing", "Writing the history file of \"%1\" error!")},
};

// The same code can mean something different here than in kMtrlTexts. For example, 0x10000010 is
// "Unknown error to open" here but "History file ... donot exist" above, and the history messages
// sit one code higher, up to 0x10000019. Entries are also not in ascending code order, so
// version-1 codes must be looked up only through this table.
const NmApp::SCodeText kMtrlV1Texts[] = {
    {0x10000002, QT_TRANSLATE_NOOP("CErrorProcessing", "Incorrect directory \"%1\"!")},
    {0x10000003, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error to open \"%1\"!")},
    {0x10000010, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error to open \"%1\"!")},
    {0x10000004, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mtf\" donot exist!")},
    {0x10000005, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mtf\" is unreadable!")},
    {0x10000006, QT_TRANSLATE_NOOP("CErrorProcessing",
                                   "\"%1.mtf\" is unwritable, make sure learning materials in hard disk!")},
    {0x10000007, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot open \"%1.mtf\"!")},
    {0x10000008, QT_TRANSLATE_NOOP("CErrorProcessing", "Loading \"%1.mtf\" error!")},
    {0x1000000a, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mtf\" format error!")},
    {0x1000000b, QT_TRANSLATE_NOOP(
                     "CErrorProcessing",
                     "This version cannot parse higher version of .mtf file.\nPlease update this software")},
    {0x1000000c, QT_TRANSLATE_NOOP("CErrorProcessing", "Open \"%1.mtf\" for writing error!")},
    {0x1000000d, QT_TRANSLATE_NOOP("CErrorProcessing", "Writing \"%1.mtf\" error!")},
    {0x10000011, QT_TRANSLATE_NOOP("CErrorProcessing", "History file of \"%1\" donot exist!")},
    {0x10000012, QT_TRANSLATE_NOOP("CErrorProcessing", "hist file \"%1\" is unreadable!")},
    {0x10000013,
     QT_TRANSLATE_NOOP("CErrorProcessing",
                       "hist file \"%1\" is unwritable, make sure learning materials in hard disk!")},
    {0x10000014, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot open the history file of \"%1\"!")},
    {0x10000015, QT_TRANSLATE_NOOP("CErrorProcessing", "Loading the history file of \"%1\" error!")},
    {0x10000016, QT_TRANSLATE_NOOP("CErrorProcessing", "Format of the history file \"%1\" error!")},
    {0x10000017,
     QT_TRANSLATE_NOOP("CErrorProcessing",
                       "This version cannot parse higher version of the history file.Please update this "
                       "software")},
    {0x10000018, QT_TRANSLATE_NOOP("CErrorProcessing", "Open the history file of \"%1\" for writing error!")},
    {0x10000019, QT_TRANSLATE_NOOP("CErrorProcessing", "Writing the history file of \"%1\" error!")},
};

// Texts without "%1" are shown as they are.
QString WithPath(const QString& text, const QString& path) {
  // arg fills the lowest-numbered placeholder, so "\"%1.mf2\" is unreadable!" with path "/m/unit1"
  // becomes "\"/m/unit1.mf2\" is unreadable!". The check keeps arg from being called on a text
  // with no placeholder, which Qt reports as a missing argument.
  return text.contains(QLatin1String("%1")) ? text.arg(path) : text;
}

}  // namespace

QString MtrlErrorText(int code, const QString& path) {
  // A code with no entry passes through WithPath as whatever CodeText yields for it; an empty text
  // stays empty because it holds no "%1".
  return WithPath(NmApp::CodeText(kContext, kMtrlTexts, code), path);
}

QString MtrlV1ErrorText(int code, const QString& path) {
  // Same lookup but over kMtrlV1Texts, so the message for a code depends on which file version
  // raised it.
  return WithPath(NmApp::CodeText(kContext, kMtrlV1Texts, code), path);
}

void ShowMtrlErrorBox(int code, const QString& path) {
  // Codes outside 0x10000000..0x10000018 return before any lookup, so no box appears. A code
  // inside the range always goes through MtrlErrorText, which gives the current-version text even
  // for codes raised by version-1 reading.
  if (code < kMtrlErr_First || code > kMtrlErr_Last) return;
  NmApp::ShowErrorBox(MtrlErrorText(code, path));
}

}  // namespace NmMtrlInfo
