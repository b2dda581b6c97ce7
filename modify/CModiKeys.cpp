/*
 * Answers what a key does in each of the two editors by walking a fixed list of hotkey ids in
 * order and asking the program's hotkey table whether the key is bound to each id. The first entry
 * that matches decides the action and the editor's own id; no match gives the default
 * {kModiKey_None, -1}.
 */
#include "modify/CModiKeys.h"

#include "modify/calc/CModiDilgEdit.h"
#include "modify/calc/CModiPrgpEdit.h"
#include "uibase/HotkeyTable.h"

namespace NmPlayMtrlModi {

namespace {

// hotkey is an id in the program's hotkey table, what an EnModiKey value, id the editor's id or
// -1.
struct SEntry {
  int hotkey;
  int what;
  int id;
};

// The array size is a template argument so the loop sees the whole table; if one key is bound to
// two listed ids, the earlier entry wins.
template <size_t N>
SModiKey Find(const SEntry (&table)[N], int key) {
  for (const SEntry& e : table) {
    if (NmApp::CHotkeyTable::IsHotkey(e.hotkey, key)) return {e.what, e.id};
  }
  return {};
}

}  // namespace

SModiKey DilgKey(int key) {
  using D = NmDilg::CModiDilgEdit;
  // Built once, on the first call.
  static const SEntry kTable[] = {
      {16, kModiKey_Seek, D::kSeek_Prev},
      {17, kModiKey_Seek, D::kSeek_Next},
      {6, kModiKey_Seek, D::kSeek_First},
      {7, kModiKey_Seek, D::kSeek_Last},
      {10, kModiKey_Play, D::kPlay_Sel},
      {13, kModiKey_Stop, -1},
      {11, kModiKey_Pause, -1},
      {12, kModiKey_Pause, -1},
      {29, kModiKey_Play, D::kPlay_Before500},
      {30, kModiKey_Play, D::kPlay_First500},
      {31, kModiKey_Play, D::kPlay_Last500},
      {32, kModiKey_Play, D::kPlay_After500},
      {33, kModiKey_Play, D::kPlay_ToEnd},
      {34, kModiKey_Change, D::kChange_BeginDecr},
      {35, kModiKey_Change, D::kChange_BeginIncr},
      {36, kModiKey_Change, D::kChange_EndDecr},
      {37, kModiKey_Change, D::kChange_EndIncr},
      {20, kModiKey_NoAction, -1},
      {18, kModiKey_NoAction, -1},
      {19, kModiKey_NoAction, -1},
  };
  return Find(kTable, key);
}

SModiKey PrgpKey(int key) {
  using P = NmChpt::CModiPrgpEdit;
  // Ids 10 to 13 also appear in DilgKey; here 10 plays to the end.
  static const SEntry kTable[] = {
      {44, kModiKey_Seek, P::kBttn_First},
      {45, kModiKey_Seek, P::kBttn_Last},
      {46, kModiKey_Seek, P::kBttn_Prev},
      {47, kModiKey_Seek, P::kBttn_Next},
      {48, kModiKey_Play, P::kBttn_Play2s},
      {49, kModiKey_Play, P::kBttn_Play5s},
      {50, kModiKey_Play, P::kBttn_Play10s},
      {10, kModiKey_Play, P::kBttn_Play2End},
      {13, kModiKey_Stop, -1},
      {11, kModiKey_Pause, -1},
      {12, kModiKey_Pause, -1},
      {51, kModiKey_Change, P::kBttn_DlmtDecr},
      {52, kModiKey_Change, P::kBttn_DlmtIncr},
  };
  return Find(kTable, key);
}

}  // namespace NmPlayMtrlModi
