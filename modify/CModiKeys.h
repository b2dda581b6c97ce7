#pragma once
// The hotkeys of the dialogue timing editor and of the paragraph editor: what
// a key (key value | modifier bits) does in each, looked up in the program's
// hotkey table by the ids each editor owns.
// Threads: any, after the hotkey table is built.

namespace NmPlayMtrlModi {

enum EnModiKey {
  kModiKey_None = 0,  // not taken
  kModiKey_Seek,      // the seek group (dialogue) or a seek button (paragraph): id
  kModiKey_Play,      // the play group (dialogue) or a play button (paragraph): id
  kModiKey_Stop,
  kModiKey_Pause,
  kModiKey_Change,   // the change group (dialogue) or a delimiter button (paragraph): id
  kModiKey_NoAction  // taken without any action
};

struct SModiKey {
  int what = kModiKey_None;
  int id = -1;
};

// The dialogue timing editor: 16 previous, 17 next, 6 first, 7 last, 10 play,
// 13 stop, 11 and 12 pause, 29 to 33 the range plays, 34 to 37 the 500 ms
// corrections; 18, 19 and 20 taken without action.
SModiKey DilgKey(int key);
// The paragraph editor: 44 to 47 the seeks, 48 to 50 and 10 the plays, 13
// stop, 11 and 12 pause, 51 and 52 the 500 ms moves.
SModiKey PrgpKey(int key);

}  // namespace NmPlayMtrlModi
