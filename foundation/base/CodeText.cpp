/*
 * Finds code by a linear search of the table and translates the first matching text under context;
 * empty when nothing matches.
 */
#include "foundation/base/CodeText.h"

#include <QCoreApplication>

namespace NmApp {

QString CodeText(const char* context, const SCodeText* table, int count, int code) {
  for (int i = 0; i < count; ++i) {
    if (table[i].code == code) return QCoreApplication::translate(context, table[i].text);
  }
  return QString();
}

}  // namespace NmApp
