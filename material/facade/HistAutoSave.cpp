/*
 * Writes the open material's history a fixed delay after a change. The facade's change hook arms a
 * single-shot timer, and Tick saves, logs any failure and shows an error box once per material
 * path until a save succeeds. The destructor removes the hook and stops the timer, so neither
 * calls back into a destroyed object.
 */
#include "material/facade/HistAutoSave.h"

#include <QTimer>

#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "material/facade/MtrlErrors.h"

namespace NmMtrlInfo {

namespace {

constexpr int kErrHistUnwritable = 0x10000012;

class CQtHistSaveTimer : public IHistSaveTimer {
 public:
  explicit CQtHistSaveTimer(CHistAutoSave* owner) {
    m_Timer.setSingleShot(true);
    // The lambda holds the owner's raw pointer; the owner must outlive this timer, which holds
    // when the owner owns it.
    QObject::connect(&m_Timer, &QTimer::timeout, [owner] { owner->Tick(); });
  }
  void Start(int ms) override { m_Timer.start(ms); }
  void Stop() override { m_Timer.stop(); }
  bool IsActive() const override { return m_Timer.isActive(); }

 private:
  QTimer m_Timer;
};

}  // namespace

CHistAutoSave::CHistAutoSave(IMtrlInfo* mtrl, std::unique_ptr<IHistSaveTimer> timer)
    : m_Mtrl(mtrl), m_Timer(timer ? std::move(timer) : std::make_unique<CQtHistSaveTimer>(this)) {
  m_Mtrl->SetHistChangedHook([this] { OnChanged(); });
}

CHistAutoSave::~CHistAutoSave() {
  m_Mtrl->SetHistChangedHook(nullptr);
  m_Timer->Stop();
}

void CHistAutoSave::OnChanged() {
  // An active timer is not restarted, so the delay counts from the first change of a burst, not
  // the last.
  if (!m_Timer->IsActive()) m_Timer->Start(kDelayMs);
}

void CHistAutoSave::Tick() {
  if (!m_Mtrl->IsOpened()) return;
  const QString path = m_Mtrl->GetMtrlPath();
  m_LastResult = m_Mtrl->SaveHist();
  if (m_LastResult == 0) {
    m_WarnedPath.clear();  // a later failure is a new one
    return;
  }
  // This answer is not a failure: nothing is logged and m_WarnedPath is kept.
  if (m_LastResult == kHistSave_FixedPending) return;  // saved with the fixed part
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Mtrl, 0, "NmMtrlInfo::CHistAutoSave::Tick",
                          "Save hist file error 0x%X!\n", static_cast<unsigned>(m_LastResult));
  // Paths are compared ignoring case. A repeated failure of the same material is logged but not
  // shown again.
  if (path.compare(m_WarnedPath, Qt::CaseInsensitive) == 0) return;
  m_WarnedPath = path;
  ShowMtrlErrorBox(kErrHistUnwritable, path);
}

}  // namespace NmMtrlInfo
