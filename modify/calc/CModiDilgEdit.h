#pragma once
// What the dialogue timing editor does to the material and to its selected
// place, without widgets: the ranges its play buttons play, the dialogue its
// seek buttons go to, the 500 ms corrections, adding a dialogue over a marked
// range and deleting one, the times typed for the current dialogue and the
// batch shift of a range of dialogues. Every change goes through the modification part, so undo and redo
// cover it. Threads: the event thread (the material is read and changed).

#include "material/facade/ActvModiDilgPos.h"

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo

namespace NmPlayMtrlModi::NmDilg {

using NmGlblDef::NmModiDilg::SActvModiDilgPos;

class CModiDilgEdit {
 public:
  // Ids of the play button group.
  enum EPlay {
    kPlay_Sel = 0,        // [begin, end]
    kPlay_ToEnd = 1,      // [end, -1]
    kPlay_Before500 = 2,  // [begin - 500, begin]
    kPlay_After500 = 3,   // [end, end + 500]
    kPlay_First500 = 4,   // [begin, begin + 500]
    kPlay_Last500 = 5     // [end - 500, end]
  };
  // Ids of the seek button group.
  enum ESeek { kSeek_First = 0, kSeek_Last = 1, kSeek_Prev = 2, kSeek_Next = 3 };
  // Ids of the change button group.
  enum EChange { kChange_BeginDecr = 4, kChange_BeginIncr = 5, kChange_EndDecr = 6, kChange_EndIncr = 7 };
  static constexpr int kStepMs = 500;

  // The range play button id plays for pos; false for a time position (and an
  // unknown id). to -1: to the end of the material.
  static bool PlayRange(const SActvModiDilgPos& pos, int id, int* from, int* to);

  // The dialogue a seek button leads to: the first, the last, the one before
  // (a dialogue's predecessor; for another place the dialogue located before
  // it), the next. (2, -1, -1, -1) for a material without dialogues.
  static SActvModiDilgPos SeekTarget(const SActvModiDilgPos& pos, int id,
                                     const NmMtrlInfo::IMtrlInfoFixed& fixed);

  // pos's begin and end after the correction id, exchanged when the end fell
  // below the begin. Nothing bounds them.
  static void Corrected(const SActvModiDilgPos& pos, int id, int* beginMs, int* endMs);

  // Applies the correction id to pos. An existing dialogue is changed through
  // the modification part (begin, then end) and re-read; a marked range only
  // takes the new times; a time position is left alone. Answers the new
  // position; *changed tells whether the material changed.
  static SActvModiDilgPos ApplyCorrection(const SActvModiDilgPos& pos, int id,
                                          const NmMtrlInfo::IMtrlInfoFixed& fixed,
                                          NmMtrlInfo::IMtrlInfoModify& modify, bool* changed);

  // Where a dialogue over the marked range pos goes: 0 before the first
  // dialogue, the count after the last, i + 1 in the gap after dialogue i; -1
  // when its middle lies inside a dialogue or pos is no marked range.
  static int InsertIndexFor(const SActvModiDilgPos& pos, const NmMtrlInfo::IMtrlInfoFixed& fixed);
  // Adds the dialogue over the marked range pos as one undo step; the new
  // active position is the new dialogue. False when nothing was added.
  static bool AddSel(const SActvModiDilgPos& pos, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                     NmMtrlInfo::IMtrlInfoModify& modify, SActvModiDilgPos* newPos);
  // Deletes the existing dialogue pos; the new active position is its middle
  // (now a time position). False when pos is no existing dialogue.
  static bool DelSel(const SActvModiDilgPos& pos, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                     NmMtrlInfo::IMtrlInfoModify& modify, SActvModiDilgPos* newPos);

  // Which controls the selection's type enables.
  struct SSelBttns {
    bool rangePlay = false;  // the five range-play buttons
    bool correct = false;    // the four correction buttons
    bool curTime = false;    // the current dialogue's time boxes
    bool del = false;
    bool add = false;
  };
  static SSelBttns SelBttns(int type);

  // A begin typed for dialogue a (the current dialogue times). keepLength:
  // the end moves with it. Answers -1 when applied or ignored (a not an
  // existing dialogue), else the error the end box raises (1: the end would
  // not be below the material's length); nothing changes then. *changed tells
  // whether the material changed.
  static int TypedBegin(int a, int typedMs, bool keepLength, int lengthMs,
                        const NmMtrlInfo::IMtrlInfoFixed& fixed, NmMtrlInfo::IMtrlInfoModify& modify,
                        bool* changed);
  // An end typed; the error raised on the begin box is 2 (the begin would be
  // below 0).
  static int TypedEnd(int a, int typedMs, bool keepLength, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                      NmMtrlInfo::IMtrlInfoModify& modify, bool* changed);

  // The batch shift: dialogues from to to (to above the last is the last) move
  // so that from begins at typedMs. Answers 0 when shifted, 1 (the error of the
  // time box) when the last would not end below the material's length, -1
  // when the range is not one of dialogues (nothing happens).
  static int GroupShift(int from, int to, int typedMs, int lengthMs, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                        NmMtrlInfo::IMtrlInfoModify& modify);
};

}  // namespace NmPlayMtrlModi::NmDilg
