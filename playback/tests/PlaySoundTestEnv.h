#pragma once
// Shared set-up of the player tests: the sound environment of
// SoundTestEnv.h and a record of a player's signals.

#include <QElapsedTimer>
#include <QObject>
#include <QTemporaryDir>
#include <vector>

#include "playback/testsupport/PlayCtrlDilgStub.h"
#include "playback/testsupport/SoundTestEnv.h"

namespace NmPlaySoundTest {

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
