#pragma once
// The learner's choices for one MP3 export and the items the dialogue
// selection hands the exporter. Plain records, copied freely between threads.

namespace NmSoundExportMp3 {

struct SExportChoices {
  int markKey = 2;  // history mark type: 2 intensive listening, 3 imitation
  // The repeat and interval combos' indices; NmSetting::RepeatTimesOfIndex and
  // IntervalSecondsOfIndex (settings/LearnerSettingRanges.h) give the count of
  // playings of each dialogue and the seconds of silence after each playing.
  int repeatIndx = 0;
  int intervalIndx = 0;
  int cmpRltn = 0;  // learning-scope relation (NmPlayCtrl::ECmpRltn)
  int cmpNum = 0;   // learning-scope number
};

// What the exporter does next.
enum EExportOper {
  kOper_Seek = 1,  // play the dialogue from its begin
  kOper_Join = 2,  // go on reading without a seek up to the dialogue's end
  kOper_End = 3    // no more dialogues
};

struct SExportItem {
  int oper = kOper_End;
  int dilg = -1;
  int beginMs = 0;
  int endMs = 0;
};

// A dialogue's times and its mark for the export's mark key.
struct SExportDilg {
  int beginMs = 0;
  int endMs = 0;
  int mark = 0;
};

}  // namespace NmSoundExportMp3
