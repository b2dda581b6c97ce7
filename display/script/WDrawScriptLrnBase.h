#pragma once
// The scene view of one language column. Its scene rectangle follows the
// view's size, so the scene never scrolls. A click on a dialogue item emits
// sigDilgClicked with the dialogue's index. Rendered subtitle pictures are kept
// (CDilgPictureCache) until the material, the language or the view's content
// is cleared.
// Threads: event thread only.

#include <QGraphicsView>
#include <set>

#include "display/script/CDilgPictureCache.h"
#include "display/script/IDrawScriptLrnBase.h"
#include "display/script/WDilgItemBase.h"

namespace UIDrawMtrl::UiDrawScriptLrn {

class WDrawScriptLrnBase : public QGraphicsView, public IDrawScriptLrnBase {
  Q_OBJECT
 public:
  explicit WDrawScriptLrnBase(QWidget* parent = nullptr);

  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override;
  void SetLang(int lang) override;
  void OnMtrlOpened() override;
  // Clears the scene and drops the kept pictures.
  void Clear() override;
  void BeginDraw(int first) override;
  bool DrawDilg(int i, int y, int* bottom) override;
  bool DrawPrgpDlmt(int prevPrgp, int y, int* bottom) override;
  void SetCurDilg(int i) override { mCurDilg = i; }

  int DrawnBegin() const { return mBegin; }
  int DrawnEnd() const { return mEnd; }
  int DilgKind() const { return mKind; }
  const CDilgPictureCache& Pictures() const { return mPictures; }

 signals:
  void sigDilgClicked(int a_DilgIndx);

 protected:
  // The item of dialogue i for the view's variant and dialogue kind.
  virtual QGraphicsItem* CreateItem(const UiDrawDilgItemLrn::SDilgItemSrc& src) = 0;
  // Dialogue items of the drawn range, in order.
  template <class F>
  void ForEachItem(F f) {
    for (QGraphicsItem* item : mItems) f(item);
  }
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  int mLang = 1;
  int mKind = 0;
  int mCurDilg = -1;

 private:
  void ClearScene();

  int mBegin = 0;
  int mEnd = 0;
  std::vector<QGraphicsItem*> mItems;
  std::set<int> mBadPictures;  // dialogues whose picture failed, logged once each
  CDilgPictureCache mPictures;
};

}  // namespace UIDrawMtrl::UiDrawScriptLrn
