/*
 * Supplies the save and reload questions of the modification pages as modal message boxes, with a
 * replaceable implementation. ModiBoxes returns the installed IModiBoxes when one is set and the
 * built-in message boxes otherwise.
 */
#include "modify/ModiBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace NmLrnMode {

namespace {

// Every string uses the TLrnModeModify context, so the marks and the runtime lookup agree.
QString Tr(const char* text) { return QCoreApplication::translate("TLrnModeModify", text); }

class CMessageBoxes : public IModiBoxes {
 public:
  bool AskSaveChanged(QWidget* parent) override {
    return QMessageBox::question(
               parent, Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "Question")),
               Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "Material is changed, Saved to hard disk?")),
               QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save) == QMessageBox::Save;
  }
  bool AskReload(QWidget* parent) override {
    return QMessageBox::question(
               parent, Tr(QT_TRANSLATE_NOOP("TLrnModeModify", "Question")),
               Tr(QT_TRANSLATE_NOOP("TLrnModeModify",
                                    "Material is changed. Are you sure to load from hard disk?")),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  }
};

// The fallback lives for the whole program, so the reference returned by ModiBoxes stays valid.
CMessageBoxes g_MessageBoxes;
IModiBoxes* g_Boxes = nullptr;

}  // namespace

void SetModiBoxes(IModiBoxes* boxes) { g_Boxes = boxes; }

// A null g_Boxes selects the message boxes; it is null at start and again after
// SetModiBoxes(nullptr).
IModiBoxes& ModiBoxes() { return g_Boxes ? *g_Boxes : g_MessageBoxes; }

}  // namespace NmLrnMode
