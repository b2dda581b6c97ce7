#pragma once
// How the entries of a target-language and a native-language subtitle file
// become the dialogues of a material: native entries are snapped onto the
// timing of the target entry they overlap most, runs of native entries that
// now begin together are grouped, and targets and groups are merged by begin
// time into dialogue drafts. Shared by the text and the picture converters.
// Threads: any. Pure functions over plain values.

#include <cstdint>
#include <vector>

namespace NmMtrlMake {

struct STxtEntryTime {
  int32_t beginMs;
  int32_t endMs;
};

struct SNativeGroup {
  int32_t beginMs;
  int32_t endMs;
  std::vector<int> nativeIdx;
};

struct SDilgDraft {
  int32_t beginMs;
  int32_t endMs;
  std::vector<int> targetIdx;  // zero or one entry
  std::vector<int> nativeIdx;
};

// Gives each native entry the times of the target entry it overlaps most (by
// the share of the native entry's length; the first candidate wins a tie, and
// an entry of no length takes its first candidate). A native entry that
// overlaps no target keeps its own times. Nothing happens without targets.
void SnapNativeToTarget(const std::vector<STxtEntryTime>& target, std::vector<STxtEntryTime>& native);

// Runs of consecutive native entries whose begin equals the begin of the entry
// before them form one group, with the times of the run's first entry.
std::vector<SNativeGroup> GroupNative(const std::vector<STxtEntryTime>& native);

// Merges targets and groups by begin time: equal begins make one dialogue, the
// earlier of the two otherwise makes a dialogue of its own.
std::vector<SDilgDraft> MergeDrafts(const std::vector<STxtEntryTime>& target,
                                    const std::vector<SNativeGroup>& groups);

}  // namespace NmMtrlMake
