/*
 * Forwards a loaded library's messages to one CDbgLogMain under a fixed category, serialising the
 * calls with mLock.
 */
#include "foundation/dbglog/CDllDbgLogCallback.h"

#include <string>

namespace NmObject {

namespace {
// Added to the category's base indent: the sound-library category has base 2, so its lines get 4
// tabs.
constexpr int kIndentChange = 2;
}

CDllDbgLogCallback::CDllDbgLogCallback(int cat, NmDbg::CDbgLogMain& log) : mCat(cat), mLog(log) {}

void CDllDbgLogCallback::Log(int level, const char* text1, const char* text2) {
  std::lock_guard<std::mutex> guard(mLock);
  // Null texts become empty, so two nulls write a single blank. This join allocates a std::string,
  // unlike LogText.
  std::string joined = text1 != nullptr ? text1 : "";
  joined += ' ';
  joined += text2 != nullptr ? text2 : "";
  mLog.LogText(level, mCat, kIndentChange, joined.c_str());
}

void CDllDbgLogCallback::Log(int level, const char* text) {
  std::lock_guard<std::mutex> guard(mLock);
  mLog.LogText(level, mCat, kIndentChange, text);
}

}  // namespace NmObject
