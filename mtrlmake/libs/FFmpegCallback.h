#pragma once
// The program's side of the audio-conversion library's callback.
//
// CFFmpegCallback queues every call as a record for the event thread, which
// takes them off the front with TakeRecords (the conversion page drains it with
// a timer); log lines of level 1 and above also go to the debug log (category of
// the audio-conversion library). CFFmpegCallback_SysLogOnly only logs.
// Threads: the library calls in on its own thread; the queue has its own lock,
// held for one append or one take. Ownership: the program owns a callback and
// keeps it alive while the object it was given to may call it.

#include <QString>
#include <deque>

#include "medialibs/include/FfmpegConverterIntf.h"
#include "mtrlmake/libs/LockedRecordQueue.h"

namespace NmMtrlMake {

struct SFFmpegCallbackRecord {
  enum EKind { kLog = 0, kProgress = 1, kFinished = 2 };
  int kind;
  float value;   // log: the level; progress: the fraction x 100
  int code;      // finished: 0, the stop code or an error code (a float cannot hold every code)
  QString text;  // log lines only
};

class CFFmpegCallback_SysLogOnly : public NmDll::NmFFmpeg::IFFmpegCallback {
 public:
  int Log(int level, const char* text) override;
  int Reserved1() override { return 0; }
  int Progress(double) override { return 0; }
  int Finished(int) override { return 0; }
};

class CFFmpegCallback : public CFFmpegCallback_SysLogOnly {
 public:
  int Log(int level, const char* text) override;
  int Progress(double fraction) override;
  int Finished(int code) override;

  // Moves the queued records out, oldest first.
  std::deque<SFFmpegCallbackRecord> TakeRecords() { return mRecords.TakeAll(); }

 private:
  CLockedRecordQueue<SFFmpegCallbackRecord> mRecords;
};

}  // namespace NmMtrlMake
