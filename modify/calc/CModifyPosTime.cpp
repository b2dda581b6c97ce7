/*
 * Splits a millisecond time into the four fields of a time box and rebuilds a time from them. It
 * also judges a one-field edit: the edited fields are recombined and held at 0 from below. The
 * result is refused at the maximum and flagged for redisplay when the value lay outside its
 * field's range.
 */
#include "modify/calc/CModifyPosTime.h"

#include <algorithm>

namespace NmPlayMtrlModi::NmComm {

int CModifyPosTime::SFields::operator[](int f) const {
  switch (f) {
    case kHour:
      return hour;
    case kMinute:
      return minute;
    case kSecond:
      return second;
    default:
      // Any index other than the first three reads the milliseconds.
      return miniSec;
  }
}

CModifyPosTime::SFields CModifyPosTime::FieldsOf(int ms) {
  const int t = std::max(ms, 0);
  SFields f;
  f.miniSec = t % 1000;
  // Example: 3723456 ms gives 1 hour, 62 - 60 = 2 minutes, 3723 - 3720 = 3 seconds and 456 ms.
  f.second = t / 1000 - 60 * (t / 60000);
  f.minute = t / 60000 - 60 * (t / 3600000);
  f.hour = t / 3600000;
  return f;
}

int CModifyPosTime::TimeOf(const SFields& f) {
  // No field is range-checked, so an out-of-range field carries over: 0 h 0 min 60 s gives 60000.
  return f.hour * 3600000 + f.minute * 60000 + f.second * 1000 + f.miniSec;
}

CModifyPosTime::SUserChange CModifyPosTime::UserChange(int curMs, int field, int v, int maxMs) {
  SUserChange r;
  SFields f = FieldsOf(curMs);
  // v is compared with the field as currently shown. An equal value answers kUser_Unchanged with
  // newMs 0.
  if (f[field] == v) return r;
  bool outside = false;
  switch (field) {
    case kHour:
      f.hour = v;
      outside = v < 0;
      break;
    case kMinute:
      f.minute = v;
      outside = v < 0 || v > 59;
      break;
    case kSecond:
      f.second = v;
      outside = v < 0 || v > 59;
      break;
    default:
      f.miniSec = v;
      outside = v < 0 || v > 999;
      break;
  }
  // A step below 0:00:00,000 stays at 0: the boxes never show a negative time,
  // and the time reported is the one shown.
  const int t = std::max(TimeOf(f), 0);
  if (t >= maxMs) {
    r.result = kUser_Refused;
    // A refusal keeps the current time, held at 0 from below.
    r.newMs = std::max(curMs, 0);
    return r;
  }
  r.result = kUser_Changed;
  r.newMs = t;
  // Example: 0:00:59,000 with seconds stepped to 60 gives 60000 and normalise true, provided 60000
  // is below maxMs. The box then shows 0:01:00,000 again.
  r.normalise = outside;
  return r;
}

}  // namespace NmPlayMtrlModi::NmComm
