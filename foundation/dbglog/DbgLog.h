#pragma once
// The program's debug log: one process-wide object writes "appdbg.log".
//
// Threads: any thread may call LogFunc/LogPlain/LogText. A call formats the
// message into a record taken from a fixed pool of 100 and queues it; it never
// allocates and never waits for the disk. A background writer thread turns the
// queued records into lines. When the level is below the category's minimum or
// the pool is empty the message is dropped and the call returns -1; so is a
// message written while no log file is open.
// OpenLogFile and CloseLogFile belong to one controlling thread (start-up and
// shut-down).
// Ownership: the process-wide object (DbgLog()) lives for the whole process;
// the file is opened by OpenLogFile at start-up and closed by CloseLogFile.
// Tests may make private instances.

#include <cstdarg>
#include <memory>

namespace NmDbg {

// Levels: 0 and 1 fine traces, 2 progress and function traces, 3 warnings,
// 4 errors (written with "Err: ").
enum ELogLevel { kLvl_Fine = 0, kLvl_Trace = 1, kLvl_Info = 2, kLvl_Warn = 3, kLvl_Err = 4 };

// Categories (0..23): who writes.
enum ELogCat {
  kCat_Unknown = 0,
  kCat_File = 2,  // file operations, folder creation, library wrappers
  kCat_Mtrl = 3,  // the material model
  kCat_Modi = 4,
  kCat_MtrlMgr = 5,     // the material library
  kCat_MtrlMake = 6,    // material creation
  kCat_Export = 7,      // MP3 export
  kCat_Setting = 8,     // settings
  kCat_AudioDll = 9,    // messages of the sound library
  kCat_FfmpegDll = 10,  // messages of the audio-conversion library
  kCat_TxtSubDll = 12,  // messages of the text-subtitle library
  kCat_VobSubDll = 13,  // messages of the subtitle-bitmap library
  kCat_DvdRipper = 14,  // messages of the DVD ripper
  kCat_Main = 15,       // main window and start-up
  kCat_LrnMode = 16,    // learning modes
  kCat_PlayMtrl = 17,   // material-playing frames
  kCat_VobSubImg = 18,  // subtitle-bitmap decoding
  kCat_PlayCtrl = 19,   // play control
  kCat_Player = 20,     // sound players
  kCat_WaveEdit = 22,   // waveform editors
  kCat_ModiFrame = 23,  // modification frames
  kCat_Count = 24
};

// One entry of the category table.
struct SDbgCatInfo {
  int cat;
  int minLevel;    // messages below it are dropped
  int baseIndent;  // tabs added to every LogFunc/LogText indent
  char label[9];   // kept for reference; never written
};

class CDbgInfo2File;
struct SDbgLogInfo;

class CDbgLogMain {
 public:
  CDbgLogMain();
  ~CDbgLogMain();
  CDbgLogMain(const CDbgLogMain&) = delete;
  CDbgLogMain& operator=(const CDbgLogMain&) = delete;

  // indent = category base indent + indentChange; function field "func:: ".
  int LogFunc(int level, int cat, int indentChange, const char* func, const char* fmt, ...)
      __attribute__((format(printf, 6, 7)));
  // indent 0, no function field.
  int LogPlain(int level, int cat, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
  // indent = category base indent + indentChange; the text unchanged.
  int LogText(int level, int cat, int indentChange, const char* text);

  // Opens (appends to a file written in the last 6 hours, else truncates) and
  // starts the writer. 0, or -1 when the file cannot be opened.
  int OpenLogFile(const char* path);
  // Writes what is still queued, stops the writer and closes the file.
  void CloseLogFile();

  // The entry of a category 0..23, nullptr for other numbers.
  const SDbgCatInfo* CatInfo(int cat) const;

 private:
  // A free record with level, category and indent set (base indent added
  // when asked), or nullptr when the message is to be dropped.
  SDbgLogInfo* Take(int level, int cat, int indentChange, bool withBase);
  // Formats into a record and queues it: the body of LogFunc and LogPlain.
  int LogV(int level, int cat, int indentChange, bool withBase, const char* func, const char* fmt,
           va_list args) __attribute__((format(printf, 7, 0)));

  SDbgCatInfo mCats[kCat_Count];
  std::unique_ptr<CDbgInfo2File> mFile;
};

// The process-wide log object; exists before main() runs.
CDbgLogMain& DbgLog();

}  // namespace NmDbg
