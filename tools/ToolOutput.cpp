/*
 * Print writes the text in UTF-8 and always adds a line break. CodeLine shows the code as eight
 * hex digits, so 5 becomes "0x00000005", followed by the table's message when there is one.
 */
#include "tools/ToolOutput.h"

#include "material/facade/MtrlErrors.h"

namespace NmTool {

void Print(FILE* out, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
  std::fputc('\n', out);
}

QString CodeLine(int code, const QString& path) {
  const QString text = NmMtrlInfo::MtrlErrorText(code, path);
  const QString hex = QStringLiteral("0x%1").arg(static_cast<uint>(code), 8, 16, QLatin1Char('0'));
  return text.isEmpty() ? hex : hex + QLatin1Char(' ') + text;
}

}  // namespace NmTool
