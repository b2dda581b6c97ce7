#pragma once
// Codes returned by the sound library and their messages (context
// CAudioDllWrapper; %1 = the audio file path), shown in the error box.
// Threads: ShowAudioErrorBox on the event thread only.

#include <QString>

namespace NmDll {
namespace NmAudioDll {

// The message of a sound-library code; empty for codes without one.
QString AudioErrorText(int code, const QString& audioPath);

// Shows the message of a sound-library code in the error box; returns false,
// showing nothing, for codes without a message.
bool ShowAudioErrorBox(int code, const QString& audioPath);

}  // namespace NmAudioDll
}  // namespace NmDll
