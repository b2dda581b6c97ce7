/*
 * Turns sound-library codes into translated messages from one table and shows them in the error
 * box. An empty message means the code has none, and then nothing is shown.
 */
#include "playback/audiodll/AudioErrorBox.h"

#include <QCoreApplication>

#include "foundation/base/CodeText.h"
#include "foundation/base/ErrorBox.h"

namespace NmDll {
namespace NmAudioDll {

namespace {

// The translation context; it is the same context as in the table's QT_TRANSLATE_NOOP entries.
constexpr char kContext[] = "CAudioDllWrapper";

// Player codes 0x2000000x; audio-out and provider codes 0x2040000x share the texts.
const NmApp::SCodeText kAudioErrTexts[] = {
    {0x20000000, QT_TRANSLATE_NOOP("CAudioDllWrapper", "Unknown error!")},
    {0x20000001, QT_TRANSLATE_NOOP("CAudioDllWrapper", "Cannot find the audio file:\n  \"%1\"!")},
    {0x20000002, QT_TRANSLATE_NOOP("CAudioDllWrapper", "Alloc momery error!")},
    {0x20000003, QT_TRANSLATE_NOOP("CAudioDllWrapper", "Audio file haven't opened!")},
    {0x20000004, QT_TRANSLATE_NOOP("CAudioDllWrapper", "Cannot play!")},
    {0x20000005, QT_TRANSLATE_NOOP("CAudioDllWrapper", "Cannot support this type of audio file:\n  \"%1\"!")},
    {0x20000006,
     QT_TRANSLATE_NOOP("CAudioDllWrapper", "No wave device exit, please install a sound card & its driver!")},
    {0x20000007, QT_TRANSLATE_NOOP("CAudioDllWrapper", "Cannot open the default wave out device!")},
};

constexpr int kOutBase = 0x20400000;
constexpr int kPlayerBase = 0x20000000;

}  // namespace

QString AudioErrorText(int code, const QString& audioPath) {
  // The audio-out and provider codes reuse the first six player texts.
  if (code >= kOutBase && code <= kOutBase + 5) code = kPlayerBase + (code - kOutBase);
  const QString text = NmApp::CodeText(kContext, kAudioErrTexts, code);
  // arg is applied only when the text has a %1, so texts without one come back unchanged.
  return text.contains(QLatin1String("%1")) ? text.arg(audioPath) : text;
}

bool ShowAudioErrorBox(int code, const QString& audioPath) {
  const QString text = AudioErrorText(code, audioPath);
  if (text.isEmpty()) return false;
  NmApp::ShowErrorBox(text);
  return true;
}

}  // namespace NmAudioDll
}  // namespace NmDll
