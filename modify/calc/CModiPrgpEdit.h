#pragma once
// What the paragraph editor does to the material and to its selected
// delimiter, without widgets: the ranges its play buttons play, the delimiter
// its seek buttons go to, the 500 ms moves, adding and deleting a delimiter,
// merging paragraphs from the list, and the rows of the paragraph list. Every
// change goes through the modification part, so undo and redo cover it.
// Threads: the event thread (the material is read and changed).

#include <vector>

#include "material/facade/ActvPrgpDlmt.h"

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo

namespace NmPlayMtrlModi::NmChpt {

using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

class CModiPrgpEdit {
 public:
  // Button ids of the editor's row (sigBttnClicked).
  enum EBttn {
    kBttn_Play2s = 0,
    kBttn_Play5s = 1,
    kBttn_Play10s = 2,
    kBttn_Play2End = 3,
    kBttn_Pause = 4,
    kBttn_Stop = 5,
    kBttn_First = 6,
    kBttn_Last = 7,
    kBttn_Prev = 8,
    kBttn_Next = 9,
    kBttn_DlmtDecr = 10,
    kBttn_DlmtIncr = 11,
    kBttn_Auto = 12,
    kBttn_Add = 13,
    kBttn_Del = 14
  };
  static constexpr int kStepMs = 500;

  // The range a play button (ids 0 to 3) plays around the delimiter d; false
  // for no delimiter. A begin below 0 becomes 0; to -1: to the end.
  static bool PlayRange(const SActvPrgpDlmt& d, int id, int* from, int* to);

  // The delimiter index a seek button (ids 6 to 9) goes to from d: the first,
  // the last, the previous (not below 0), the next (not above the last); -1
  // with fewer than 2 paragraphs.
  static int SeekTarget(const SActvPrgpDlmt& d, int id, int prgpCount);

  // The time of delimiter i (paragraph i's end); -1 when there is none.
  static int DlmtMs(int i, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                    const NmMtrlInfo::IMtrlInfoModify& modify);
  // The existing delimiter i with its time.
  static SActvPrgpDlmt DlmtOf(int i, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                              const NmMtrlInfo::IMtrlInfoModify& modify);

  // Moves d by sign x 500 ms: an existing delimiter through the modification
  // part (re-read afterwards), a new-delimiter time only in the record.
  // Nothing for no delimiter or an index that is no delimiter. *changed tells
  // whether the material changed.
  static SActvPrgpDlmt Move(const SActvPrgpDlmt& d, int sign, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                            NmMtrlInfo::IMtrlInfoModify& modify, bool* changed);

  // The record of ms after a change: PrgpDlmtAt with a new-delimiter time
  // turned into none.
  static SActvPrgpDlmt NoNewAt(int ms, const NmMtrlInfo::IMtrlInfoFixed& fixed);

  // Adds a delimiter at a new-delimiter time as one undo step; *out is the new
  // delimiter. False when d is no new-delimiter time.
  static bool Add(const SActvPrgpDlmt& d, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                  NmMtrlInfo::IMtrlInfoModify& modify, SActvPrgpDlmt* out);
  // Deletes the existing delimiter d (its two paragraphs merge); *out is
  // NoNewAt its old time. False when d is no existing delimiter.
  static bool Del(const SActvPrgpDlmt& d, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                  NmMtrlInfo::IMtrlInfoModify& modify, SActvPrgpDlmt* out);
  // Merges the paragraphs of the rows r1 to r2 (in any order); false when
  // they are not two different paragraphs.
  static bool Merge(int r1, int r2, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                    NmMtrlInfo::IMtrlInfoModify& modify);

  // Which buttons the selection's type enables.
  struct SSelBttns {
    bool add = false, del = false, play = false, dlmt = false;
  };
  static SSelBttns SelBttns(int type);

  // The paragraph list.
  struct SRow {
    int beginMs, endMs;
  };
  static std::vector<SRow> Rows(const NmMtrlInfo::IMtrlInfoFixed& fixed);
  // The row that shows d: the paragraph after an existing delimiter, else the
  // first paragraph with begin <= time < end; -1 when none.
  static int RowOf(const SActvPrgpDlmt& d, const NmMtrlInfo::IMtrlInfoFixed& fixed);
  // The delimiter that opens row r's paragraph (none for the first row).
  static SActvPrgpDlmt DlmtOfRow(int r, const NmMtrlInfo::IMtrlInfoFixed& fixed,
                                 const NmMtrlInfo::IMtrlInfoModify& modify);
};

}  // namespace NmPlayMtrlModi::NmChpt
