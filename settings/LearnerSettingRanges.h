#pragma once
// The ranges of the learner's numeric settings and their one conversion to the
// combo boxes that show them: the audio quality of material creation, the
// repeat count of a dialogue or a paragraph and the pause after each playing.
// Every widget, the MP3 export and the command-line tool go through these
// functions; the settings clamp what they load into the same ranges.
// Threads: any. Pure constants and functions.

namespace NmSetting {

// Quality of the audio conversion when materials are made; the index of the
// material-making quality combo. The settings file names the levels up to
// VeryBad only (kAudioQ_FileNames), so Worst holds while the program runs and
// reads back as Average.
enum EAudioQ {
  kAudioQ_Best = 0,
  kAudioQ_VeryGood = 1,
  kAudioQ_Good = 2,
  kAudioQ_Average = 3,
  kAudioQ_Bad = 4,
  kAudioQ_VeryBad = 5,
  kAudioQ_Worst = 6,
  kAudioQ_Count = 7
};

// The names the settings file gives the levels (Best to VeryBad).
inline constexpr const char* kAudioQ_FileNames[] = {"Best", "VeryGood", "Good", "Average", "Bad", "VeryBad"};
inline constexpr int kAudioQ_FileNameCount = int(sizeof(kAudioQ_FileNames) / sizeof(kAudioQ_FileNames[0]));

// The level itself when it is one, Average otherwise.
constexpr EAudioQ AudioQOrAverage(int level) {
  return level >= 0 && level < kAudioQ_Count ? EAudioQ(level) : kAudioQ_Average;
}

// Times a dialogue (RepeatTimes) or a paragraph (PrgpRepeatTimes) is played:
// 1 to 5, shown by the combo items "1" to "5".
inline constexpr int kRepeatTimesMin = 1;
inline constexpr int kRepeatTimesMax = 5;
// Seconds of pause after each playing of a dialogue (IntervalBtwnDilgs): 0 to
// 4, shown by the combo items "None", "1 Sec" to "4 Sec".
inline constexpr int kIntervalMin = 0;
inline constexpr int kIntervalMax = 4;

constexpr int ClampRepeatTimes(int times) {
  return times < kRepeatTimesMin ? kRepeatTimesMin : times > kRepeatTimesMax ? kRepeatTimesMax : times;
}
constexpr int ClampInterval(int seconds) {
  return seconds < kIntervalMin ? kIntervalMin : seconds > kIntervalMax ? kIntervalMax : seconds;
}

// Repeat combo: item index + 1 = repeat count. These two are the only place
// where a count and an index are converted; the MP3 export keeps the index.
constexpr int RepeatComboCount() { return kRepeatTimesMax - kRepeatTimesMin + 1; }
constexpr int RepeatIndexOfTimes(int times) { return ClampRepeatTimes(times) - kRepeatTimesMin; }
constexpr int RepeatTimesOfIndex(int index) { return ClampRepeatTimes(index + kRepeatTimesMin); }

// Interval combo: item index = seconds.
constexpr int IntervalComboCount() { return kIntervalMax - kIntervalMin + 1; }
constexpr int IntervalIndexOfSeconds(int seconds) { return ClampInterval(seconds) - kIntervalMin; }
constexpr int IntervalSecondsOfIndex(int index) { return ClampInterval(index + kIntervalMin); }

// Defaults of the two dialogue modes.
inline constexpr int kListenRepeatTimesDef = 2;
inline constexpr int kListenIntervalDef = 1;
inline constexpr int kImitateRepeatTimesDef = 1;
inline constexpr int kImitateIntervalDef = 0;

}  // namespace NmSetting
