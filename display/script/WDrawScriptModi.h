#pragma once
// The modification scene: each dialogue a row of its target half (left) and
// native half (right) with a connection arrow between them, laid out from a
// first dialogue downwards like the learning view (it never scrolls). It is an
// editor in three modes: 1 selecting dialogues (a click reports the dialogue),
// 2 connecting (deleting, drawing and moving arrows re-pairs target and native
// lines), 3 modifying text (both halves of text dialogues edited in place).
// Every change goes to the material's modification part, so it can be undone.
// Threads: event thread only. Ownership: the panel owns the scene and its
// view; the material belongs to the facade and outlives the scene's use of it
// (the scene is cleared when the material closes).

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>

#include "display/script/CDilgPictureCache.h"
#include "display/script/CModiSceneGeom.h"
#include "display/script/TDilgItemModi.h"

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo

namespace UIDrawMtrl::UiDrawScriptModi {

class WDrawScriptModi : public QGraphicsScene {
  Q_OBJECT
 public:
  enum ESceneMode { kMode_SeleDilg = 1, kMode_Connect = 2, kMode_ModifyTxt = 3 };
  enum EDragState { kDrag_None = 0, kDrag_MoveEnd = 1, kDrag_NewConnect = 2 };

  explicit WDrawScriptModi(QObject* parent = nullptr);
  ~WDrawScriptModi() override;

  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl);
  // Removes every item and empties the row list.
  void Clear();
  virtual void BeginDraw(int first);
  // Draws dialogue i with its top at y; *bottom: the row's bottom. Returns
  // whether the scene is full.
  virtual bool DrawDilg(int i, int y, int* bottom);
  virtual bool DrawPrgpDlmt(int prevPrgp, int y, int* bottom);
  virtual void EndDraw() {}
  void SetSceneMode(int mode);
  // Halves of dialogues from..to take their times from the material again.
  void RefreshDilgTimes(int from, int to);
  // Separates the halves of every selected connection; the caller brackets
  // it into one undo step.
  void DeleteSelectedConnections();
  // Rendered pictures are dropped: the material's pairing or content changed
  // outside the scene.
  void DropPictures();

  int SceneMode() const { return mMode; }
  int FirstIndx() const { return mFirstIndx; }
  int DragState() const { return mDragState; }
  const SModiRows& Rows() const { return mRows; }
  // The halves and arrows in the scene, in no particular order.
  std::vector<CDilgItemBase*> Halves() const;
  std::vector<TDilgItemArrow*> Arrows() const;
  // The half of dialogue i of kind (1 target, 2 native), or null.
  CDilgItemBase* Half(int i, int kind) const;

 signals:
  void sigDilgItemClicked(int);
  void ConnectionChanged(int newDrawDilgCount);
  void SelectedConnectChange(bool);
  void sigDilgTxtChanged(int aDilgIndx);

 public slots:
  void This_selectionChanged();
  void mDilgItemTxt_txtChanged(UIDrawMtrl::UiDrawScriptModi::TDilgItemText* dilgItem);

 protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  bool Attached() const { return mFixed && mModify; }
  bool DrawTextRow(int i, int y, int* bottom);
  bool DrawBitmapRow(int i, int y, int* bottom);
  QPixmap Picture(int lang, int i, int width);
  void AttachArrow(TDilgItemArrow* arrow);
  // The first arrow near p and which of its ends p grabs (-1 none).
  TDilgItemArrow* FindArrowEnd(const QPointF& p, int* grabbed) const;
  void DisconnectArrow(TDilgItemArrow* arrow, bool rebuildRows, bool outOfScene);
  void ConnectArrow(TDilgItemArrow* arrow);
  void RebuildRows();
  // Every half with an index above d moves by delta.
  void ShiftIndexes(int above, int delta);
  void DropDrag();
  bool IsTextKind() const;

  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  NmMtrlInfo::IMtrlInfoFixed* mFixed = nullptr;
  NmMtrlInfo::IMtrlInfoModify* mModify = nullptr;
  int mFirstIndx = 0;
  int mMode = kMode_SeleDilg;
  int mDragState = kDrag_None;
  QGraphicsLineItem* mTmpLine = nullptr;
  TDilgItemArrow* mMovingArrow = nullptr;
  SModiRows mRows;
  UiDrawScriptLrn::CDilgPictureCache mPictures[2];
};

// The view of one modification scene. Its scene rectangle follows its size.
// Arrow and page keys reach the scene only while a text half is edited in
// mode 3; otherwise they pass on to the panel and the page.
class WDrawScriptModiView : public QGraphicsView {
  Q_OBJECT
 public:
  explicit WDrawScriptModiView(WDrawScriptModi* scene, QWidget* parent = nullptr);
  WDrawScriptModi* ModiScene() const { return mScene; }
  // The widget that takes the keyboard back after a click that does not start
  // editing a text, and on Escape (the panel, so hotkeys reach the page).
  void SetKeyHome(QWidget* home) { mKeyHome = home; }
  // Whether a text half is being edited in place.
  bool Editing() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void GiveKeysHome();

  WDrawScriptModi* mScene;
  QPointer<QWidget> mKeyHome;
};

}  // namespace UIDrawMtrl::UiDrawScriptModi
