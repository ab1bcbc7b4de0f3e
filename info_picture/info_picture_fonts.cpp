/*
 * Builds the picture's three fonts from one face, differing only in size and weight.
 */
#include "info_picture/info_picture_layout.hpp"

namespace keilfeld::info_picture {

namespace {

QFont PictureFont(int pixelSize, bool bold)
{
    QFont font(QString::fromLatin1(FontFamily));
    font.setStyleHint(QFont::SansSerif);
    // Pixel sizes keep the text independent of the screen's DPI; the painter's scale enlarges it.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setKerning(true);
    return font;
}

}  // namespace

QFont TitleFont() { return PictureFont(20, true); }
QFont TextFont() { return PictureFont(15, false); }
QFont LabelFont() { return PictureFont(11, false); }

}  // namespace keilfeld::info_picture
