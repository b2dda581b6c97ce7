#pragma once
// The audio-conversion library (Zendrof): converts a media file's audio into the
// material's Ogg file and decodes audio for the creation wizards' preview.
// Static state; start-up sets the path (library folder), the library is loaded at
// the first object request and unloaded at exit (see TCreationDll for the rules).
// Threads: event thread only. Objects end with their own destroy operation.

#include <QString>

#include "medialibs/include/CreationDllIntf.h"

namespace NmDll {
namespace NmFFmpeg {

class CFfmpegAudioWrapper {
 public:
  static void SetDllPath(const QString& path);
  static QString DllPath();
  // Loads now; Init's result, or -1 when the file or its table is missing.
  static int LoadDll();
  static void UnloadDll();
  static bool IsLoaded();
  // The entry table, loaded on first use; null while missing.
  static const SFfmpegDllIntf* Intf();

  // Null while the table is missing.
  static IFFmpegConverter* CreateConverter();
  static IFFmpegAudioProvider* CreateAudioProvider();
};

}  // namespace NmFFmpeg
}  // namespace NmDll
