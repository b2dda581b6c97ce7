#pragma once
// A 16 x 16 cell that shows "imit_on.png" or "imit_off.png" from the data
// folder's "images/". Starts off.
// Threads: event thread only.

#include <QPixmap>
#include <QWidget>

namespace UIBase {

class FDrawIcon : public QWidget {
  Q_OBJECT
 public:
  explicit FDrawIcon(QWidget* parent = nullptr);

  void SetOn(bool on);
  bool IsOn() const { return m_On; }

 protected:
  void paintEvent(QPaintEvent* ev) override;

 private:
  QPixmap m_PicOn, m_PicOff;
  bool m_On = false;
};

}  // namespace UIBase
