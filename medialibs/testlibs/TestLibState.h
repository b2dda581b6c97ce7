#pragma once
// What a test library records about the calls the program made into it. Each
// test library exports "TestLibGetState" returning its one record; a test opens
// the library itself (dlopen) to read it next to the wrapper under test.

#include <dlfcn.h>

#include "medialibs/include/DllDbgLogIntf.h"

struct STestLibState {
  int initResult = 0;  // what Init returns; a test sets it before the wrapper loads
  int initCalls = 0;
  int uninitCalls = 0;
  int setLogCalls = 0;
  NmObject::IDllDbgLogCallback* logSink = nullptr;  // the last sink handed over
  char objects[2] = {};                             // factory n returns &objects[n]
};

using PfnTestLibGetState = STestLibState* (*)();

// Opens the test library at path (a reference of the test's own, so the record
// outlives the wrapper's unloading) and returns its record, reset, or null.
inline STestLibState* OpenTestLibState(const char* path) {
  void* handle = dlopen(path, RTLD_NOW);
  if (!handle) return nullptr;
  auto get = reinterpret_cast<PfnTestLibGetState>(dlsym(handle, "TestLibGetState"));
  if (!get) return nullptr;
  *get() = STestLibState();
  return get();
}
