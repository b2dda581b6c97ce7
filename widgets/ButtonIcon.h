#pragma once
// Icons of the program's buttons: the picture as drawn for the enabled button
// and a grey, faded copy of it for the disabled one, so that the two read apart
// at a glance whatever style draws the button (a style's own disabled look
// barely changes a picture that is already grey or pale).
// Threads: event thread only (pixmaps).

#include <QIcon>
#include <QImage>
#include <QString>

namespace UIBase {

// The icon of the picture file; a null icon when the file is missing or
// unreadable.
QIcon ButtonIcon(const QString& file);

// The disabled look of a picture: every pixel grey by its luminance, pulled
// towards a middle grey (half the contrast) and at 40% of its opacity.
QImage FadedImage(const QImage& image);

}  // namespace UIBase
