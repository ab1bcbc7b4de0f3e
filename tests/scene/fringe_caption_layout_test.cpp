// The fringes' caption at every voltage the bar sets (0 to 8.0 in steps of 0.1): clear of the
// curve's drawn pixels and of the scene's labels, in the dark and the light view, at the scales
// the window and the page show the scene at, for the desktop's font and a wider one.

#include "scene/fringe_drawing.hpp"
#include "scene/fringe_layout.hpp"
#include "scene/headless_scene_run.hpp"
#include "scene/scene_layout.hpp"
#include "scene/session_texts.hpp"
#include "simulation/fpu_errors.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace keilfeld::testing {
namespace {

struct TFringesAt {
    int Voltage = 0;
    TFringeProfile Profile;
    QString Caption;
};

// One unpaced run far enough for the fringes to have formed (they stand from about 100,000
// steps on at this speed).
TFringesAt FringesAt(int voltage)
{
    THeadlessSceneRun run(THeadlessSceneRun::TBackground::BarePaintBox);  // no fonts needed
    TSceneSession& session = run.Session;
    session.SetVoltage(voltage);
    session.SetSpeed(40);
    session.StopAfter = 110000;
    session.StartOrRestart(TRunOptions{.Pacing = false});
    session.SetFringesShown(true);
    return {voltage, session.Fringes(), QString::fromStdString(FringeCaptionOf(session, U','))};
}

// Every voltage, on two threads.
std::vector<TFringesAt> FringesAtEveryVoltage()
{
    constexpr int Voltages = 81;
    std::vector<TFringesAt> rows(Voltages);
    const auto runEvery = [&rows](int first) {
        InitFloatingPointEnvironment();
        for (int k = first; k < Voltages; k += 2)
            rows[std::size_t(k)] = FringesAt(k * 100);
    };
    std::thread other(runEvery, 1);
    runEvery(0);
    other.join();
    return rows;
}

// The strip the fringes paint, at scale, painted by paint with the painter in layout pixels.
template <class TPaint>
QImage Strip(double scale, TPaint paint)
{
    const QRect area = FringeOverlayArea;
    QImage image(static_cast<int>(std::ceil(area.width() * scale)), static_cast<int>(std::ceil(area.height() * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    paint(painter);
    return image;
}

// Pixels of the strip image inside the layout rectangle area that are not black.
int LitPixelsIn(const QImage& strip, QRect area, double scale)
{
    area.translate(-FringeOverlayArea.topLeft());
    int lit = 0;
    const int left = static_cast<int>(std::floor(area.left() * scale)),
              top = static_cast<int>(std::floor(area.top() * scale));
    const int right = static_cast<int>(std::ceil((area.right() + 1) * scale)),
              bottom = static_cast<int>(std::ceil((area.bottom() + 1) * scale));
    for (int y = std::max(top, 0); y < std::min(bottom, strip.height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, strip.width()); ++x)
            lit += strip.pixel(x, y) != qRgb(0, 0, 0);
    return lit;
}

TEST(FringeCaptionLayoutTest, TheCaptionKeepsClearOfTheCurveAndTheLabelsAtEveryVoltage)
{
    std::vector<QRect> labels;
    for (const TSceneElement& element : SceneElements())
        if (const auto* label = std::get_if<TLabelSpec>(&element))
            labels.push_back(LabelBounds(*label));

    int moved = 0;
    for (const TFringesAt& row : FringesAtEveryVoltage()) {
        SCOPED_TRACE(row.Voltage);
        const QRect desktop = FringeCaptionBounds(row.Profile, row.Caption);
        // The page's face may be wider than the desktop's.
        for (const int width : {desktop.width(), desktop.width() * 6 / 5}) {
            const QRect box = ToQRect(FringeCaptionBox(row.Profile, width, desktop.height()));
            ASSERT_EQ(box.size(), QSize(width, desktop.height()));
            EXPECT_TRUE(ToQRect(FringeCaptionRegion).contains(box)) << row.Caption.toStdString();
            moved += box.topLeft() != QPoint(FringeCaptionLeft, FringeCaptionTop);
            for (const QRect& label : labels)
                EXPECT_FALSE(box.intersects(label)) << row.Caption.toStdString();
            for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
                // No pixel of the curve under the caption or within a pixel of it.
                const QImage curve =
                    Strip(scale, [&](QPainter& painter) { PaintFringeCurve(painter, row.Profile, Qt::white); });
                EXPECT_EQ(LitPixelsIn(curve, box.adjusted(-1, -1, 1, 1), scale), 0)
                    << row.Caption.toStdString() << " at " << scale;
            }
        }
    }
    // The table reaches voltages where the usual place is taken.
    EXPECT_GT(moved, 0);
}

TEST(FringeCaptionLayoutTest, BothViewsPaintTheCaptionWhereTheCoreSaysInColoursApartFromTheCurve)
{
    // "Beobachtungsschirm" as the core knows it without fonts.
    EXPECT_EQ(LabelBounds(SceneLayout().Label9), ToQRect(ScreenLabelRect));
    InitFloatingPointEnvironment();
    const TFringesAt row = FringesAt(8000);  // the most fringes
    const QRect box = FringeCaptionBounds(row.Profile, row.Caption);
    for (const bool light : {false, true}) {
        const TFringePalette palette = FringePalette(light);
        const QImage strip =
            Strip(1.0, [&](QPainter& painter) { PaintFringes(painter, row.Profile, row.Caption, light); });
        const QRect inStrip = box.translated(-FringeOverlayArea.topLeft());
        int text = 0, ground = 0;
        for (int y = inStrip.top(); y <= inStrip.bottom(); ++y)
            for (int x = inStrip.left(); x <= inStrip.right(); ++x) {
                const QRgb pixel = strip.pixel(x, y);
                EXPECT_NE(pixel, ToRgb32(palette.Curve));
                text += pixel == ToRgb32(palette.CaptionText);
                ground += pixel == ToRgb32(palette.CaptionBackground);
            }
        EXPECT_GT(text, 50) << light;
        EXPECT_GT(ground, text) << light;
    }
}

}  // namespace
}  // namespace keilfeld::testing
