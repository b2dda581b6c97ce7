#include "display/script/PrgpDlmtItems.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace UIDrawMtrl {

void AddPrgpDlmtItems(QGraphicsScene* scene, int width, int prevPrgp, int y) {
  QPen pen(Qt::black);
  pen.setStyle(Qt::DashDotDotLine);
  scene->addLine(5, y + 18, width - 5, y + 18, pen);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(15);
  font.setWeight(QFont::Bold);
  auto caption = [&](int number, int top) {
    QGraphicsSimpleTextItem* text =
        scene->addSimpleText(QCoreApplication::translate("DrawMtrl", "Paragraph No.%1").arg(number), font);
    text->setBrush(Qt::black);
    text->setPos((width - text->boundingRect().width()) / 2, top);
  };
  // Captions are one-based. With prevPrgp 2, "Paragraph No.3" sits at y - 3 and "No.4" at y + 18;
  // with -1 only "No.1" is drawn.
  if (prevPrgp >= 0) caption(prevPrgp + 1, y - 3);
  caption(prevPrgp + 2, y + 18);
}

}  // namespace UIDrawMtrl
