#pragma once
// Where everything on the info picture goes and how it looks: rows and columns in
// picture pixels (inclusive), colours, fonts. The drawing code reads only these.

#include <QFont>
#include <QRgb>

#include <array>

namespace keilfeld::info_picture {

// An inclusive rectangle of pixels.
struct TPixelBox {
    int Left;
    int Top;
    int Right;
    int Bottom;
};

inline constexpr QRgb GroundColor = qRgb(191, 191, 191);
inline constexpr QRgb TextColor = qRgb(0, 0, 0);

// The title's ink fills these rows, centred on the picture's width.
inline constexpr int TitleTop = 20;
inline constexpr int TitleBottom = 38;

// Text: every line's ink starts at its top row; lines follow at a fixed pitch.
inline constexpr int LinePitch = 23;
inline constexpr int TextLeft = 23;
inline constexpr int ColumnRight = 303;     // the narrow column left of the diagrams
inline constexpr int FullWidthRight = 774;  // below the diagrams

// A paragraph runs some lines in the narrow column, then the rest across the full width.
struct TParagraphFrame {
    int FirstTop;
    int ColumnLines;
    int FullWidthLines;
};

inline constexpr std::array<TParagraphFrame, 3> ParagraphFrames{{
    {96, 13, 0},
    {407, 2, 2},  // its third line is the first that lies wholly below the diagrams
    {509, 0, 4},
}};

// The two diagrams, frame included.
inline constexpr TPixelBox OpticalBox{319, 98, 539, 432};
inline constexpr TPixelBox ElectronBox{550, 98, 770, 432};

// The deflector (glass wedge, plates and wire) lies at these rows in both diagrams.
inline constexpr int DeflectorTop = 215;
inline constexpr int DeflectorBottom = 251;

inline constexpr QRgb OpticalGround = qRgb(0, 0, 0);
inline constexpr QRgb OpticalFrame = qRgb(255, 255, 255);
inline constexpr QRgb OpticalLabel = qRgb(255, 255, 255);
inline constexpr QRgb LightRay = qRgb(255, 255, 0);
inline constexpr QRgb GlassWedge = qRgb(150, 205, 255);
inline constexpr QRgb OpticalOverlap = qRgb(91, 91, 0);

inline constexpr QRgb ElectronGround = qRgb(247, 247, 247);
inline constexpr QRgb ElectronFrame = qRgb(0, 0, 0);
inline constexpr QRgb ElectronLabel = qRgb(0, 0, 0);
inline constexpr QRgb ElectronRay = qRgb(32, 32, 32);
inline constexpr QRgb PlateColor = qRgb(0, 0, 128);
inline constexpr QRgb WireColor = qRgb(255, 0, 0);
inline constexpr QRgb SignColor = qRgb(255, 255, 255);
inline constexpr QRgb ElectronOverlap = qRgb(227, 227, 227);

// One face for everything, named explicitly so the metrics (and with them the line
// breaks) do not hang on what the font configuration picks as a default.
inline constexpr const char* FontFamily = "Liberation Sans";

QFont TitleFont();
QFont TextFont();
QFont LabelFont();

}  // namespace keilfeld::info_picture
