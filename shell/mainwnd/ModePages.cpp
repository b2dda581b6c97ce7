#include "shell/mainwnd/ModePages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "lrnmode/TLrnModeExtn.h"
#include "lrnmode/TLrnModeImitateV3.h"
#include "lrnmode/TLrnModeListen.h"

namespace UIMain {

TEmptyModePage::TEmptyModePage(const QString& modeName, QWidget* parent) : QWidget(parent) {
  auto* label = new QLabel(tr("%1 is not available in this version yet.").arg(modeName), this);
  label->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
}

SModeFrame CreateModeFrame(int mode, QWidget* parent) {
  switch (mode) {
    case kMode_Extn: {
      auto* page = new NmLrnMode::TLrnModeExtn(parent);
      return {page, page};
    }
    case kMode_Listen: {
      auto* page = new NmLrnMode::TLrnModeListen(parent);
      return {page, page};
    }
    case kMode_Imitate: {
      auto* page = new NmLrnMode::TLrnModeImitateV3(parent);
      return {page, page};
    }
    default: {
      auto* page = new TEmptyModePage(TEmptyModePage::tr("Modification"), parent);
      return {page, page};
    }
  }
}

}  // namespace UIMain
