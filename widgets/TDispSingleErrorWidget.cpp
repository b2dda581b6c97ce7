/*
 * Keeps a copy of the label's starting palette and changes only its text colour before reapplying
 * it: red for shown or appended errors, black when cleared.
 */
#include "widgets/internal/TDispSingleErrorWidget.h"

namespace UIBase {

TDispSingleErrorWidget::TDispSingleErrorWidget(QWidget* parent) : QLabel(parent), m_Palette(palette()) {
  setTextFormat(Qt::PlainText);
}

void TDispSingleErrorWidget::SetTextColor(const QColor& color) {
  m_Palette.setColor(QPalette::WindowText, color);
  setPalette(m_Palette);
}

void TDispSingleErrorWidget::ShowError(const QString& text) {
  SetTextColor(Qt::red);
  setText(text);
  show();
}

// Unlike ShowError, this leaves the label's visibility as it is.
void TDispSingleErrorWidget::AppendError(const QString& text) {
  SetTextColor(Qt::red);
  setText(this->text() + text);
}

void TDispSingleErrorWidget::ClearError() {
  SetTextColor(Qt::black);
  setText(QString());
}

}  // namespace UIBase
