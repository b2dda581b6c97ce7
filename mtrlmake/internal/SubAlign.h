#pragma once
// How the entries of a target-language and a native-language subtitle file
// become the dialogues of a material: native entries are snapped onto the
// timing of the target entry they overlap most, runs of native entries that
// now begin together are grouped, and targets and groups are merged by begin
// time into dialogue drafts. Shared by the text and the picture converters.
// Pictures cannot be joined, so the picture converter spreads the native
// entries that land on one target in time instead of grouping them, merges per
// entry and pairs lone target and native entries that stand next to each other.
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

// One native picture subtitle: its times and the share of the target it was
// snapped to (0.0 when it was not snapped).
struct SNativeItem {
  int32_t beginMs;
  int32_t endMs;
  double ratio;
};

// A record of the picture converter: times and the target and native entry
// (-1 for none).
struct SVobDilgRec {
  int32_t beginMs;
  int32_t endMs;
  int targetIdx;
  int nativeIdx;
};

// The snap of SnapNativeToTarget with the picture converter's ratio: an entry
// of 2 ms or less counts as wholly covered (1.0). Each snapped item keeps the
// ratio of its chosen target.
void SnapNativeItems(const std::vector<STxtEntryTime>& target, std::vector<SNativeItem>& native);

// Lays runs of items with equal begins out in time: the item with the greatest
// ratio (the first of equals) keeps the run's times, the items before it go
// into the gap after the previous item and those after it into the gap before
// the next item, in slots of at least 20 ms. A run at the list's start is laid
// in 20 ms slots just before its begin, one at the list's end in 20 ms slots
// after the last end. No bound becomes negative.
void SpreadEqualBegins(std::vector<SNativeItem>& native);

// The merge of MergeDrafts with one native item in place of each group.
std::vector<SVobDilgRec> MergeRecords(const std::vector<STxtEntryTime>& target,
                                      const std::vector<SNativeItem>& native);

// A native-only record next to a target-only record (either order) makes one
// dialogue with the target's times; every other record stays a dialogue alone.
std::vector<SVobDilgRec> PairRecords(const std::vector<SVobDilgRec>& records);

}  // namespace NmMtrlMake
