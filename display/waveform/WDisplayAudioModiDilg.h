#pragma once
// The dialogue waveform editor: the drawing widget (FDrawAudioModiDilg) with
// the time ruler and the thumbnail strip of the whole material under it and a
// vertical zoom slider beside them. The dialogue timing editor drives it and
// hears the learner's choices from its signals.
//
// Zoom: slider 20..100 (starts at 50) gives S = trunc((v^3 - 20^3) /
// (100^3 - 20^3) x 45 + 5) ms per column, L / W + 1 when the whole material
// fits. Ruler drags that arrive while a scroll is under way are added up.
// Threads: event thread only. Ownership: the material is the caller's; the
// parts are children of the composite.

#include <QWidget>
#include <optional>

#include "display/waveform/CWaveView.h"
#include "material/facade/ActvModiDilgPos.h"

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
}  // namespace NmMtrlInfo
namespace NmPlay::NmThumbnail {
class WThumbnailModiDilg;
}
namespace UIBase {
class TVrkSlider;
}

namespace NmDisplayAudio {
namespace NmComm {
class FAudioTimeScale;
}
namespace NmDilg {

class FDrawAudioModiDilg;

class WDisplayAudioModiDilg : public QWidget {
  Q_OBJECT
 public:
  using SActvModiDilgPos = NmGlblDef::NmModiDilg::SActvModiDilgPos;
  // PlayTo's states.
  enum EnPlayTo { kPlayTo_Start = 0, kPlayTo_Stop = 1, kPlayTo_Pos = 2 };

  explicit WDisplayAudioModiDilg(QWidget* parent = nullptr);
  ~WDisplayAudioModiDilg() override;

  void SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl);
  // Reads the material's length, opens its audio and shows it from the start
  // (active position: a time, no dialogue; no new selection).
  void OpenMtrl();
  void CloseMtrl();
  // Takes and shows the position (the thumbnail too).
  void SetActvPos(const SActvModiDilgPos& a_Pos);
  // Drops the new selection, takes the position when given, shows the active
  // position.
  void RefreshActvPos(std::optional<SActvModiDilgPos> a_Pos = std::nullopt);
  // Re-reads the active dialogue's begin and end (each not below 0) after they
  // changed elsewhere, and shows it.
  void RefreshActvDilgTime();
  // Follows playback: kPlayTo_Start, kPlayTo_Stop, or kPlayTo_Pos at a_Ms.
  void PlayTo(int a_State, int a_Ms);
  // The new selection's times; only while it is the active position.
  void SetNewSelTime(int a_BeginMs, int a_EndMs);
  // Kind and index always, begin and end for kinds 0 and 1; for kind 2 begin
  // and end are 0 and the result is -1, else 0.
  int GetActvPos(SActvModiDilgPos* a_Pos) const;

  // The parts and the view, for the editor frame and tests.
  FDrawAudioModiDilg* DrawWidget() const { return mAudioDraw; }
  NmComm::FAudioTimeScale* TimeScale() const { return mAudioTimeScale; }
  NmPlay::NmThumbnail::WThumbnailModiDilg* Thumbnail() const { return mThumbnailModiDilg; }
  UIBase::TVrkSlider* ZoomSlider() const { return mSliderTimeScale; }
  int BeginMs() const { return m_BeginMs; }
  int ScaleMs() const { return m_ScaleMs; }
  // The thumbnail rebuilds its dialogue tables once per event-loop turn after
  // changes; this does a pending rebuild now.
  void FlushThumbnail();

 signals:
  void sigDisplayActvPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActiveDilg);
  void sigDisplayDilgTimeChanged(NmGlblDef::NmModiDilg::EnActvModiDilgPosType a_DilgType,
                                 int a_ExistDilgIndx);

 public slots:
  void mSliderTimeScale_valueChanged(int a_TimeScale);

 private slots:
  void mAudioDraw_sigBeginTimeChanged(int a_BeginMs);
  void mAudioDraw_sigScrollingStts(bool a_bInDrawing);
  void mAudioDraw_sigDrawActvPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActiveSel);
  void mAudioDraw_sigDrawDilgTimeChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);
  void mAudioTimeScale_sigScroll(int a_MoveMs);
  void mThumbnailModiDilg_sigThumbnailClicked(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvModiDilgPos);
  void mThumbnailModiDilg_sigScrollBlck(int a_DiffMs);

 protected:
  void resizeEvent(QResizeEvent* ev) override;

 private:
  void TellWindow();
  // The scale for the slider's value at the strip's width and the length.
  int ZoomScale() const;
  void RedrawThumbnailLater();

  FDrawAudioModiDilg* mAudioDraw;
  NmComm::FAudioTimeScale* mAudioTimeScale;
  NmPlay::NmThumbnail::WThumbnailModiDilg* mThumbnailModiDilg;
  UIBase::TVrkSlider* mSliderTimeScale;
  NmMtrlInfo::IMtrlInfo* m_Mtrl = nullptr;
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  int m_LengthMs = 0;
  int m_BeginMs = 0;
  int m_ScaleMs = 20;
  bool m_bScrolling = false;
  bool m_bThumbPending = false;
  NmComm::CRulerScrollSum m_RulerSum;
};

}  // namespace NmDilg
}  // namespace NmDisplayAudio
