/*
 * Appends every message to one string under a lock, so library threads can log while the test
 * thread reads the text back.
 */
#include "medialibs/testsupport/RuntimeLibLoader.h"

namespace NmLibTest {

void CRecordingLogSink::Log(int, const char* text1, const char* text2) {
  std::lock_guard<std::mutex> guard(mLock);
  // The two parts are joined with one space; no line end is added.
  mText += std::string(text1) + " " + text2;
}

void CRecordingLogSink::Log(int, const char* text) {
  std::lock_guard<std::mutex> guard(mLock);
  mText += text;
}

std::string CRecordingLogSink::Text() {
  std::lock_guard<std::mutex> guard(mLock);
  return mText;
}

}  // namespace NmLibTest
