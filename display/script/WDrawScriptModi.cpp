/*
 * The editable scene of the modification page. Each dialogue is drawn as two halves side by side,
 * orig on the left and tran on the right, with an arrow from tran to orig when both exist. In
 * connect mode a drag from one half to a half of the other kind makes an arrow or moves an arrow's
 * end. ConnectArrow and DisconnectArrow write the new pairing through the modify interface,
 * inserting, deleting and reordering dialogues, and renumber the drawn halves to match. After a
 * change the picture caches are dropped, mRows is rebuilt and ConnectionChanged reports the row
 * count. WDrawScriptModiView shows the scene, sizes it to itself and hands keys back except while
 * a text is edited.
 */
#include "display/script/WDrawScriptModi.h"

#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPen>
#include <algorithm>

#include "display/script/PrgpDlmtItems.h"
#include "display/script/WDilgPixmapItem.h"
#include "material/facade/IMtrlInfo.h"

namespace UIDrawMtrl::UiDrawScriptModi {

namespace {

// Least height of a picture row; it is used even when neither side has a picture.
constexpr int kMinRow = 25;

// A 4x4 square around p, so that a press or drop just beside a thin arrow line or a half's edge
// still finds it.
QRectF SquareAround(const QPointF& p) { return QRectF(p.x() - 2, p.y() - 2, 4, 4); }

// items without the temporary line when it comes first.
QList<QGraphicsItem*> WithoutFirst(QList<QGraphicsItem*> items, QGraphicsItem* line) {
  // The temporary line was added last, so at its own end points it tends to be listed first;
  // dropping it lets the half below be found.
  if (!items.isEmpty() && items.front() == line) items.pop_front();
  return items;
}

// The record of one dialogue written by a block move.
struct SDilgRecord {
  int index;
  int beginMs;
  int endMs;
  QString orig;
  QString tran;
  // -1 means no picture on that side, as in the bitmap setters used throughout this file.
  int origBitmap;
  int tranBitmap;
};

}  // namespace

WDrawScriptModi::WDrawScriptModi(QObject* parent) : QGraphicsScene(parent) {
  // The page's Delete button follows this selection; see This_selectionChanged.
  connect(this, &QGraphicsScene::selectionChanged, this, &WDrawScriptModi::This_selectionChanged);
}

// Runs DropDrag before the scene's own items are destroyed.
WDrawScriptModi::~WDrawScriptModi() { DropDrag(); }

void WDrawScriptModi::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  // The scene is cleared before the switch, so no half refers to the old material; the picture
  // caches are dropped because they hold renderings of the old one.
  Clear();
  mMtrl = mtrl;
  mFixed = mtrl ? mtrl->GetFixed() : nullptr;
  mModify = mtrl ? mtrl->GetModify() : nullptr;
  DropPictures();
}

void WDrawScriptModi::DropDrag() {
  // The temporary line belongs to the scene; a connection being moved is out
  // of it and would be lost with its halves.
  if (mTmpLine) {
    removeItem(mTmpLine);
    delete mTmpLine;
    mTmpLine = nullptr;
  }
  delete mMovingArrow;
  mMovingArrow = nullptr;
  mDragState = kDrag_None;
}

void WDrawScriptModi::Clear() {
  DropDrag();
  clear();
  // mRows describes the positions of the items just removed, so it is reset with them.
  mRows = SModiRows();
}

void WDrawScriptModi::DropPictures() {
  for (auto& cache : mPictures) cache.Drop();
}

bool WDrawScriptModi::IsTextKind() const {
  return mFixed && mFixed->GetDilgKind() == NmMtrlInfo::kDilgType_Txt;
}

void WDrawScriptModi::BeginDraw(int first) {
  Clear();
  // mFirstIndx keeps its previous value when first is not a valid dialogue count position.
  if (mFixed && first < mFixed->GetDilgCount()) mFirstIndx = first;
}

bool WDrawScriptModi::DrawDilg(int i, int y, int* bottom) {
  *bottom = y;
  if (!Attached()) return false;
  switch (mFixed->GetDilgKind()) {
    case NmMtrlInfo::kDilgType_Txt:
      return DrawTextRow(i, y, bottom);
    case NmMtrlInfo::kDilgType_Bmp:
      return DrawBitmapRow(i, y, bottom);
    default:
      return false;
  }
}

// Two editable halves of dialogue i: orig as kind 1 on the left and tran as kind 2 on the right,
// in the columns from ModiColumns. The row is as tall as the taller half. Returns true when less
// than 20 pixels of the scene would remain below.
bool WDrawScriptModi::DrawTextRow(int i, int y, int* bottom) {
  const int w = static_cast<int>(sceneRect().width());
  const int h = static_cast<int>(sceneRect().height());
  const SModiColumns cols = ModiColumns(w, false);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSize(14);
  TDilgItemText* halves[2];
  for (int k = 0; k < 2; ++k) {
    auto* half = new TDilgItemText(k + 1);
    half->setFont(font);
    half->setTextWidth(cols.width);
    half->setPos(k == 0 ? cols.margin : cols.margin + cols.width + cols.gap, y);
    half->SetDilgIndx(i);
    half->SetTimes(mFixed->getDilgBeginMs(i), mFixed->getDilgEndMs(i));
    half->SetText(k == 0 ? mFixed->getDilgOrigTxt(i) : mFixed->getDilgTranTxt(i));
    half->SetMode(mMode);
    addItem(half);
    // Every edit goes to mDilgItemTxt_txtChanged, which stores it at the half's current index, so
    // it stays right after renumbering.
    connect(half, &TDilgItemText::sigTxtChanged, this, &WDrawScriptModi::mDilgItemTxt_txtChanged);
    halves[k] = half;
  }
  AttachArrow(new TDilgItemArrow(halves[1], halves[0]));
  const double h0 = halves[0]->boundingRect().height();
  const double h1 = halves[1]->boundingRect().height();
  *bottom = y + static_cast<int>(h1 > h0 ? h1 : h0);
  return h < *bottom + 20;
}

QPixmap WDrawScriptModi::Picture(int lang, int i, int width) {
  // The render function builds the pixmap from RenderDilgImage; a failed rendering gives a null
  // pixmap, which DrawBitmapRow skips.
  auto render = [this, lang, i, width] {
    UiDrawScriptLrn::UiDrawDilgItemLrn::SDilgItemSrc src;
    src.mtrl = mMtrl;
    src.lang = lang;
    src.index = i;
    src.width = width;
    const QImage image = UiDrawScriptLrn::UiDrawDilgItemLrn::RenderDilgImage(src);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
  };
  // Kept by dialogue: every change of a pairing drops them (DropPictures).
  return mPictures[lang - 1].Get(i, width, 0, render);
}

// A side whose picture is null or empty gets no half, and then the row gets no arrow; a row with
// neither side is still kMinRow high. The orig picture is aligned right against the gap and the
// tran picture left after it, each centred vertically. For example, heights 40 and 30 give r = 40,
// and the 30-pixel picture moves down 5.
bool WDrawScriptModi::DrawBitmapRow(int i, int y, int* bottom) {
  const int w = static_cast<int>(sceneRect().width());
  const int h = static_cast<int>(sceneRect().height());
  const SModiColumns cols = ModiColumns(w, true);
  TDilgItemPixmap* halves[2] = {nullptr, nullptr};
  int heights[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const QPixmap pixmap = Picture(k + 1, i, cols.width);
    if (pixmap.isNull() || pixmap.width() == 0 || pixmap.height() == 0) continue;
    auto* half = new TDilgItemPixmap(k + 1, pixmap);
    addItem(half);
    half->SetMode(mMode);
    half->SetDilgIndx(i);
    half->SetTimes(mFixed->getDilgBeginMs(i), mFixed->getDilgEndMs(i));
    half->SetBitmapNo(k == 0 ? mModify->getDilgOrigBitmapIndx(i) : mModify->getDilgTranBitmapIndx(i));
    halves[k] = half;
    heights[k] = pixmap.height();
  }
  const int r = std::max({heights[0], heights[1], kMinRow});
  if (halves[0])
    halves[0]->setPos(cols.margin + cols.width - halves[0]->pixmap().width(), y + (r - heights[0]) / 2);
  if (halves[1]) halves[1]->setPos(cols.margin + cols.width + cols.gap, y + (r - heights[1]) / 2);
  if (halves[0] && halves[1]) AttachArrow(new TDilgItemArrow(halves[1], halves[0]));
  *bottom = y + r;
  return h < *bottom + 20;
}

// The same 36-pixel delimiter and 20-pixel margin as the learning columns.
bool WDrawScriptModi::DrawPrgpDlmt(int prevPrgp, int y, int* bottom) {
  const int w = static_cast<int>(sceneRect().width());
  const int h = static_cast<int>(sceneRect().height());
  AddPrgpDlmtItems(this, w, prevPrgp, y);
  *bottom = y + 36;
  return h < y + 56;
}

// Links both halves to the arrow, runs its line from the start half to the end half, gives it the
// current mode and puts it at z -1000, beneath the halves.
void WDrawScriptModi::AttachArrow(TDilgItemArrow* arrow) {
  arrow->StartItem()->SetLink(arrow);
  arrow->EndItem()->SetLink(arrow);
  arrow->setZValue(-1000);
  arrow->setLine(QLineF(arrow->StartItem()->Item()->scenePos(), arrow->EndItem()->Item()->scenePos()));
  arrow->SetMode(mMode);
  addItem(arrow);
  arrow->UpdatePosition();
}

// Every item DilgHalf recognises, in the scene's items() order.
std::vector<CDilgItemBase*> WDrawScriptModi::Halves() const {
  std::vector<CDilgItemBase*> out;
  for (QGraphicsItem* item : items()) {
    if (CDilgItemBase* half = DilgHalf(item)) out.push_back(half);
  }
  return out;
}

std::vector<TDilgItemArrow*> WDrawScriptModi::Arrows() const {
  std::vector<TDilgItemArrow*> out;
  for (QGraphicsItem* item : items()) {
    if (item->type() == TDilgItemArrow::Type) out.push_back(static_cast<TDilgItemArrow*>(item));
  }
  return out;
}

// Linear search over all halves; nullptr when dialogue i has no drawn half of that kind.
CDilgItemBase* WDrawScriptModi::Half(int i, int kind) const {
  for (CDilgItemBase* half : Halves()) {
    if (half->DilgIndx() == i && half->Kind() == kind) return half;
  }
  return nullptr;
}

// Ignored without a material or when the mode is unchanged. Otherwise every drawn half and arrow
// takes the new mode, as new ones do when they are drawn.
void WDrawScriptModi::SetSceneMode(int mode) {
  if (!mMtrl || mode == mMode) return;
  mMode = mode;
  for (CDilgItemBase* half : Halves()) half->SetMode(mode);
  for (TDilgItemArrow* arrow : Arrows()) arrow->SetMode(mode);
}

// Both from and to are included; the times are read again from the material.
void WDrawScriptModi::RefreshDilgTimes(int from, int to) {
  if (!Attached()) return;
  for (CDilgItemBase* half : Halves()) {
    const int i = half->DilgIndx();
    if (i >= from && i <= to) half->SetTimes(mFixed->getDilgBeginMs(i), mFixed->getDilgEndMs(i));
  }
}

// Each selected arrow is disconnected with a row rebuild and deleted. One ConnectionChanged
// follows only if at least one arrow went.
void WDrawScriptModi::DeleteSelectedConnections() {
  if (!Attached()) return;
  int deleted = 0;
  for (QGraphicsItem* item : selectedItems()) {
    if (item->type() != TDilgItemArrow::Type) continue;
    auto* arrow = static_cast<TDilgItemArrow*>(item);
    DisconnectArrow(arrow, true, false);
    delete arrow;
    ++deleted;
  }
  if (deleted > 0) emit ConnectionChanged(static_cast<int>(mRows.rows.size()));
}

// Renumbers the drawn halves above index above by delta; callers use +1 after inserting at above +
// 1 and -1 after deleting at above.
void WDrawScriptModi::ShiftIndexes(int above, int delta) {
  for (CDilgItemBase* half : Halves()) {
    if (half->DilgIndx() > above) half->SetDilgIndx(half->DilgIndx() + delta);
  }
}

// Splits the pair of tran half N (dialogue d) and orig half T. Unless outOfScene says the arrow is
// already out, an arrow of another scene is left alone. In text mode a tran text on T's dialogue
// is cleared. If both halves hold text, N moves to a new dialogue d + 1 with its own times: for
// example, dialogue 5 keeps only its orig text, 6 holds N's text, and the old 6 becomes 7. A
// picture pairing always splits this way.
void WDrawScriptModi::DisconnectArrow(TDilgItemArrow* arrow, bool rebuildRows, bool outOfScene) {
  if (!outOfScene) {
    if (arrow->scene() != this) return;
    removeItem(arrow);
  }
  CDilgItemBase* n = arrow->StartItem();
  CDilgItemBase* t = arrow->EndItem();
  n->SetLink(nullptr);
  t->SetLink(nullptr);
  const int d = n->DilgIndx();
  if (IsTextKind()) {
    const bool targetText = !t->Text().isEmpty();
    if (targetText) mModify->setDilgTranTxt(t->DilgIndx(), QString());
    if (!n->Text().isEmpty() && targetText) {
      mModify->InsertDialogue(d + 1, n->BeginMs(), n->EndMs());
      mModify->setDilgOrigTxt(d + 1, QString());
      mModify->setDilgTranTxt(d + 1, n->Text());
      ShiftIndexes(d, 1);
      n->SetDilgIndx(d + 1);
    } else if (!n->Text().isEmpty()) {
      mModify->setDilgOrigTxt(d, QString());
    }
  } else {
    mModify->setDilgTranBitmapIndx(t->DilgIndx(), -1);
    mModify->InsertDialogue(d + 1, n->BeginMs(), n->EndMs());
    mModify->setDilgOrigBitmapIndx(d + 1, -1);
    mModify->setDilgTranBitmapIndx(d + 1, n->BitmapNo());
    ShiftIndexes(d, 1);
    n->SetDilgIndx(d + 1);
  }
  DropPictures();
  if (rebuildRows) RebuildRows();
}

// Pairs tran half N (start) with orig half T (end), with N's content written into T's dialogue.
void WDrawScriptModi::ConnectArrow(TDilgItemArrow* arrow) {
  CDilgItemBase* n = arrow->StartItem();
  CDilgItemBase* t = arrow->EndItem();
  const bool text = IsTextKind();
  for (CDilgItemBase* half : {n, t}) {
    // A link to an arrow that is out of the scene, such as the one being moved, no longer counts.
    if (half->Link() && half->Link()->scene() != this) half->SetLink(nullptr);
  }
  // The two halves are already paired with each other, so the new arrow is discarded and nothing
  // changes.
  if (n->Link() && n->Link() == t->Link()) {
    delete arrow;
    return;
  }
  // Each half keeps at most one link: an old pairing of either half is split first, without
  // rebuilding rows, since the rows are rebuilt at the end.
  for (CDilgItemBase* half : {n, t}) {
    if (TDilgItemArrow* old = half->Link()) {
      DisconnectArrow(old, false, false);
      delete old;
    }
  }
  // Two empty texts give nothing to pair. The change is still reported because old arrows may have
  // gone above.
  if (text && t->Text().isEmpty() && n->Text().isEmpty()) {
    delete arrow;
    emit ConnectionChanged(static_cast<int>(mRows.rows.size()));
    return;
  }
  AttachArrow(arrow);
  const int iT = t->DilgIndx();
  const int iN = n->DilgIndx();
  // The unpaired native lines between the two, which must keep their order.
  std::vector<CDilgItemBase*> block;
  // The block holds the non-empty tran halves strictly between the two dialogues, except N. A
  // linked one whose dialogue has an orig side ends the search, and no lines are reordered.
  const int lo = std::min(iT, iN), hi = std::max(iT, iN);
  for (CDilgItemBase* half : Halves()) {
    const int i = half->DilgIndx();
    if (half->Kind() != CDilgItemBase::kKind_Tran || i <= lo || i >= hi || half == n) continue;
    if (text ? half->Text().isEmpty() : half->BitmapNo() == -1) continue;
    const bool targetSide =
        text ? !mFixed->getDilgOrigTxt(i).isEmpty() : mModify->getDilgOrigBitmapIndx(i) != -1;
    if (half->Link() && targetSide) {
      block.clear();
      break;
    }
    block.push_back(half);
  }
  if (text) {
    mModify->setDilgTranTxt(iT, n->Text());
  } else {
    mModify->setDilgTranBitmapIndx(iT, n->BitmapNo());
  }
  // N takes T's index; its old dialogue is handled next.
  n->SetDilgIndx(iT);
  // N's former dialogue goes, unless it is T's own or still holds a target
  // line (an empty native line that shared a dialogue with a target line):
  // then only its native side is emptied.
  const bool formerHasTarget =
      iN != iT && (text ? !mFixed->getDilgOrigTxt(iN).isEmpty() : mModify->getDilgOrigBitmapIndx(iN) != -1);
  // When N was already in T's dialogue there is nothing to remove and no line to move.
  if (iN == iT) {
    block.clear();
  } else if (formerHasTarget) {
    if (text) {
      mModify->setDilgTranTxt(iN, QString());
    } else {
      mModify->setDilgTranBitmapIndx(iN, -1);
    }
    block.clear();
  } else {
    // Removing N's old dialogue moves every later half down by one, T included.
    mModify->DelDialogue(iN);
    ShiftIndexes(iN, -1);
  }
  if (!block.empty()) {
    // m and l are the lowest and highest block indexes; g is T's index after any deletion above.
    int m = block.front()->DilgIndx(), l = m;
    for (CDilgItemBase* half : block) {
      m = std::min(m, half->DilgIndx());
      l = std::max(l, half->DilgIndx());
    }
    const int g = t->DilgIndx();
    // The block is moved only when its indexes have no gap and it sits directly next to g.
    const bool noGap = static_cast<int>(block.size()) == l - m + 1;
    auto blockHalf = [&block](int k) -> CDilgItemBase* {
      for (CDilgItemBase* half : block) {
        if (half->DilgIndx() == k) return half;
      }
      return nullptr;
    };
    auto pairRecord = [&](int at) {
      return SDilgRecord{at,
                         mFixed->getDilgBeginMs(g),
                         mFixed->getDilgEndMs(g),
                         t->Text(),
                         n->Text(),
                         t->BitmapNo(),
                         n->BitmapNo()};
    };
    auto lineRecord = [](CDilgItemBase* half, int at) {
      return SDilgRecord{at, half->BeginMs(), half->EndMs(), QString(), half->Text(), -1, half->BitmapNo()};
    };
    std::vector<SDilgRecord> records;
    // Block directly above the pair: for example, N at 2 and T at 5 with lines at 3 and 4.
    // Deleting 2 leaves the lines at 2 and 3 and the pair at 4. The pair moves to 2 and the lines
    // to 3 and 4, so N's text stays ahead of the lines that followed it.
    if (noGap && g == l + 1) {
      records.push_back(pairRecord(m));
      t->SetDilgIndx(m);
      n->SetDilgIndx(m);
      for (int k = l; k >= m; --k) {
        CDilgItemBase* half = blockHalf(k);
        half->SetDilgIndx(k + 1);
        records.push_back(lineRecord(half, k + 1));
      }
    } else if (noGap && m == g + 1) {
      for (int k = m; k <= l; ++k) {
        CDilgItemBase* half = blockHalf(k);
        half->SetDilgIndx(k - 1);
        records.push_back(lineRecord(half, k - 1));
      }
      const SDilgRecord pair = pairRecord(l);
      t->SetDilgIndx(l);
      n->SetDilgIndx(l);
      records.push_back(pair);
    }
    // Each record overwrites every field of its dialogue, so the moved dialogues match the new
    // order of the halves.
    for (const SDilgRecord& r : records) {
      mModify->setDilgBeginMs(r.index, r.beginMs);
      mModify->setDilgEndMs(r.index, r.endMs);
      mModify->setDilgOrigTxt(r.index, r.orig);
      mModify->setDilgTranTxt(r.index, r.tran);
      mModify->setDilgOrigBitmapIndx(r.index, r.origBitmap);
      mModify->setDilgTranBitmapIndx(r.index, r.tranBitmap);
    }
  }
  DropPictures();
  RebuildRows();
  emit ConnectionChanged(static_cast<int>(mRows.rows.size()));
}

// Describes each half by index, kind, whether it is an empty text item, and its vertical span in
// whole scene pixels. BuildModiRows turns these into mRows, whose size is the count
// ConnectionChanged reports.
void WDrawScriptModi::RebuildRows() {
  std::vector<SRowHalf> halves;
  for (CDilgItemBase* half : Halves()) {
    const QRectF r = half->Item()->sceneBoundingRect();
    const bool emptyText = half->Item()->type() == TDilgItemText::Type && half->Text().isEmpty();
    halves.push_back(
        {half->DilgIndx(), half->Kind(), emptyText, static_cast<int>(r.top()), static_cast<int>(r.bottom())});
  }
  mRows = BuildModiRows(halves);
}

// The first arrow within the 4x4 square around p; grabbed is set from its line by GrabbedArrowEnd,
// and stays -1 when no arrow is found.
TDilgItemArrow* WDrawScriptModi::FindArrowEnd(const QPointF& p, int* grabbed) const {
  *grabbed = -1;
  for (QGraphicsItem* item : items(SquareAround(p))) {
    if (item->type() != TDilgItemArrow::Type) continue;
    auto* arrow = static_cast<TDilgItemArrow*>(item);
    *grabbed = GrabbedArrowEnd(arrow->line(), p);
    return arrow;
  }
  return nullptr;
}

// In select mode the topmost half under the press reports its dialogue. In connect mode, with a
// left press and a material, any previous drag is dropped first. A press on a half starts a new
// connection line from p.
void WDrawScriptModi::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  const QPointF p = event->scenePos();
  if (mMode == kMode_SeleDilg) {
    for (QGraphicsItem* item : items(p)) {
      if (CDilgItemBase* half = DilgHalf(item)) {
        emit sigDilgItemClicked(half->DilgIndx());
        break;
      }
    }
    return;  // nothing gets selected or focused
  }
  if (mMode == kMode_Connect && event->button() == Qt::LeftButton && Attached()) {
    DropDrag();
    QPen pen(QColor(255, 0, 0, 127), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    int grabbed = -1;
    TDilgItemArrow* arrow = FindArrowEnd(p, &grabbed);
    if (!arrow) {
      for (QGraphicsItem* item : items(p)) {
        if (!DilgHalf(item)) continue;
        mDragState = kDrag_NewConnect;
        mTmpLine = addLine(QLineF(p, p), pen);
        break;
      }
    } else if (grabbed > 0) {
      const QPointF fixed = grabbed == 1 ? arrow->line().p2() : arrow->line().p1();
      removeItem(arrow);
      mMovingArrow = arrow;
      mDragState = kDrag_MoveEnd;
      mTmpLine = addLine(QLineF(fixed, p), pen);
    }
    // The temporary line takes no mouse buttons, so presses and releases pass through it to the
    // items below.
    if (mTmpLine) mTmpLine->setAcceptedMouseButtons(Qt::NoButton);
  }
  // Connect and text modes still get the base handling, so arrows can be selected and text halves
  // focused.
  QGraphicsScene::mousePressEvent(event);
}

void WDrawScriptModi::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  // During a drag only the free end follows the mouse; p1 stays at the press point or at the
  // arrow's fixed end, and the base class does not see the move.
  if (mMode == kMode_Connect && mDragState != kDrag_None && mTmpLine) {
    mTmpLine->setLine(QLineF(mTmpLine->line().p1(), event->scenePos()));
    return;
  }
  QGraphicsScene::mouseMoveEvent(event);
}

// The start is found within the 4x4 square at p1 and the end exactly under p2. A valid drop joins
// two different halves of different kinds, and the tran one becomes N whichever way it was
// dragged. A moved arrow dropped back on its own pair returns unchanged. Dropped on a new pair, it
// is split as out of scene and replaced. Dropped elsewhere, it returns as it was. All of this runs
// between BeginCommand and EndCommand.
void WDrawScriptModi::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (mMode == kMode_Connect && mDragState != kDrag_None) {
    if (!mTmpLine) {
      mDragState = kDrag_None;
    } else {
      mModify->BeginCommand();
      const QLineF line = mTmpLine->line();
      const QList<QGraphicsItem*> starts = WithoutFirst(items(SquareAround(line.p1())), mTmpLine);
      const QList<QGraphicsItem*> ends = WithoutFirst(items(line.p2()), mTmpLine);
      removeItem(mTmpLine);
      delete mTmpLine;
      mTmpLine = nullptr;
      CDilgItemBase* a = starts.isEmpty() ? nullptr : DilgHalf(starts.front());
      CDilgItemBase* b = ends.isEmpty() ? nullptr : DilgHalf(ends.front());
      TDilgItemArrow* moving = mMovingArrow;
      mMovingArrow = nullptr;
      if (a && b && a != b && a->Kind() != b->Kind()) {
        CDilgItemBase* n = a->Kind() == CDilgItemBase::kKind_Tran ? a : b;
        CDilgItemBase* t = n == a ? b : a;
        if (moving && moving->StartItem() == n && moving->EndItem() == t) {
          addItem(moving);  // dropped where it was: nothing changes
        } else {
          if (moving) {
            DisconnectArrow(moving, false, true);
            delete moving;
          }
          ConnectArrow(new TDilgItemArrow(n, t));
        }
      } else if (moving) {
        addItem(moving);
      }
      mModify->EndCommand();
      mDragState = kDrag_None;
    }
  }
  QGraphicsScene::mouseReleaseEvent(event);
}

// Reported only in connect mode: whether any arrow is among the selected items.
void WDrawScriptModi::This_selectionChanged() {
  if (mMode != kMode_Connect) return;
  bool arrow = false;
  for (QGraphicsItem* item : selectedItems()) arrow = arrow || item->type() == TDilgItemArrow::Type;
  emit SelectedConnectChange(arrow);
}

// Writes the edited text to the side that matches the half's kind, at its current index, then
// tells the page which dialogue changed.
void WDrawScriptModi::mDilgItemTxt_txtChanged(TDilgItemText* dilgItem) {
  if (!Attached()) return;
  const int i = dilgItem->DilgIndx();
  if (dilgItem->Kind() == CDilgItemBase::kKind_Orig) {
    mModify->setDilgOrigTxt(i, dilgItem->Text());
  } else {
    mModify->setDilgTranTxt(i, dilgItem->Text());
  }
  emit sigDilgTxtChanged(i);
}

WDrawScriptModiView::WDrawScriptModiView(WDrawScriptModi* scene, QWidget* parent)
    : QGraphicsView(scene, parent), mScene(scene) {
  setFrameShape(QFrame::WinPanel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setRenderHint(QPainter::Antialiasing);
  setRenderHint(QPainter::TextAntialiasing);
}

void WDrawScriptModiView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  // The scene rectangle equals the view's size, so the view never scrolls and DrawTextRow's height
  // test uses the visible height.
  mScene->setSceneRect(0, 0, width(), height());
}

// True only in text mode, with this view holding the keyboard focus and a text half holding the
// scene's focus.
bool WDrawScriptModiView::Editing() const {
  return mScene->SceneMode() == WDrawScriptModi::kMode_ModifyTxt && hasFocus() && mScene->focusItem() &&
         mScene->focusItem()->type() == TDilgItemText::Type;
}

void WDrawScriptModiView::GiveKeysHome() {
  // When mKeyHome is unset or hidden, the focus stays where it is.
  if (mKeyHome && mKeyHome->isVisible()) mKeyHome->setFocus(Qt::OtherFocusReason);
}

// Arrow and page keys reach a focused text half to move its cursor. Otherwise they are ignored, so
// Qt passes them to the parent widgets. Escape while a text is focused hands the keys home and is
// not passed on.
void WDrawScriptModiView::keyPressEvent(QKeyEvent* event) {
  const bool textFocus = mScene->SceneMode() == WDrawScriptModi::kMode_ModifyTxt && mScene->focusItem() &&
                         mScene->focusItem()->type() == TDilgItemText::Type;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (!textFocus) {
        event->ignore();
        return;
      }
      break;
    case Qt::Key_Escape:
      if (textFocus) {
        GiveKeysHome();
        return;
      }
      break;
    default:
      break;
  }
  QGraphicsView::keyPressEvent(event);
}

// The base handling runs first, so the scene's focus item already reflects this click when
// textFocus is computed.
void WDrawScriptModiView::mousePressEvent(QMouseEvent* event) {
  QGraphicsView::mousePressEvent(event);
  // Editing a text keeps the keyboard in the view; any other click hands it
  // back so that the page's hotkeys work at once.
  const bool textFocus = mScene->SceneMode() == WDrawScriptModi::kMode_ModifyTxt && mScene->focusItem() &&
                         mScene->focusItem()->type() == TDilgItemText::Type;
  if (textFocus) {
    setFocus(Qt::MouseFocusReason);
  } else {
    GiveKeysHome();
  }
}

}  // namespace UIDrawMtrl::UiDrawScriptModi
