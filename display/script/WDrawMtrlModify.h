#pragma once
// The script panel of the dialogue page: the modification scene with the index
// column and, below, the tool frame for the scene modes (select dialogue,
// modify text, connect; hotkeys 41 to 43) and the connection tools (automatic
// refresh, refresh, delete the selected connection). It reports clicks, text
// changes and connection changes to the page and marks the active position.

#include <QPointer>

#include "display/script/WDrawMtrlModiBase.h"
#include "material/facade/ActvModiDilgPos.h"

class QButtonGroup;
class QFrame;
class QToolButton;

namespace UIDrawMtrl {

namespace UiDrawLabel {
class WDrawLabelDilgIndx;
}

class WDrawMtrlModify : public WDrawMtrlModiBase {
  Q_OBJECT
 public:
  explicit WDrawMtrlModify(QWidget* parent = nullptr);

  void OnMtrlOpened() override;
  void OnMtrlClosed() override;
  bool ProcKeyPress(QKeyEvent* event) override;
  void ReloadView() override;
  // Keeps the page's active position in sight and marks it in the index column.
  void ShowActvPos(const NmGlblDef::NmModiDilg::SActvModiDilgPos& pos);
  // The times of dialogues from..to changed in the play frame.
  void RefreshDilgTimes(int from, int to);

  const NmGlblDef::NmModiDilg::SActvModiDilgPos& ActvPos() const { return mActvPos; }
  UiDrawLabel::WDrawLabelDilgIndx* IndexColumn() const { return mIndexColumn; }
  QFrame* ToolFrame() const { return mToolFrame; }
  QFrame* ConnectFrame() const { return mConnectFrame; }
  QToolButton* BttnSeleDilg() const { return mBttnSeleDilg; }
  QToolButton* BttnModifyTxt() const { return mBttnModifyTxt; }
  QToolButton* BttnConnect() const { return mBttnConnect; }
  QToolButton* BttnAutoRefresh() const { return mBttnAutoRefresh; }
  QToolButton* BttnRefresh() const { return mBttnRefresh; }
  QToolButton* BttnDelConnect() const { return mBttnDelConnect; }

 signals:
  void sigDilgCountChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);
  void sigDilgTxtChanged(int aDilgIndx);
  void sigDilgItemClicked(int aSeekDilgIndx);

 public slots:
  void mBttnGroupSceneMode_buttonClicked(int id);
  void mDrawScene_ConnectionChanged(int aNewDrawDilgCount);
  void mDrawScene_SelectedConnectChange(bool aSelValid);
  void mBttnDelConnect_Clicked();
  void mBttnRefresh_Clicked();

 protected:
  int ActiveDilg() const override { return mActvPos.dilgIndx; }

 private:
  QToolButton* MakeButton(QWidget* parent, const char* text, const char* image, const char* tip, int hotkey);
  void SetSceneMode(int mode);

  UiDrawLabel::WDrawLabelDilgIndx* mIndexColumn;
  QFrame* mToolFrame;
  QFrame* mConnectFrame;
  QButtonGroup* mBttnGroupSceneMode;
  QToolButton* mBttnSeleDilg;
  QToolButton* mBttnModifyTxt;
  QToolButton* mBttnConnect;
  QToolButton* mBttnAutoRefresh;
  QToolButton* mBttnRefresh;
  QToolButton* mBttnDelConnect;
  NmGlblDef::NmModiDilg::SActvModiDilgPos mActvPos;
};

}  // namespace UIDrawMtrl
