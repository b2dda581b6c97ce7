#pragma once
// A label for one error message, shown in red; cleared it turns black and
// empty. Texts are shown as plain text.
// Threads: event thread only.

#include <QLabel>

namespace UIBase {

class TDispSingleErrorWidget : public QLabel {
  Q_OBJECT
 public:
  explicit TDispSingleErrorWidget(QWidget* parent = nullptr);

  // Red text, and the label is shown.
  void ShowError(const QString& text);
  // Appends to the shown text, in red.
  void AppendError(const QString& text);
  // Black, empty.
  void ClearError();

 private:
  void SetTextColor(const QColor& color);

  QPalette m_Palette;
};

}  // namespace UIBase
