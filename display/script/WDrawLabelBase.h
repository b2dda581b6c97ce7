#pragma once
// The narrow columns beside the script views. Each keeps the entries of the
// last layout; the pointing-hand cursor stands over dialogue rows.
// Threads: event thread only. The material belongs to the facade.

#include <QWidget>
#include <vector>

#include "display/script/SLabelEntry.h"

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace UIDrawMtrl::UiDrawLabel {

class WDrawLabelBase : public QWidget {
  Q_OBJECT
 public:
  explicit WDrawLabelBase(QWidget* parent = nullptr);
  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) { mMtrl = mtrl; }
  virtual void SetEntries(const std::vector<SLabelEntry>& entries);
  void ClearEntries() { SetEntries({}); }
  const std::vector<SLabelEntry>& Entries() const { return mEntries; }
  // The dialogue whose row holds y strictly inside; -1 when none.
  int DilgAt(int y) const;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

  NmMtrlInfo::IMtrlInfo* mMtrl = nullptr;
  std::vector<SLabelEntry> mEntries;
};

}  // namespace UIDrawMtrl::UiDrawLabel
