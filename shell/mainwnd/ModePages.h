#pragma once
// The four learning modes hosted by the main window, made by CreateModeFrame.
// Until a mode is built, its page is an empty page that says so and does
// nothing on the ILrnModeFrame calls.
// Ownership: the page is a child of the given parent. Threads: event thread only.

#include <QWidget>

#include "lrnmode/ILrnModeFrame.h"

namespace UIMain {

enum EModeId { kMode_Extn = 0, kMode_Listen = 1, kMode_Imitate = 2, kMode_Modify = 3, kModeCount = 4 };

struct SModeFrame {
  QWidget* widget = nullptr;
  NmLrnMode::ILrnModeFrame* frame = nullptr;
};

// The frame of mode 0 to 3; for kMode_Modify the frame is an ILrnModeModiFrame.
SModeFrame CreateModeFrame(int mode, QWidget* parent);

class TEmptyModePage : public QWidget, public NmLrnMode::ILrnModeModiFrame {
  Q_OBJECT

 public:
  TEmptyModePage(const QString& modeName, QWidget* parent);

  void SetMtrl(NmMtrlInfo::IMtrlInfo*) override {}
  void SetSetting(NmSetting::ISetting*) override {}
  int GetCurPosMs() override { return 0; }
  void Activate() override {}
  void DeActivate() override {}
  void OpenMtrl() override {}
  void CloseMtrl() override {}
  void CtrlStop() override {}
  bool KeyPress(QKeyEvent*) override { return false; }
  void SetStartPos(int) override {}
};

}  // namespace UIMain
