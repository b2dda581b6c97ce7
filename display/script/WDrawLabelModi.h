#pragma once
// The side columns of the modification panels: the dialogue index column
// (each row's number, counted from 0, and the active position) and the
// paragraph column (a click chooses an existing delimiter or a place for a new
// one; the active delimiter is marked).
// Threads: event thread only. The material belongs to the facade.

#include "display/script/CPosMarker.h"
#include "display/script/CPrgpColumn.h"
#include "display/script/WDrawLabelLrnPos.h"

namespace UIDrawMtrl::UiDrawLabel {

class WDrawLabelDilgIndx : public WDrawLabelPosBase {
  Q_OBJECT
 public:
  explicit WDrawLabelDilgIndx(QWidget* parent = nullptr);
  void SetEntries(const std::vector<SLabelEntry>& entries) override;
  // type: a play-position type (2 in dialogue indx, 4 none); ms: its time.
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

class WDrawLabelModiPrgp : public WDrawLabelBase {
  Q_OBJECT
 public:
  explicit WDrawLabelModiPrgp(QWidget* parent = nullptr);
  void SetEntries(const std::vector<SLabelEntry>& entries) override;
  void SetPos(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt& pos);
  const NmGlblDef::NmModiPrgp::SActvPrgpDlmt& Pos() const { return mPos; }
  const SPosMarker& Marker() const { return mMarker; }
  // The delimiter a click at height y chooses; false where there is none.
  bool PrgpPosAt(int y, NmGlblDef::NmModiPrgp::SActvPrgpDlmt* pos) const;

 signals:
  void sigActvPosChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  SPrgpColumnTimes Times() const;
  void Recompute();

  NmGlblDef::NmModiPrgp::SActvPrgpDlmt mPos;
  SPosMarker mMarker;
};

}  // namespace UIDrawMtrl::UiDrawLabel
