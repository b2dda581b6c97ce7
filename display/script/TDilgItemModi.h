#pragma once
// The items of the modification scene: the target-language and the
// native-language half of a dialogue (a text or a picture) and the connection
// arrow from a row's native half to its target half. The halves remember what
// they were laid out with (index, times, text, bitmap number); the scene
// renumbers them while it re-pairs lines.
// Threads: event thread only. Ownership: items belong to their scene; an arrow
// names its halves, which live in the same scene.

#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QPolygonF>

namespace UIDrawMtrl::UiDrawScriptModi {

class TDilgItemArrow;

class CDilgItemBase {
 public:
  enum EKind { kKind_Orig = 1, kKind_Tran = 2 };

  CDilgItemBase(int kind, QGraphicsItem* item) : mKind(kind), mItem(item) {}
  virtual ~CDilgItemBase() = default;
  CDilgItemBase(const CDilgItemBase&) = delete;
  CDilgItemBase& operator=(const CDilgItemBase&) = delete;

  virtual void SetMode(int mode) { mMode = mode; }
  // The half's text without the blank it is shown with.
  virtual void SetText(const QString& text) { mText = text; }

  int Kind() const { return mKind; }
  QGraphicsItem* Item() const { return mItem; }
  TDilgItemArrow* Link() const { return mLink; }
  void SetLink(TDilgItemArrow* link) { mLink = link; }
  int Mode() const { return mMode; }
  int DilgIndx() const { return mDilgIndx; }
  void SetDilgIndx(int i) { mDilgIndx = i; }
  int BeginMs() const { return mBeginMs; }
  int EndMs() const { return mEndMs; }
  void SetTimes(int beginMs, int endMs) {
    mBeginMs = beginMs;
    mEndMs = endMs;
  }
  const QString& Text() const { return mText; }
  int BitmapNo() const { return mBitmapNo; }
  void SetBitmapNo(int number) { mBitmapNo = number; }

 protected:
  const int mKind;
  QGraphicsItem* const mItem;
  TDilgItemArrow* mLink = nullptr;
  int mMode = 0;
  int mDilgIndx = -1;
  int mBeginMs = 0;
  int mEndMs = 100;
  QString mText;
  int mBitmapNo = -1;
};

// A text half: edited in place in mode 3.
class TDilgItemText : public QGraphicsTextItem, public CDilgItemBase {
  Q_OBJECT
 public:
  enum { Type = UserType + 3 };
  explicit TDilgItemText(int kind, QGraphicsItem* parent = nullptr);
  int type() const override { return Type; }

  void SetMode(int mode) override;
  // Stores the text and shows it after one blank; from the first call on, the
  // learner's changes are reported.
  void SetText(const QString& text) override;
  bool IsReady() const { return mReady; }

 signals:
  void sigTxtChanged(UIDrawMtrl::UiDrawScriptModi::TDilgItemText* dilgItem);

 public slots:
  void doc_contentsChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  bool mReady = false;
};

// A picture half of a bitmap dialogue.
class TDilgItemPixmap : public QGraphicsPixmapItem, public CDilgItemBase {
 public:
  enum { Type = UserType + 4 };
  TDilgItemPixmap(int kind, const QPixmap& pixmap, QGraphicsItem* parent = nullptr);
  int type() const override { return Type; }
  void SetMode(int mode) override;

 protected:
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// The connection of a row: from its native half (start) to its target half
// (end), drawn between the two columns with a head at each end.
class TDilgItemArrow : public QGraphicsLineItem {
 public:
  enum { Type = UserType + 10 };
  TDilgItemArrow(CDilgItemBase* startItem, CDilgItemBase* endItem, QGraphicsItem* parent = nullptr);
  int type() const override { return Type; }

  CDilgItemBase* StartItem() const { return mStart; }
  CDilgItemBase* EndItem() const { return mEnd; }
  int Mode() const { return mMode; }
  void SetMode(int mode);
  // The line and heads from the halves' places now.
  void UpdatePosition();
  bool CursorSet() const { return mCursorSet; }

  QRectF boundingRect() const override;
  QPainterPath shape() const override;

 protected:
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

 private:
  bool HalvesOverlap() const;
  void Hover(const QPointF& pos);

  CDilgItemBase* mStart;
  CDilgItemBase* mEnd;
  QColor mColor{255, 0, 255, 255};
  QPolygonF mHeads[2];
  int mMode = 1;
  bool mCursorSet = false;
};

// The half that item is, or null.
CDilgItemBase* DilgHalf(QGraphicsItem* item);

}  // namespace UIDrawMtrl::UiDrawScriptModi
