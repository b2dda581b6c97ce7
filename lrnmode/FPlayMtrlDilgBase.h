#pragma once
// The playing frame of the dialogue modes (intensive listening, imitation):
// a play-control machine by dialogues, a track bar with one step per
// dialogue, the learning strip, and the learning-scope, repeat and interval
// combo boxes. See IPlayMtrl.h and FPlayMtrlBase.h for the contracts.

#include <memory>

#include "lrnmode/FPlayMtrlBase.h"
#include "playback/IPlayCtrlDilg.h"

namespace NmPlay::NmThumbnail {
class WThumbnailLrnDilg;
}
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlDilg;
}

namespace NmPlayMtrl {

class FPlayMtrlDilgBase : public FPlayMtrlBase, public IPlayMtrlDilgBase {
  Q_OBJECT
 public:
  ~FPlayMtrlDilgBase() override;

  // IPlayMtrlBase
  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) override;
  void SetSetting(NmSetting::ISetting* setting) override;
  void dActivate() override;
  void dDeActivate() override;
  int dOpenMtrl() override;
  int dCloseMtrl() override;
  int fCtrlStop() override;
  bool KeyPress(QKeyEvent* event) override;
  int GetFrameState() const override { return FrameState(); }
  // IPlayMtrlDilgBase
  int GetCurDilgIndx() const override;
  int CurPlace() const override { return GetCurDilgIndx(); }
  int SeekTo(int index, bool play) override;

  NmPlayCtrl::IPlayCtrlDilg* PlayCtrl() const { return mPlayCtrl.get(); }
  NmPlay::NmThumbnail::WThumbnailLrnDilg* Thumbnail() const { return mThumbnail; }
  QComboBox* ComboCmprRltn() const { return mComboCmprRltn; }
  QComboBox* ComboCmprNumber() const { return mComboCmprNumber; }
  QComboBox* ComboRepeatTime() const { return mComboRepeatTime; }
  QComboBox* ComboInterval() const { return mComboInterval; }

 signals:
  void sigPlayDilgIndx(int a_DilgIndx);

 public slots:
  void mPlayBttn_sigBttnClick(NmPlayMtrl::EnPlayBttn aPlayBttn);
  void mPlaySound_sigPlayEnded();
  void mTrackBarPlay_valueChanged(int value);
  void mThumbnail_sigThumbnailDilgIndxClicked(int a_DilgIndx);
  void mComboCmprRltn_SelectedIndexChanged(int index);
  void mComboCmprNumber_SelectedIndexChanged(int index);
  void mComboRepeatTime_currentIndexChanged(int index);
  void mComboInterval_currentIndexChanged(int index);

 protected:
  // markKey: the history's mark type of the mode (2 or 3).
  FPlayMtrlDilgBase(int modeIndx, int markKey, QWidget* parent);

  int ProcPlayCtrl(int source, const NmPlayCtrl::SNxtOperDilg& oper);
  int ProcPlayCtrlSeek(int source, const NmPlayCtrl::SNxtOperDilg& oper);
  int ProcPrgpFinished(int source);
  int PrgpNext(int source, const char* func) override;
  int PrgpReplay(int source) override;
  int ProcMtrlFinished(int source);
  int SeekToMtrlBeginWhenMtrlFinished(bool stopped) override;
  int SeekToDilgIndx(int source, int index);
  NmSettingPlayCtrl::ISettingPlayCtrlDilg* DilgCtrl() const;

 private:
  void OnButton(EnPlayBttn bttn) override;
  void ScopeChanged();
  void WarnNoDilg(const char* text);

  std::unique_ptr<NmPlayCtrl::IPlayCtrlDilg> mPlayCtrl;
  NmPlay::NmThumbnail::WThumbnailLrnDilg* mThumbnail;
  QComboBox* mComboCmprRltn;
  QComboBox* mComboCmprNumber;
  QComboBox* mComboRepeatTime;
  QComboBox* mComboInterval;
  bool m_NoScopeWarning = false;  // combo boxes being filled: no empty-scope warning
};

}  // namespace NmPlayMtrl
