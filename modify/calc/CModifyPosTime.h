#pragma once
// The arithmetic of the time boxes (hours : minutes : seconds , milliseconds):
// the fields a time shows, and the time the learner makes by changing one
// field. A field may be stepped one beyond its range (minutes and seconds to
// -1 or 60, milliseconds by 50 to -50 or 1000 and more); the time formed then
// carries into the next field when it is shown again. No time is below 0, and
// a time that is not below the box's maximum (the material's length) is
// refused.
// Threads: any.

namespace NmPlayMtrlModi::NmComm {

class CModifyPosTime {
 public:
  enum EField { kHour = 0, kMinute = 1, kSecond = 2, kMiniSec = 3, kFieldCount = 4 };
  // Error codes of the boxes (raised after a refusal, shown by the widget).
  enum EError {
    kErr_ExceedFile = 0,     // "Exceed the file length.\n"
    kErr_EndExceedFile = 1,  // "The end time of selected dialogue exceed the file length.\n"
    kErr_BeginBelowZero = 2  // "The begin time of selected dialogue less than zero.\n"
  };

  struct SFields {
    int hour = 0, minute = 0, second = 0, miniSec = 0;
    int operator[](int f) const;
  };
  // The fields that show ms (below 0 shows 0).
  static SFields FieldsOf(int ms);
  // The time of the fields.
  static int TimeOf(const SFields& f);

  enum EUserResult {
    kUser_Unchanged,  // the field already held v: nothing happens
    kUser_Refused,    // the time would not be below the maximum: error 0
    kUser_Changed     // newMs is the new time (normalise: show it again)
  };
  struct SUserChange {
    EUserResult result = kUser_Unchanged;
    int newMs = 0;
    bool normalise = false;  // v lay outside its field's range
  };
  // The learner put v into field f of a box showing curMs with maximum maxMs.
  static SUserChange UserChange(int curMs, int field, int v, int maxMs);
};

}  // namespace NmPlayMtrlModi::NmComm
