/*
 * Implements the DVD ripper's callback: every call is queued as one record for the event thread,
 * and messages are also written to the debug log at a level chosen from their kind.
 */
#include "mtrlmake/libs/DVDRipperCallback.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmMtrlMake {

namespace {

// A fatal error of the ripper is written one level above errors (still with
// the error mark).
constexpr int kLvl_Fatal = NmDbg::kLvl_Err + 1;

// Kinds 1, 2 and 3 become warning, error and fatal; 0 and any unknown kind are logged as notes.
int LevelOfKind(int kind) {
  switch (kind) {
    case 1:
      return NmDbg::kLvl_Warn;
    case 2:
      return NmDbg::kLvl_Err;
    case 3:
      return kLvl_Fatal;
    default:
      return NmDbg::kLvl_Info;
  }
}

}  // namespace

int CDVDRipperCallback::Message(int kind, int value, const char* text) {
  if (text) NmDbg::DbgLog().LogPlain(LevelOfKind(kind), NmDbg::kCat_DvdRipper, "%s", text);
  // A null text is still queued, as an empty string, so the event thread sees every message.
  mRecords.Append(
      {SDVDRipperCallbackRecord::kMessage, kind, 0.0f, value, QString::fromUtf8(text ? text : "")});
  return 0;
}

int CDVDRipperCallback::Progress(double fraction) {
  // The fraction is stored as a percentage, so 0.25 becomes 25.0.
  mRecords.Append({SDVDRipperCallbackRecord::kProgress, 0, float(fraction * 100.0), 0, QString()});
  return 0;
}

int CDVDRipperCallback::Finished(int code) {
  mRecords.Append({SDVDRipperCallbackRecord::kFinished, 0, 0.0f, code, QString()});
  return 0;
}

}  // namespace NmMtrlMake
