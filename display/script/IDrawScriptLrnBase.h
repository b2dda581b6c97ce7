#pragma once
// One language column of the learning script view: a scene that never
// scrolls, filled from a first dialogue downwards by the view's layout.
// Threads: event thread only. Ownership: the view that holds a script view
// owns it; the material belongs to the facade and outlives the attachment.

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace UIDrawMtrl::UiDrawScriptLrn {

class IDrawScriptLrnBase {
 public:
  virtual void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) = 0;
  virtual void SetLang(int lang) = 0;  // 1 target, 2 native
  // Reads the dialogue kind and clears the scene.
  virtual void OnMtrlOpened() = 0;
  virtual void Clear() = 0;
  // Clears the scene; the drawn range becomes [first, first).
  virtual void BeginDraw(int first) = 0;
  // Draws dialogue i with its top at y; *bottom: its bottom. Returns whether
  // the view is full (its height < bottom + 20).
  virtual bool DrawDilg(int i, int y, int* bottom) = 0;
  // Draws the separator after paragraph prevPrgp (-1: before paragraph 0).
  virtual bool DrawPrgpDlmt(int prevPrgp, int y, int* bottom) = 0;
  virtual void RefreshCurDilg() = 0;
  virtual void SetCurDilg(int i) = 0;
  virtual ~IDrawScriptLrnBase() = default;
};

}  // namespace UIDrawMtrl::UiDrawScriptLrn
