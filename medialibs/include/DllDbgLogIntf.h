#pragma once
// The debug-log sink the program hands to a run-time loaded library. The library
// may call it from any of its threads; the program serialises the calls.
// Texts are UTF-8.

#include "medialibs/include/ObjectIntf.h"

namespace NmObject {

class IDllDbgLogCallback : public IObject {
 public:
  // Writes text1, one blank and text2 as one message.
  virtual void Log(int level, const char* text1, const char* text2) = 0;
  // Writes text as one message.
  virtual void Log(int level, const char* text) = 0;
};

}  // namespace NmObject
