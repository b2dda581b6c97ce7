#pragma once
// The position column: light rows for the dialogues, marks for the separators
// and a marker where playback stands (a row, or the gap between two entries).
// A click on a row emits sigLabelDilgClicked.

#include "display/script/CPosMarker.h"
#include "display/script/WDrawLabelBase.h"

namespace UIDrawMtrl::UiDrawLabel {

// The times of the open material's dialogues and paragraphs for the markers.
SPosMarkerTimes MarkerTimes(NmMtrlInfo::IMtrlInfo* mtrl);

class WDrawLabelPosBase : public WDrawLabelBase {
  Q_OBJECT
 public:
  using WDrawLabelBase::WDrawLabelBase;

 signals:
  void sigLabelDilgClicked(int a_DilgIndx);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class WDrawLabelLrnPos : public WDrawLabelPosBase {
  Q_OBJECT
 public:
  explicit WDrawLabelLrnPos(QWidget* parent = nullptr);
  void SetEntries(const std::vector<SLabelEntry>& entries) override;
  // type: a play-position type (2 in a dialogue, 4 none); ms: its time.
  void SetPos(int type, int indx, int ms);
  const SPosMarker& Marker() const { return mMarker; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Recompute();

  int mType = 4;
  int mIndx = -1;
  int mMs = -1;
  SPosMarker mMarker;
};

}  // namespace UIDrawMtrl::UiDrawLabel
