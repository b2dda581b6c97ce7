/*
 * Checks CCalcBoundingRects against the font's own metrics. Checks WGraphicsTextItem's shape
 * before and after a text change and inside a scene, and its shape margin for point and pixel
 * sizes. Checks the narrowed rectangle of WGraphicsTextItemCorrectBoundRect.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QTextDocument>
#include <algorithm>

#include "widgets/WGraphicsTextItem.h"
#include "widgets/internal/CalcBoundingRects.h"
#include "widgets/internal/WGraphicsTextItemCorrectBoundRect.h"

using UIBase::WGraphicsTextItem;
using UIBase::WGraphicsTextItemCorrectBoundRect;

namespace {

// Twenty-four wide letters make a line far longer than a one-letter line.
const QString kLong = "WWWWWWWWWWWWWWWWWWWWWWWW";

// Geometry of a two-line plain text in a 10-point font (document margin 4).
struct STextGeom {
  explicit STextGeom(const QFont& font) : fm(font) {}
  QFontMetricsF fm;
  qreal Left() const { return 4; }
  qreal Row(int line) const { return 4 + fm.lineSpacing() * (line + 0.5); }
  qreal LongEnd() const { return 4 + fm.horizontalAdvance(kLong); }
};

QFont TenPoint() {
  QFont f;
  f.setPointSize(10);
  return f;
}

}  // namespace

TEST(CalcBoundingRects, OneRectanglePerLineEndingAfterItsText) {
  QTextDocument doc;
  doc.setDefaultFont(TenPoint());
  doc.setPlainText(kLong + "\nW\n" + kLong.left(10));
  const STextGeom g(doc.defaultFont());
  // Probes the whole document in the layout's coordinates, starting at 0, 0.
  const QRectF rect(QPointF(0, 0), doc.size());
  NmGraphics::CCalcBoundingRects calc(doc.documentLayout(), rect, 5);
  const QList<QRectF>& rects = calc.Rects();
  // The rows cover the rectangle in order, without gaps; the rows between
  // blocks and below the text make slivers of their own.
  ASSERT_FALSE(rects.isEmpty());
  EXPECT_EQ(rects.first().top(), 0);
  for (int i = 1; i < rects.size(); ++i) EXPECT_EQ(rects[i].top(), rects[i - 1].bottom()) << i;
  EXPECT_GE(rects.last().bottom(), rect.bottom());

  const qreal w = g.fm.horizontalAdvance("W");
  const qreal ends[] = {g.LongEnd(), 4 + w, 4 + g.fm.horizontalAdvance(kLong.left(10))};
  for (int i = 0; i < 3; ++i) {
    // The rectangle that holds the middle of line i.
    auto line = std::find_if(rects.begin(), rects.end(),
                             [&](const QRectF& r) { return r.top() <= g.Row(i) && g.Row(i) < r.bottom(); });
    ASSERT_NE(line, rects.end()) << i;
    EXPECT_EQ(line->left(), 0) << i;
    EXPECT_GE(line->height(), g.fm.height() - 2) << i;
    // The hit position flips in the middle of the last character.
    EXPECT_GE(line->right(), ends[i] - w / 2 - 1 + 5) << i;
    EXPECT_LE(line->right(), ends[i] + 5 + 1) << i;
  }

  // An empty rectangle or a missing layout yields no rectangles at all.
  EXPECT_TRUE(NmGraphics::CCalcBoundingRects(doc.documentLayout(), QRectF(), 5).Rects().isEmpty());
  EXPECT_TRUE(NmGraphics::CCalcBoundingRects(nullptr, rect, 5).Rects().isEmpty());
}

TEST(WGraphicsTextItem, ShapeFollowsTheLinesAndTheTextChanges) {
  WGraphicsTextItem item;
  item.setFont(TenPoint());
  item.setPlainText(kLong + "\nW");
  const STextGeom g(item.font());
  // x = LongEnd − 20 lies inside the long line but to the right of the one-letter line.
  const QPointF besideShortLine(g.LongEnd() - 20, g.Row(1));
  const QPointF inLongLine(g.LongEnd() - 20, g.Row(0));
  EXPECT_TRUE(item.boundingRect().contains(besideShortLine));
  EXPECT_FALSE(item.contains(besideShortLine));
  EXPECT_TRUE(item.contains(inLongLine));
  EXPECT_TRUE(item.contains(QPointF(g.Left() + 2, g.Row(1))));

  // The cache follows the text.
  item.setPlainText("W\n" + kLong);
  // Swapping the lines swaps the results, since the second line is now the long one.
  EXPECT_TRUE(item.contains(besideShortLine));
  EXPECT_FALSE(item.contains(inLongLine));

  // Scenes pick items by their shape.
  QGraphicsScene scene;
  auto* sceneItem = new WGraphicsTextItem(kLong + "\nW");
  sceneItem->setFont(TenPoint());
  scene.addItem(sceneItem);
  // QGraphicsScene::items by point tests each item's shape, so the gap beside the short line picks
  // nothing.
  EXPECT_TRUE(scene.items(inLongLine).contains(sceneItem));
  EXPECT_FALSE(scene.items(besideShortLine).contains(sceneItem));

  WGraphicsTextItem empty;
  empty.setFont(TenPoint());
  EXPECT_FALSE(empty.contains(QPointF(12, 2)));
}

TEST(WGraphicsTextItem, MarginFromPointOrPixelSize) {
  // A one-letter line is narrower than the 5-pixel minimum without a margin:
  // only the margin decides whether the line enters the shape.
  struct SCase {
    int pointSize, pixelSize;
  };
  for (const SCase c : {SCase{10, -1}, SCase{-1, 12}}) {
    WGraphicsTextItem item;
    QFont f;
    if (c.pointSize > 0) f.setPointSize(c.pointSize);
    if (c.pixelSize > 0) f.setPixelSize(c.pixelSize);
    item.setFont(f);
    item.setPlainText("W");
    // Mirrors ShapeMargin's integer halving: 10 points give 5, 12 pixels give 6.
    const qreal margin = c.pointSize > 0 ? (c.pointSize + 1) / 2 : (c.pixelSize + 1) / 2;
    const QRectF shape = item.shape().boundingRect();
    const qreal w = QFontMetricsF(f).horizontalAdvance("W");
    // The line's end lies between the middle and the end of the letter, plus the margin, with one
    // pixel of slack each way.
    EXPECT_GE(shape.right(), 4 + w / 2 - 1 + margin) << c.pointSize << " " << c.pixelSize;
    EXPECT_LE(shape.right(), 4 + w + margin + 1) << c.pointSize << " " << c.pixelSize;
  }
}

TEST(WGraphicsTextItemCorrectBoundRect, WidthEndsAfterTheWidestLine) {
  WGraphicsTextItemCorrectBoundRect item;
  item.setFont(TenPoint());
  // A wrap width far beyond the text leaves room on the right, which the narrowed rectangle
  // removes.
  item.setTextWidth(800);
  item.setPlainText("WW\nW");
  const STextGeom g(item.font());
  const qreal ww = 4 + g.fm.horizontalAdvance("WW");
  EXPECT_EQ(item.boundingRect().left(), 0);
  EXPECT_GT(item.boundingRect().right(), ww);
  // Upper bound: the widest line's end, plus the 12 pixels, plus a margin of a third of a line
  // height, which stays under one line spacing.
  EXPECT_LT(item.boundingRect().right(), ww + 12 + g.fm.lineSpacing());
  // Only the width is cut; the height stays the document's height.
  EXPECT_EQ(item.boundingRect().height(), item.document()->size().height());

  item.setPlainText(kLong);
  EXPECT_GT(item.boundingRect().right(), g.LongEnd());
  EXPECT_LT(item.boundingRect().right(), 800);

  // Narrower wrapping than the text: the normal rectangle stays.
  item.setTextWidth(60);
  // With a 60-pixel wrap the widest line reaches near the right edge, so its end plus 12 is not
  // narrower and nothing is cut.
  EXPECT_EQ(item.boundingRect(), QRectF(QPointF(0, 0), item.document()->size()));
}
