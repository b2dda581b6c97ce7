#pragma once
// The program's side of the DVD ripper's callback: every call is queued as a
// record for the event thread, which takes them off the front with TakeRecords
// (a timer drains it while ripping). Messages also go to the debug log
// (category of the DVD ripper): warnings at level 3, errors at 4, fatal errors
// above errors, notes at level 2.
// Threads: the ripper calls in on its own thread; the queue has its own lock,
// held for one append or one take. Ownership: the program owns the callback and
// keeps it alive while the ripper it was given to lives.

#include <QString>
#include <deque>

#include "medialibs/include/VobSubDllIntf.h"
#include "mtrlmake/libs/LockedRecordQueue.h"

namespace NmMtrlMake {

struct SDVDRipperCallbackRecord {
  enum EKind { kMessage = 0, kProgress = 1, kFinished = 2 };
  int kind;
  int msgKind;   // message: 0 note, 1 warning, 2 error, 3 fatal error
  float value;   // progress: the fraction x 100
  int code;      // message: its value; finished: 0, the stop code or an error code
  QString text;  // messages only
};

class CDVDRipperCallback : public NmDll::NmVobSubDll::IDVDSubRipperCallback {
 public:
  int Message(int kind, int value, const char* text) override;
  int Progress(double fraction) override;
  int Finished(int code) override;

  // Moves the queued records out, oldest first.
  std::deque<SDVDRipperCallbackRecord> TakeRecords() { return mRecords.TakeAll(); }

 private:
  CLockedRecordQueue<SDVDRipperCallbackRecord> mRecords;
};

}  // namespace NmMtrlMake
