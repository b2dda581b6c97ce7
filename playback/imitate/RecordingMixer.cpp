/*
 * Starts a mixer program found by name on the executable path, detached from this process. If no
 * executable is found or it does not start, it logs a warning, shows a translated error box naming
 * the program, and returns false.
 */
#include "playback/imitate/internal/RecordingMixer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include "foundation/base/ErrorBox.h"
#include "foundation/dbglog/DbgLog.h"

namespace NmPlaySound {

bool OpenRecordingMixer(const QString& program) {
  const QString path = QStandardPaths::findExecutable(program);
  // The mixer's recording tab.
  if (!path.isEmpty() && QProcess::startDetached(path, {QStringLiteral("--tab=2")})) return true;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Warn, NmDbg::kCat_Player, 0, "NmPlaySound::OpenRecordingMixer",
                          "no recording mixer \"%s\" could be started\n", program.toLocal8Bit().constData());
  // Translated in the imitation player's context, so this text shares that widget's translations.
  NmApp::ShowErrorBox(
      QCoreApplication::translate(
          "NmPlaySound::TPlaySoundImitateV2",
          "No recording mixer was found. Install \"%1\" to set the recording device and its level.")
          .arg(program));
  return false;
}

}  // namespace NmPlaySound
