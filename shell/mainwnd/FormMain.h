#pragma once
// The program's top-level window, titled "VantreloPro". Created by start-up
// without a parent and shown maximized; deleted after the event loop ends.
// Threads: event thread only.

#include <QMainWindow>

namespace UIMain {

class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;
};

}  // namespace UIMain
