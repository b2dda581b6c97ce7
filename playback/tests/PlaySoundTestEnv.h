#pragma once
// Shared set-up of the player tests: the sound library loaded through the
// program's wrapper, a speech file, SDL's disk output in a temporary folder,
// play-control settings the test sets, and a record of a player's signals.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "settings/ISetting.h"

namespace NmPlaySoundTest {

// Loads Quorvel once; false when it cannot.
bool LoadSoundLibrary();

// The generated speech file (22050 Hz mono Ogg Vorbis), made once.
QString SpeechPath();

// Points SDL's disk driver at dir/name.raw and answers that path.
QString DiskOutput(const QTemporaryDir& dir, const QString& name);

std::vector<int16_t> ReadS16(const QString& path);
// Every frame of the speech file, decoded straight through.
const std::vector<int16_t>& SpeechPcm();
// Where ref occurs in out at or after from (exact match of its first 400
// samples from its first non-zero one); -1 when it does not.
int64_t Find(const std::vector<int16_t>& out, const std::vector<int16_t>& ref, int64_t from);

class CPlayCtrlDilg : public NmSettingPlayCtrl::ISettingPlayCtrlDilg {
 public:
  int repeatTimes = 1;
  int interval = 0;
  int GetMtrlEnd() const override { return 0; }
  void SetMtrlEnd(int) override {}
  int GetPrgpEndOper() const override { return 0; }
  void SetPrgpEndOper(int) override {}
  bool GetPrgpMode() const override { return false; }
  void SetPrgpMode(bool) override {}
  int GetPrgpRepeatTimes() const override { return 1; }
  void SetPrgpRepeatTimes(int) override {}
  int GetNxtDlgOper() const override { return 0; }
  void SetNxtDlgOper(int) override {}
  int GetRepeatTimes() const override { return repeatTimes; }
  void SetRepeatTimes(int value) override { repeatTimes = value; }
  int GetIntervalBtwnDilgs() const override { return interval; }
  void SetIntervalBtwnDilgs(int value) override { interval = value; }
  int GetCmpRltn() const override { return 0; }
  void SetCmpRltn(int) override {}
  int GetCmpNum() const override { return 0; }
  void SetCmpNum(int) override {}
  int LoadFromXml(const tinyxml2::XMLElement*) override { return 0; }
  int SaveToXml(tinyxml2::XMLElement*) const override { return 0; }
};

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
