#pragma once
// Common part of the learning modes: the "Target" and "Native" check boxes
// over the mode's script view, the playing frame under them, the material and
// settings handed down to both, and the activation, closing and key steps.
// The widgets are built on the first activation (BuildWidgets, which hands
// the view and the frame over through SetViews). DeActivate closes the
// material in the frame and deactivates the frame, which releases its
// player's sound objects (devices, decoder) until the next Activate.
// Threads: event thread only. Ownership: the mode owns its widgets; the
// material and the settings are the main window's.

#include <QWidget>

#include "lrnmode/FPlayMtrlBase.h"
#include "lrnmode/ILrnModeFrame.h"

class QCheckBox;
class QHBoxLayout;

namespace NmSetting {
class ISettingDrawDilg;
}
namespace UIDrawMtrl {
class WDrawMtrlLrnBase;
}

namespace NmLrnMode {

class TLrnModeBase : public QWidget, public ILrnModeFrame {
  Q_OBJECT
 public:
  ~TLrnModeBase() override;

  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override;
  void SetSetting(NmSetting::ISetting* setting) override;
  void Activate() override;
  void DeActivate() override;
  void CloseMtrl() override;
  void CtrlStop() override;
  bool KeyPress(QKeyEvent* event) override;

  // Where the player takes its file player from (tests); before the first activation.
  void SetFilePlayerFactory(NmPlayMtrl::FPlayMtrlBase::FilePlayerFactory factory);

  // Null until the first activation.
  QCheckBox* CheckShowOrig() const { return mCheckShowOrig; }
  QCheckBox* CheckShowTran() const { return mCheckShowTran; }

 public slots:
  void mCheckShowOrig_clicked();
  void mCheckShowTran_clicked();

 protected:
  explicit TLrnModeBase(QWidget* parent);

  // Creates the mode's view, frame and buttons and calls SetViews.
  virtual void BuildWidgets() = 0;
  // The script view's section of the settings.
  virtual NmSetting::ISettingDrawDilg* DrawSettingOf(NmSetting::ISetting* setting) const = 0;
  // The mode's keys after the frame's; true when taken.
  virtual bool ModeKeyPress(QKeyEvent* event) {
    (void)event;
    return false;
  }
  // After the frame closed the material (the mode's buttons).
  virtual void OnMtrlClosed() {}

  // Builds the check boxes and lays out the top row, the view and the frame
  // (frame and play are the same object); returns the top row for the mode's
  // own buttons after its stretch.
  QHBoxLayout* SetViews(UIDrawMtrl::WDrawMtrlLrnBase* draw, NmPlayMtrl::FPlayMtrlBase* frame,
                        NmPlayMtrl::IPlayMtrlBase* play);
  bool MtrlOpen() const;

  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  NmSetting::ISetting* mSetting = nullptr;
  NmSetting::ISettingDrawDilg* mDrawSetting = nullptr;

 private:
  NmPlayMtrl::FPlayMtrlBase::FilePlayerFactory m_Factory;
  UIDrawMtrl::WDrawMtrlLrnBase* mDraw = nullptr;
  NmPlayMtrl::FPlayMtrlBase* mFrame = nullptr;
  NmPlayMtrl::IPlayMtrlBase* mPlay = nullptr;
  QCheckBox* mCheckShowOrig = nullptr;
  QCheckBox* mCheckShowTran = nullptr;
};

}  // namespace NmLrnMode
