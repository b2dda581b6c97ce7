#pragma once
// One entry of a script view's columns, in layout order: a dialogue row or a
// paragraph separator, with its extent in column coordinates (the script views'
// coordinates plus 2).

namespace UIDrawMtrl {

enum ELabelEntryType { kEntry_Dilg = 0, kEntry_PrgpDlmt = 1 };

struct SLabelEntry {
  int type = kEntry_Dilg;
  int index = -1;  // the dialogue, or for a separator the paragraph before it
  int top = 0;
  int bottom = 0;
};

}  // namespace UIDrawMtrl
