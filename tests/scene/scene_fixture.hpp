#pragma once
// Drawing hosts for the scene tests: one on a bare paint box inside a larger image (so that
// pixels outside the paint box exist and can be watched), one on the scene panel; and a
// fixture with a simulation of its own in the program's all-zero start state. Whole runs use THeadlessSceneRun.

#include "scene/canvas.hpp"
#include "scene/draw_wave_front.hpp"
#include "scene/headless_scene_run.hpp"
#include "scene/image_canvas.hpp"
#include "scene/scene_surface.hpp"
#include "simulation/fpu_errors.hpp"
#include "simulation/run_loop.hpp"
#include "simulation/wave_fronts.hpp"
#include "tests/support/fresh_simulation_test.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <set>
#include <utility>

namespace keilfeld::testing {

using TPixel = std::pair<int, int>;  // column, row
using TPixelSet = std::set<TPixel>;

inline TColor ColorAt(const QImage& image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The pixels of area (image coordinates) in the colour, as area-relative positions.
inline TPixelSet PixelsOf(const QImage& image, QRect area, TColor color)
{
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    const QRgb rgb = ToRgb32(color);
    TPixelSet pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (line[x] == rgb)
                pixels.emplace(x - area.left(), y - area.top());
    }
    return pixels;
}

// Side boxes as the window provides them.
struct TSideBoxes : TDrawHost {
    bool Left = true;
    bool Right = true;

    bool LeftSideChecked() override { return Left; }
    bool RightSideChecked() override { return Right; }
};

// A 600 x 703 paint box at (Margin, Margin) of a larger image, everything black at first.
struct TPaintBoxHost : TSideBoxes {
    static constexpr int Margin = 50;
    static constexpr QRect Box{Margin, Margin, 600, 703};

    QImage Image{Box.width() + 2 * Margin, Box.height() + 2 * Margin, QImage::Format_RGB32};
    TImageCanvas Canvas{Image, Box};

    TPaintBoxHost() { Image.fill(ToRgb32(clBlack)); }
    TCanvas& PaintBoxCanvas() override { return Canvas; }

    TColor At(int x, int y) const { return ColorAt(Image, Margin + x, Margin + y); }
    TPixelSet Silver() const { return PixelsOf(Image, Box, clSilver); }
};

// The scene panel with its fixed elements.
struct TSceneHost : TSideBoxes {
    TSceneSurface Surface;
    TCanvas& PaintBoxCanvas() override { return Surface.Canvas(); }
};

// Model positions of the four points: 0 right inner, 1 right outer, 2 left inner, 3 left outer.
using TPlacement = std::array<std::pair<Extended, Extended>, 4>;

inline void Place(TWaveFront& front, const TPlacement& points)
{
    for (int p = 0; p < 4; ++p) {
        front[p].X = points[static_cast<std::size_t>(p)].first;
        front[p].Y = points[static_cast<std::size_t>(p)].second;
    }
}

// A level wave front at height y: inner points at x = +-inner, outer points at x = +-outer.
inline TPlacement Level(Extended y, Extended inner = 5, Extended outer = 20)
{
    return {{{inner, y}, {outer, y}, {-inner, y}, {-outer, y}}};
}

using SceneTest = FreshSimulationTest;

}  // namespace keilfeld::testing
