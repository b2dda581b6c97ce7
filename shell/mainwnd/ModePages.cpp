/*
 * Maps a mode id to a new page whose one object serves as both the hosted widget and the
 * learning-mode frame, so every case returns the same pointer twice, parented to the given widget.
 */
#include "shell/mainwnd/ModePages.h"

#include "lrnmode/TLrnModeExtn.h"
#include "lrnmode/TLrnModeImitateV3.h"
#include "lrnmode/TLrnModeListen.h"
#include "modify/TModeModiContainer.h"

namespace UIMain {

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
    // Catches kMode_Modify and also any id outside 0 to 2, including negative ones, so an unknown
    // id still yields the modify container.
    default: {
      auto* page = new NmLrnMode::TModeModiContainer(parent);
      return {page, page};
    }
  }
}

}  // namespace UIMain
