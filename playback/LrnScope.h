#pragma once
// The learning scope: which dialogues a learner studies or exports, chosen by
// their difficulty mark. Shared by the play-control machines and the MP3 export.
// Threads: any. Pure functions.

namespace NmPlayCtrl {

// Relations of the scope filter (the settings' CmpRltn values).
enum ECmpRltn {
  kCmpRltn_GE = 0,  // mark >= number
  kCmpRltn_G = 1,   // mark >  number
  kCmpRltn_E = 2,   // mark == number
  kCmpRltn_SE = 3,  // mark <= number
  kCmpRltn_S = 4    // mark <  number
};

// True when mark satisfies mark cmpRltn cmpNum; never for another relation.
inline bool IsInLrnScope(int mark, int cmpRltn, int cmpNum) {
  switch (cmpRltn) {
    case kCmpRltn_GE:
      return mark >= cmpNum;
    case kCmpRltn_G:
      return mark > cmpNum;
    case kCmpRltn_E:
      return mark == cmpNum;
    case kCmpRltn_SE:
      return mark <= cmpNum;
    case kCmpRltn_S:
      return mark < cmpNum;
    default:
      return false;
  }
}

}  // namespace NmPlayCtrl
