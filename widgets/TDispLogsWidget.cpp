/*
 * Builds a label over a read-only QTextEdit. Each log is added as its own red paragraph through a
 * cursor placed at the document's end, and Clear empties the edit.
 */
#include "widgets/TDispLogsWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace UIBase {

TDispLogsWidget::TDispLogsWidget(QWidget* parent) : QWidget(parent), mTextLogs(new QTextEdit(this)) {
  mTextLogs->setReadOnly(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QCoreApplication::translate("TDispLogsWidget", "error messages:"), this));
  layout->addWidget(mTextLogs, 1);
}

void TDispLogsWidget::AddLog(const QString& text) {
  QTextCursor cursor(mTextLogs->document());
  cursor.movePosition(QTextCursor::End);
  // Only a non-empty document gets a new block first, so the first log has no blank line above it.
  if (!mTextLogs->document()->isEmpty()) cursor.insertBlock();
  QTextCharFormat red;
  red.setForeground(Qt::red);
  cursor.insertText(text, red);
  mTextLogs->ensureCursorVisible();
}

void TDispLogsWidget::Clear() { mTextLogs->clear(); }

}  // namespace UIBase
