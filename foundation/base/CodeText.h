#pragma once
// Tables that map a result code to a user-visible message. The texts are marked
// with QT_TRANSLATE_NOOP and translated under the table's context when looked up.

#include <QString>

namespace NmApp {

struct SCodeText {
  int code;
  const char* text;
};

// The translated text of code, or an empty string when the table has no entry for it.
QString CodeText(const char* context, const SCodeText* table, int count, int code);

template <int N>
QString CodeText(const char* context, const SCodeText (&table)[N], int code) {
  return CodeText(context, table, N, code);
}

}  // namespace NmApp
