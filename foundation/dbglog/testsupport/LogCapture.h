#pragma once
// Captures what the process-wide debug log writes while a piece of code runs.

#include <functional>
#include <string>

namespace NmTest {

// Runs fn with the log written to a fresh file; returns the file's text.
std::string CaptureLog(const std::function<void()>& fn);

}  // namespace NmTest
