#pragma once
// Error boxes of the program: a warning box titled "Error" with one OK button.
//
// The headless layers (material model, sound wrapper, creation wrappers) report
// through these functions; the shell installs a sink that shows real message
// boxes, tests install one that records. Without a sink nothing is shown.
// Threads: call on the event thread only. The sink is not owned.

#include <QString>

namespace NmApp {

class IErrorBoxSink {
 public:
  virtual ~IErrorBoxSink() = default;
  virtual void ShowWarning(const QString& title, const QString& text) = 0;
};

void SetErrorBoxSink(IErrorBoxSink* sink);

// Shows text in the warning box titled "Error" (context QtAppBase).
void ShowErrorBox(const QString& text);

// Library-loading codes.
constexpr int kErr_DllLoad = 0x10100001;
constexpr int kErr_DllVersion = 0x10100002;
constexpr int kErr_DllIntf = 0x10100003;

// The library-loading box and its log line: the code's message (context
// QtAppDll) with %1 = name, then the system's part: when sysErr is not 0 the
// number in upper-case hexadecimal, ":" and sysText; when sysErr is 0 and sysText
// is not empty (a loader message without an error number), sysText alone.
// Logged at level 4, category 2 under func. Other codes show and log nothing.
void ShowDllLoadErrorBox(int code, const QString& name, int sysErr, const QString& sysText, const char* func);

}  // namespace NmApp
