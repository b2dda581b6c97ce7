#include "shell/mainwnd/ModePages.h"

#include <QLabel>
#include <QVBoxLayout>

namespace UIMain {

TEmptyModePage::TEmptyModePage(const QString& modeName, QWidget* parent) : QWidget(parent) {
  auto* label = new QLabel(tr("%1 is not available in this version yet.").arg(modeName), this);
  label->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
}

SModeFrame CreateModeFrame(int mode, QWidget* parent) {
  static const char* const kNames[kModeCount] = {
      QT_TRANSLATE_NOOP("UIMain::TEmptyModePage", "Extensive listening"),
      QT_TRANSLATE_NOOP("UIMain::TEmptyModePage", "Intensive listening"),
      QT_TRANSLATE_NOOP("UIMain::TEmptyModePage", "Imitation"),
      QT_TRANSLATE_NOOP("UIMain::TEmptyModePage", "Modification"),
  };
  auto* page = new TEmptyModePage(TEmptyModePage::tr(kNames[mode]), parent);
  return {page, page};
}

}  // namespace UIMain
