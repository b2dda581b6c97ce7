/*
 * Builds learning strips on a beige background with a plain delimiter part, leaving the dialogue
 * part to the subclass.
 */
#include "display/thumbnail/WThumbnailLrnBase.h"

namespace NmPlay::NmThumbnail {

WThumbnailLrnBase::WThumbnailLrnBase(QWidget* parent, std::unique_ptr<CThumbDrawDilgBase> dilg)
    : WThumbnailFrame(parent, QColor(236, 233, 216), std::move(dilg),
                      std::make_unique<CThumbDrawPrgpDlmt>()) {}

}  // namespace NmPlay::NmThumbnail
