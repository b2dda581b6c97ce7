#pragma once
// "Rec Setting": starts the desktop's recording mixer in a window of its own;
// when none is installed (or it cannot start), tells the learner so in the
// error box. Only the fixed program name is run, with fixed arguments.
// Threads: event thread only.

#include <QString>

namespace NmPlaySound {

// The mixer's program name searched for on the PATH.
inline constexpr char kRecordingMixer[] = "pavucontrol";

// True when the mixer was started.
bool OpenRecordingMixer(const QString& program = QString::fromLatin1(kRecordingMixer));

}  // namespace NmPlaySound
