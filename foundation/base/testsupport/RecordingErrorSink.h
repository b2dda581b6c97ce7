#pragma once
// Test sink that records the error boxes instead of showing them; installed for
// its lifetime.

#include <vector>

#include "foundation/base/ErrorBox.h"

namespace NmTest {

class CRecordingErrorSink : public NmApp::IErrorBoxSink {
 public:
  struct SBox {
    QString title;
    QString text;
  };

  CRecordingErrorSink() { NmApp::SetErrorBoxSink(this); }
  ~CRecordingErrorSink() override { NmApp::SetErrorBoxSink(nullptr); }
  void ShowWarning(const QString& title, const QString& text) override { boxes.push_back({title, text}); }

  std::vector<SBox> boxes;
};

}  // namespace NmTest
