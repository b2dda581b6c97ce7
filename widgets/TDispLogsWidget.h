#pragma once
// A log view for error messages: the label "error messages:" over a
// read-only view whose lines are shown in red. Texts are shown as plain text.
// Threads: event thread only.

#include <QWidget>

class QTextEdit;

namespace UIBase {

class TDispLogsWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TDispLogsWidget(QWidget* parent = nullptr);

  // Appends text as a new red paragraph.
  void AddLog(const QString& text);
  void Clear();

  QTextEdit* View() const { return mTextLogs; }

 private:
  QTextEdit* mTextLogs;
};

}  // namespace UIBase
