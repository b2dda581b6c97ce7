#pragma once
// The playing frame of extensive listening: a play-control machine by
// milliseconds and paragraphs, a track bar with one step per second and the
// time strip. See IPlayMtrl.h and FPlayMtrlBase.h for the contracts.

#include <memory>

#include "lrnmode/FPlayMtrlBase.h"
#include "playback/IPlayCtrlTime.h"

namespace NmPlay::NmThumbnail {
class WThumbnailLrnTime;
}

namespace NmPlayMtrl {

class FPlayMtrlTimeBase : public FPlayMtrlBase, public IPlayMtrlTimeBase {
  Q_OBJECT
 public:
  ~FPlayMtrlTimeBase() override;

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
  // IPlayMtrlTimeBase
  int GetCurPosMs() const override;
  int CurPlace() const override { return GetCurPosMs(); }
  int SeekToMs(int ms, bool play) override;

  NmPlayCtrl::IPlayCtrlTime* PlayCtrl() const { return mPlayCtrl.get(); }
  NmPlay::NmThumbnail::WThumbnailLrnTime* Thumbnail() const { return mThumbnail; }

 signals:
  void sigPlayPosMs(int a_PosMs);

 public slots:
  void mPlayBttn_sigBttnClick(NmPlayMtrl::EnPlayBttn aPlayBttn);
  void mPlayBttn_sigPlayCtrlChanged();
  void mPlaySound_sigPlayEnded();
  void mTrackBarPlay_valueChanged(int value);
  void mThumbnail_sigThumbnailPosMsClicked(int a_PosMs);

 protected:
  FPlayMtrlTimeBase(int modeIndx, QWidget* parent);

  // Without a decision the machine's current one is taken.
  int ProcPlayCtrl(int source);
  int ProcPlayCtrl(int source, const NmPlayCtrl::SNxtOperTime& oper);
  int ProcPlayCtrlSeek(int source, const NmPlayCtrl::SNxtOperTime& oper);
  int ProcPrgpFinished(int source);
  int PrgpNext(int source, const char* func) override;
  int PrgpReplay(int source) override;
  int ProcMtrlFinished(int source);
  int SeekToMtrlBeginWhenMtrlFinished(bool stopped) override;
  int SeekToPosMs(int source, int ms);
  // Shows a position reported while playing.
  void ShowPlayPos(int ms);

  std::unique_ptr<NmPlayCtrl::IPlayCtrlTime> mPlayCtrl;

 private:
  void OnButton(EnPlayBttn bttn) override;

  NmPlay::NmThumbnail::WThumbnailLrnTime* mThumbnail;
};

}  // namespace NmPlayMtrl
