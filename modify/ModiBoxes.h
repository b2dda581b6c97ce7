#pragma once
// The questions of the modification pages, behind a seam so that tests can
// answer them.
// Threads: event thread only. The installed boxes are not owned.

class QWidget;

namespace NmLrnMode {

class IModiBoxes {
 public:
  virtual ~IModiBoxes() = default;
  // "Material is changed, Saved to hard disk?" with Save (default) and
  // Cancel; true for Save.
  virtual bool AskSaveChanged(QWidget* parent) = 0;
  // "Material is changed. Are you sure to load from hard disk?" with Yes and
  // No (default); true for Yes.
  virtual bool AskReload(QWidget* parent) = 0;
};

// Installs boxes; null restores the message boxes.
void SetModiBoxes(IModiBoxes* boxes);
IModiBoxes& ModiBoxes();

}  // namespace NmLrnMode
