#pragma once
// The info picture's wording: its title and its three paragraphs, German, with the
// places where a word may be hyphenated marked by soft hyphens (U+00AD).

#include <QString>

#include <array>

namespace keilfeld::info_picture {

QString TitleText();
std::array<QString, 3> ParagraphTexts();

}  // namespace keilfeld::info_picture
