/*
 * Implements the debug log. A category table decides which messages pass and sets their indent.
 * Each passing message is formatted into a pool record from CDbgInfo2File and queued for the
 * writer thread. LogFunc and LogPlain share LogV, LogText copies its text without formatting, and
 * all three get their record through Take.
 */
#include "foundation/dbglog/DbgLog.h"

#include <cstdio>
#include <cstring>

#include "foundation/dbglog/internal/CDbgInfo2File.h"

namespace NmDbg {

namespace {

// Longest function field and message, without the terminating NUL.
constexpr int kFuncMax = 242;
// These limits plus one are the buffer sizes handed to snprintf and vsnprintf, and both fit inside
// the record's func and msg arrays.
constexpr int kMsgMax = 1790;

struct SCatDefault {
  int cat;
  int minLevel;
  int baseIndent;
  const char* label;
};

// Categories missing here keep minimum level 0, base indent 0 and an empty label from the
// constructor's first loop.
const SCatDefault kCatDefaults[] = {
    {0, 1, 0, "Unk: "},  {4, 2, 2, "Mdi: "},  {9, 2, 2, "Aud: "},  {10, 1, 2, "FFm: "}, {12, 1, 2, "TxS: "},
    {13, 1, 2, "VoS: "}, {20, 2, 2, "PlA: "}, {22, 1, 2, "MoD: "}, {23, 2, 0, "MdO: "},
};

// dst must hold max + 1 bytes. A null src gives an empty string.
void CopyCut(char* dst, const char* src, size_t max) {
  size_t n = src != nullptr ? strnlen(src, max) : 0;
  std::memcpy(dst, src != nullptr ? src : "", n);
  dst[n] = '\0';
}

void FormatCut(char* dst, const char* fmt, va_list args) {
  // vsnprintf cuts the message to 1790 characters and still ends it with NUL. A null format or a
  // formatting error leaves an empty message.
  if (fmt == nullptr || std::vsnprintf(dst, kMsgMax + 1, fmt, args) < 0) dst[0] = '\0';
}

// Created on first use, which the initialiser below makes happen before
// main(). Never destroyed: code running during static destruction may still
// write, and every line is flushed as it is written.
CDbgLogMain& TheLog() {
  static CDbgLogMain* log = new CDbgLogMain;
  return *log;
}
// The reference itself is never read.
[[maybe_unused]] CDbgLogMain& gEarlyLog = TheLog();

}  // namespace

CDbgLogMain::CDbgLogMain() : mFile(new CDbgInfo2File) {
  // Every slot first gets its own number, so CatInfo also answers for categories absent from
  // kCatDefaults.
  for (int i = 0; i < kCat_Count; ++i) mCats[i] = SDbgCatInfo{i, 0, 0, ""};
  for (const SCatDefault& d : kCatDefaults) {
    SDbgCatInfo& entry = mCats[d.cat];
    entry.minLevel = d.minLevel;
    entry.baseIndent = d.baseIndent;
    CopyCut(entry.label, d.label, sizeof(entry.label) - 1);
  }
}

CDbgLogMain::~CDbgLogMain() = default;

const SDbgCatInfo* CDbgLogMain::CatInfo(int cat) const {
  return cat >= 0 && cat < kCat_Count ? &mCats[cat] : nullptr;
}

SDbgLogInfo* CDbgLogMain::Take(int level, int cat, int indentChange, bool withBase) {
  const SDbgCatInfo* entry = CatInfo(cat);
  // Messages are dropped in this order: category outside 0..23, level below the minimum, then no
  // record available (no open file or empty pool).
  if (entry == nullptr || level < entry->minLevel) return nullptr;
  SDbgLogInfo* info = mFile->TakeFree();
  if (info == nullptr) return nullptr;
  info->level = level;
  info->cat = cat;
  // Example: category 4 (base 2) with indentChange 1 gives 3 tabs. LogPlain passes withBase false
  // and always gets 0.
  info->indent = withBase ? entry->baseIndent + indentChange : 0;
  // Cleared because a recycled record still holds the previous message's function field.
  info->func[0] = '\0';
  return info;
}

int CDbgLogMain::LogV(int level, int cat, int indentChange, bool withBase, const char* func, const char* fmt,
                      va_list args) {
  SDbgLogInfo* info = Take(level, cat, indentChange, withBase);
  if (info == nullptr) return -1;
  // The ":: " suffix counts toward the 242-character cut, so a 300-character name is written as
  // its first 242 characters with no separator.
  if (func != nullptr && *func != '\0' && std::snprintf(info->func, kFuncMax + 1, "%s:: ", func) < 0)
    info->func[0] = '\0';
  FormatCut(info->msg, fmt, args);
  mFile->Queue(info);
  return 0;
}

int CDbgLogMain::LogFunc(int level, int cat, int indentChange, const char* func, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  int result = LogV(level, cat, indentChange, true, func, fmt, args);
  va_end(args);
  return result;
}

int CDbgLogMain::LogPlain(int level, int cat, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  int result = LogV(level, cat, 0, false, nullptr, fmt, args);
  va_end(args);
  return result;
}

int CDbgLogMain::LogText(int level, int cat, int indentChange, const char* text) {
  SDbgLogInfo* info = Take(level, cat, indentChange, true);
  if (info == nullptr) return -1;
  // The text is not treated as a format, so percent signs pass through unchanged.
  CopyCut(info->msg, text, kMsgMax);
  mFile->Queue(info);
  return 0;
}

int CDbgLogMain::OpenLogFile(const char* path) { return mFile->Open(path); }

void CDbgLogMain::CloseLogFile() { mFile->Close(); }

CDbgLogMain& DbgLog() { return TheLog(); }

}  // namespace NmDbg
