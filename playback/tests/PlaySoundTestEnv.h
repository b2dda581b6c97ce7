#pragma once
// Shared set-up of the player tests: the sound library loaded through the
// program's wrapper, a speech file, SDL's disk output in a temporary folder,
// and a record of a player's signals.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "playback/testsupport/PlayCtrlDilgStub.h"

namespace NmPlaySoundTest {

// Loads Quorvel once; false when it cannot.
bool LoadSoundLibrary();

// The generated speech file (22050 Hz mono Ogg Vorbis), made once.
QString SpeechPath();

// Points SDL's disk driver at dir/name.raw and answers that path.
QString DiskOutput(const QTemporaryDir& dir, const QString& name);

// Every frame of the speech file, decoded straight through.
const std::vector<int16_t>& SpeechPcm();
// Where ref occurs in out at or after from (exact match of its first 400
// samples from its first non-zero one); -1 when it does not.
int64_t Find(const std::vector<int16_t>& out, const std::vector<int16_t>& ref, int64_t from);

// Times (ms since construction) and values of a player's signals.
struct SSignalLog {
  SSignalLog() { clock.start(); }
  QElapsedTimer clock;
  std::vector<std::pair<qint64, int>> positions;
  std::vector<qint64> ended;
  void Pos(int ms) { positions.emplace_back(clock.elapsed(), ms); }
  void End() { ended.push_back(clock.elapsed()); }
};

}  // namespace NmPlaySoundTest
