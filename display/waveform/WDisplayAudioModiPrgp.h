#pragma once
// The paragraph waveform editor: the drawing widget (FDrawAudioModiPrgp) with
// the time ruler and the thumbnail strip of the whole material under it and a
// vertical zoom slider beside them (starts at 75). The paragraph editor drives
// it and hears the learner's choices from its signals.
// Threads: event thread only. Ownership: the material is the caller's; the
// parts are children of the composite.

#include <QWidget>
#include <optional>

#include "display/waveform/CWaveView.h"
#include "material/facade/ActvPrgpDlmt.h"

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
}  // namespace NmMtrlInfo
namespace NmPlay::NmThumbnail {
class WThumbnailModiPrgp;
}
namespace UIBase {
class TVrkSlider;
}

namespace NmDisplayAudio {
namespace NmComm {
class FAudioTimeScale;
}
namespace NmPrgp {

class FDrawAudioModiPrgp;

class WDisplayAudioModiPrgp : public QWidget {
  Q_OBJECT
 public:
  using SActvPrgpDlmt = NmGlblDef::NmModiPrgp::SActvPrgpDlmt;
  enum EnPlayTo { kPlayTo_Start = 0, kPlayTo_Stop = 1, kPlayTo_Pos = 2 };

  explicit WDisplayAudioModiPrgp(QWidget* parent = nullptr);
  ~WDisplayAudioModiPrgp() override;

  void SetMtrl(NmMtrlInfo::IMtrlInfo* a_Mtrl);
  // Reads the material's length and opens its audio; with a start time the
  // delimiter at that time (PrgpDlmtAt) becomes active and is shown.
  void OpenMtrl(std::optional<int> a_StartMs = std::nullopt);
  void CloseMtrl();
  // The active delimiter; a kind-2 record also sets the pending new delimiter.
  void SetActvDlmt(const SActvPrgpDlmt& a_Dlmt);
  // The same, but a kind other than 2 drops the pending new delimiter.
  void SetActvDlmtOnly(const SActvPrgpDlmt& a_Dlmt);
  // A delimiter whose time changed elsewhere.
  void RefreshDlmt(const SActvPrgpDlmt& a_Dlmt);
  // The active delimiter; for kind 1 its time is read again from the material.
  SActvPrgpDlmt GetActvDlmt() const;
  // Follows playback: kPlayTo_Start, kPlayTo_Stop, or kPlayTo_Pos at a_Ms.
  void PlayTo(int a_State, int a_Ms);

  FDrawAudioModiPrgp* DrawWidget() const { return mAudioDraw; }
  NmComm::FAudioTimeScale* TimeScale() const { return mAudioTimeScale; }
  NmPlay::NmThumbnail::WThumbnailModiPrgp* Thumbnail() const { return mPrgpThumbnail; }
  UIBase::TVrkSlider* ZoomSlider() const { return mSliderTimeScale; }
  int BeginMs() const { return m_BeginMs; }
  int ScaleMs() const { return m_ScaleMs; }

 signals:
  void sigDisplayActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
  void sigDisplayPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);

 public slots:
  void mSliderTimeScale_valueChanged(int a_TimeScale);

 private slots:
  void mAudioDraw_sigBeginTimeChanged(int a_BeginMs);
  void mAudioDraw_sigScrollingStts(bool a_bInDrawing);
  void mAudioDraw_sigDrawActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
  void mAudioDraw_sigDrawPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);
  void mAudioTimeScale_sigScroll(int a_MoveMs);
  void mPrgpThumbnail_sigSelChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
  void mPrgpThumbnail_sigScrollBlck(int a_DiffMs);

 private:
  void TellWindow();

  FDrawAudioModiPrgp* mAudioDraw;
  NmComm::FAudioTimeScale* mAudioTimeScale;
  NmPlay::NmThumbnail::WThumbnailModiPrgp* mPrgpThumbnail;
  UIBase::TVrkSlider* mSliderTimeScale;
  NmMtrlInfo::IMtrlInfo* m_Mtrl = nullptr;
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  int m_LengthMs = 0;
  int m_BeginMs = 0;
  int m_ScaleMs = 20;
  bool m_bScrolling = false;
  NmComm::CRulerScrollSum m_RulerSum;
};

}  // namespace NmPrgp
}  // namespace NmDisplayAudio
