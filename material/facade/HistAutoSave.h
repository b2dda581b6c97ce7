#pragma once
// Keeps the learner's history safe while a material is open: every change of
// marks, positions or study times starts a short delay, after which the
// history file alone is written (atomically, by the history itself). Changes
// made during the delay ride along, so a burst of key presses is one write.
// The fixed file is never written here (the modification mode's reload and
// cancel keep their meaning), and nothing is written while the fixed part
// has unsaved dialogue or paragraph changes. A history that cannot be written
// is reported once per material; its changes stay in memory and the next
// successful save, by a later change or at close, writes them.
// Threads: event thread only. Ownership: the facade is the caller's and must
// outlive this object; the timer is owned.

#include <QString>
#include <memory>

namespace NmMtrlInfo {

class IMtrlInfo;

// A single-shot timer: Start(ms) arms it, its owner calls CHistAutoSave::Tick
// when it fires.
class IHistSaveTimer {
 public:
  virtual ~IHistSaveTimer() = default;
  virtual void Start(int ms) = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
};

class CHistAutoSave {
 public:
  // The delay between a change and its write.
  static constexpr int kDelayMs = 1000;

  // Listens to mtrl's history changes; timer null: a timer of the event loop.
  explicit CHistAutoSave(IMtrlInfo* mtrl, std::unique_ptr<IHistSaveTimer> timer = nullptr);
  ~CHistAutoSave();
  CHistAutoSave(const CHistAutoSave&) = delete;
  CHistAutoSave& operator=(const CHistAutoSave&) = delete;

  // The timer fired: writes the history (IMtrlInfo::SaveHist).
  void Tick();
  // A failure to write the material at path was reported elsewhere (the
  // question on closing it): no further report of its history until a write
  // of it succeeds.
  void NoteReported(const QString& path) { m_WarnedPath = path; }
  // The last write's answer (0 before any).
  int LastResult() const { return m_LastResult; }

 private:
  void OnChanged();

  IMtrlInfo* m_Mtrl;
  std::unique_ptr<IHistSaveTimer> m_Timer;
  int m_LastResult = 0;
  QString m_WarnedPath;  // the material whose failure was reported
};

}  // namespace NmMtrlInfo
