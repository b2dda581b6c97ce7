#pragma once
// Holds the sound library (Quorvel) for the whole run: start-up loads it with
// Initialize(LibFolder() + "Quorvel.so") and unloads it after the event loop.
// Players take the library's factories from Intf().
//
// Threads: Initialize and Uninitialize run on the event thread while no library
// object is alive; IsLoaded and Intf may be read from any thread in between.
// Ownership: the wrapper owns the library handle and the log sink it gives the
// library; objects made through Intf() are released by whoever made them.

#include <QString>

#include "medialibs/include/AudioDllIntf.h"

namespace NmDll {
namespace NmAudioDll {

class CAudioDllWrapper {
 public:
  // Loads the library, checks its entry table (export "AudioGetIntf", version 2),
  // gives it a log sink (category 9) and runs its Init. Returns Init's result
  // (0 = ok, otherwise one of the library's codes: the library stays loaded), or
  // -1 when the file, the export or the version is wrong; those are shown with
  // the library-loading box and leave nothing loaded. A wrapper that is already
  // loaded refuses with -1.
  static int Initialize(const QString& path);
  // Uninit, deletes the sink, unloads. Nothing when not loaded.
  static void Uninitialize();
  static bool IsLoaded();
  // The entry table; null when not loaded.
  static const SAudioDllIntf* Intf();
};

}  // namespace NmAudioDll
}  // namespace NmDll
