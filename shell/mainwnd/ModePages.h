#pragma once
// The four learning modes hosted by the main window, made by CreateModeFrame.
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

}  // namespace UIMain
