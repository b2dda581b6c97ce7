#pragma once
// Base of the learning strips (under the playing frames): the thumbnail parts
// on a beige background.
// Threads: event thread only.

#include "display/thumbnail/WThumbnailFrame.h"

namespace NmPlay::NmThumbnail {

class WThumbnailLrnBase : public WThumbnailFrame {
  Q_OBJECT
 protected:
  WThumbnailLrnBase(QWidget* parent, std::unique_ptr<CThumbDrawDilgBase> dilg);
};

}  // namespace NmPlay::NmThumbnail
