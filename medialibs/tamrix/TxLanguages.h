#pragma once
// English names of the ISO 639-1 language codes that DVD discs and .idx files use.

#include <string>

namespace NmTamrix {

// The name of a two-letter code, in any case ("en", "EN": "English"); null when
// the code is not in the table.
const char* LanguageName(const std::string& code);

}  // namespace NmTamrix
