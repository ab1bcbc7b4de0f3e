// "Helle Darstellung": the shown picture is the dark one with its lightness turned over, made
// as the changed areas are taken, at 1x and at the display copy's scales; the model, which the
// exactness tests compare, stays as it is.

#include "scene/light_view.hpp"
#include "tests/scene/scene_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace keilfeld::testing {
namespace {

constexpr TColor Plate = RGBColor(58, 105, 133);

// The contrast ratio of two colours as the accessibility guidelines define it.
double Contrast(TColor a, TColor b)
{
    const auto luminance = [](TColor c) {
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(RedOf(c)) + 0.7152 * linear(GreenOf(c)) + 0.0722 * linear(BlueOf(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(LightViewTest, TurnsLightnessOverAndKeepsTheHues)
{
    const std::tuple<TColor, TColor, const char*> table[] = {
        {clBlack, clWhite, "the ground"},
        {clWhite, clBlack, "wave fronts, the screen bar, the captions"},
        {clSilver, RGBColor(63, 63, 63), "the traces"},
        {clRed, clRed, "the wire"},
        {RGBColor(255, 215, 0), RGBColor(255, 215, 0), "a full colour"},
    };
    for (const auto& [dark, light, what] : table)
        EXPECT_EQ(LightColorOf(dark), light) << what;
    // The plates stay blue (not the brown a negative gives) and stand out from white paper and
    // from their white signs.
    const TColor plate = LightColorOf(Plate);
    EXPECT_LT(RedOf(plate), GreenOf(plate));
    EXPECT_LT(GreenOf(plate), BlueOf(plate));
    EXPECT_GE(Contrast(plate, clWhite), 3.0);

    // A colour smoothed into the black ground becomes that colour's light one smoothed into
    // white, to the rounding of the smoothing itself.
    for (const TColor color : {clWhite, clSilver, clRed, Plate, RGBColor(255, 215, 0)})
        for (int share = 0; share <= 255; share += 15) {
            const auto part = [share](int channel, int ground) {
                return (channel * share + ground * (255 - share) + 127) / 255;
            };
            const TColor smoothed = RGBColor(part(RedOf(color), 0), part(GreenOf(color), 0), part(BlueOf(color), 0));
            const TColor light = LightColorOf(color);
            const TColor expected =
                RGBColor(part(RedOf(light), 255), part(GreenOf(light), 255), part(BlueOf(light), 255));
            const TColor got = LightColorOf(smoothed);
            EXPECT_LE(std::abs(RedOf(got) - RedOf(expected)) + std::abs(GreenOf(got) - GreenOf(expected)) +
                          std::abs(BlueOf(got) - BlueOf(expected)),
                      3)
                << std::hex << color << " " << std::dec << share;
        }
}

TEST(LightViewTest, TheSceneShownLightAndTheModelUnchanged)
{
    THeadlessSceneRun dark, light;
    light.Surface().SetLightView(true);
    const QImage& shown = light.Surface().DisplayImage();
    EXPECT_EQ(light.Surface().Image(), dark.Surface().Image());
    const std::tuple<QPoint, QRgb, const char*> pixels[] = {
        {{20, 400}, qRgb(255, 255, 255), "the ground"},
        {{80, 220}, ToRgb32(LightColorOf(Plate)), "a plate"},
        {{296, 201}, qRgb(255, 0, 0), "the wire"},
        {{300, 706}, qRgb(0, 0, 0), "the screen bar"},
    };
    for (const auto& [at, rgb, what] : pixels)
        EXPECT_EQ(shown.pixel(at), rgb) << what;
    // The labels' captions dark on the light ground: "Elektronenquelle", "Beobachtungsschirm".
    for (const QRect label : {QRect(312, 3, 100, 14), QRect(456, 680, 120, 14)}) {
        int darkText = 0;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                darkText += qGray(shown.pixel(x, y)) < 64;
        EXPECT_GT(darkText, 40);
    }
    // The plates' signs: white on blue.
    int signPixels = 0;
    for (int y = 178; y < 220; ++y)
        for (int x = 136; x < 160; ++x)
            signPixels += shown.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(signPixels, 10);
}

TEST(LightViewTest, FollowsTheRunAtEveryScaleAsItsChangesAreTaken)
{
    InitFloatingPointEnvironment();
    for (const double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        THeadlessSceneRun light, dark;
        for (THeadlessSceneRun* run : {&light, &dark}) {
            run->Surface().SetDisplayScale(scale);
            run->Session.SetSpeed(40);
            run->Session.Start({.Pacing = false});
        }
        light.Surface().SetLightView(true);
        for (int slice = 0; slice < 6; ++slice) {
            for (THeadlessSceneRun* run : {&light, &dark})
                ASSERT_EQ(run->Session.StepFor(4000, 1e9), 4000);
            // The window takes bands and repaints, the page one rectangle: both ways in turn.
            if (slice % 2 == 0)
                light.Surface().TakeDisplayDirtyRegion();
            else
                light.Surface().TakeDisplayDirty();
            const QImage& shown = light.Surface().DisplayImage();
            const QImage& darkShown = dark.Surface().DisplayImage();
            ASSERT_EQ(shown.size(), darkShown.size());
            int differ = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    differ += shown.pixel(x, y) != (LightPixelOf(darkShown.pixel(x, y)) | 0xFF000000u);
            EXPECT_EQ(differ, 0) << slice;
        }
        // The exact picture is the dark run's, pixel for pixel.
        EXPECT_EQ(light.Surface().Image(), dark.Surface().Image());
    }
}

}  // namespace
}  // namespace keilfeld::testing
