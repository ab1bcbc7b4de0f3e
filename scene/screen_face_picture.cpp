/*
 * Paints the face-on screen's panel from scratch on each call, keeping nothing between calls. The
 * public function lays down grounds and frames, then chooses by content: electrons bring film,
 * histogram and stage copies, while fringes alone bring a grey photograph and a curve. When both
 * are shown the electrons win, and with neither the face and histogram stay black. Two screen
 * columns are summed for each pixel in all wide pictures, so face, bars and curve line up.
 */
#include "scene/screen_face_picture.hpp"

#include "scene/fringe_layout.hpp"
#include "scene/scene_session.hpp"

#include <algorithm>

namespace keilfeld {

namespace {
constexpr TColor FaceGround = clBlack;
constexpr TColor FrameColor = RGBColor(110, 110, 110);
constexpr TColor HistogramBar = RGBColor(90, 140, 220);
constexpr TColor EmptyStage = RGBColor(25, 25, 25);

// The two columns a pixel of the face shows, summed.
std::uint32_t PixelWeight(const TElectronLanding& landing, int x)
{
    // The face's last pixel, x = 299, reads columns 598 and 599.
    const int c = x * ScreenFaceColumnsPerPixel;
    return landing.Weight(c) + landing.Weight(c + 1);
}

void Fill(TPixelImage& image, TPixelRect area, TColor color) { FillPixels(image.Buffer(), area, image.PixelOf(color)); }

// Drops points outside the image, so callers may pass coordinates that overshoot.
void Put(TPixelImage& image, int x, int y, TColor color)
{
    if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height())
        image.Buffer().Row(y)[x] = image.PixelOf(color);
}

// A one-pixel frame just outside area.
void Frame(TPixelImage& image, TPixelRect area)
{
    const TPixelRect outer = area.Widened(1);
    // Right() and Bottom() lie one past the last column and row, hence the - 1 below.
    Fill(image, {outer.Left, outer.Top, outer.Width, 1}, FrameColor);
    Fill(image, {outer.Left, outer.Bottom() - 1, outer.Width, 1}, FrameColor);
    Fill(image, {outer.Left, outer.Top, 1, outer.Height}, FrameColor);
    Fill(image, {outer.Right() - 1, outer.Top, 1, outer.Height}, FrameColor);
}

// The brightness of the screen where the two beams are brightest is white.
TColor PhotoColor(std::uint32_t pixelWeight)
{
    // A weight of 4 * Unit (2 beams' factor times 2 columns) gives 255, and 2 * Unit gives 127.
    // The product is taken in 64 bits because a large 32-bit weight times 255 would overflow.
    const auto level = static_cast<int>(std::min<std::uint64_t>(
        255, std::uint64_t{pixelWeight} * 255 / (2 * ScreenFaceColumnsPerPixel * TElectronLanding::Unit)));
    return RGBColor(level, level, level);
}

void PaintPhoto(TPixelImage& image, const TElectronLanding& landing)
{
    const TPixelRect face = ScreenFaceRect;
    // Brightness varies only across the screen, so one fill per column is enough.
    for (int x = 0; x < face.Width; ++x)
        Fill(image, {face.Left + x, face.Top, 1, face.Height}, PhotoColor(PixelWeight(landing, x)));
}

void PaintFilm(TPixelImage& image, const TElectronScreen& electrons)
{
    const TPixelRect face = ScreenFaceRect;
    const TPixelBuffer pixels = image.Buffer();
    for (int y = 0; y < face.Height; ++y) {
        // Offset to the face's left edge, so that x serves both the image and the exposure. These
        // writes skip the bounds check in Put, so the image must hold the whole face.
        std::uint32_t* row = pixels.Row(face.Top + y) + face.Left;
        for (int x = 0; x < face.Width; ++x)
            row[x] = image.PixelOf(FilmColor(electrons.Exposure(x, y)));
    }
}

// A curve through one value per pixel column of area, 0 at its bottom row and top at its top,
// each point joined to the next by a vertical run; none where a value is absent (negative).
template <typename Value>
void PaintCurve(TPixelImage& image, TPixelRect area, Value value, double top, TColor color)
{
    // Also keeps rowOf from dividing by zero.
    if (top <= 0)
        return;
    const auto rowOf = [&](double v) {
        // In an area 60 rows high, v = top lifts the point 59 rows to the top row, and v = top / 2
        // gives 29.5, rounded to 30. The clamp keeps larger values on the top row.
        const int lift = static_cast<int>(v * (area.Height - 1) / top + 0.5);
        return area.Bottom() - 1 - std::clamp(lift, 0, area.Height - 1);
    };
    // -1 means there is no point to join to, at the start and after a gap.
    int previous = -1;
    for (int x = 0; x < area.Width; ++x) {
        const double v = value(x);
        if (v < 0) {
            previous = -1;
            continue;
        }
        const int row = rowOf(v);
        // The joining run lies in the new point's column: from row 380 to row 384 it fills 380 to
        // 384 at x. Without a previous point it is a single pixel.
        const int from = previous < 0 ? row : std::min(row, previous),
                  to = previous < 0 ? row : std::max(row, previous);
        for (int y = from; y <= to; ++y)
            Put(image, area.Left + x, y, color);
        previous = row;
    }
}

void PaintHistogram(TPixelImage& image, const TScreenFaceContent& content)
{
    const TPixelRect area = ScreenFaceHistogramRect;
    const TElectronScreen& electrons = content.Electrons;
    const TElectronLanding& landing = content.Landing;
    const auto hits = [&](int x) {
        return electrons.ColumnHits(x * ScreenFaceColumnsPerPixel) +
               electrons.ColumnHits(x * ScreenFaceColumnsPerPixel + 1);
    };
    // The curve scaled to the count: the hits a pixel's columns would have on average.
    const auto expected = [&](int x) {
        // -1 tells PaintCurve that the value is absent. Otherwise, with 1000 electrons and a pixel
        // holding 1/200 of the total weight, 5 hits are expected.
        return landing.Empty()
                   ? -1.0
                   : static_cast<double>(electrons.Count()) * PixelWeight(landing, x) / landing.TotalWeight();
    };
    // Bars and curve share one top, so their heights can be compared directly and neither leaves
    // the area.
    double top = 0;
    for (int x = 0; x < area.Width; ++x)
        top = std::max({top, static_cast<double>(hits(x)), expected(x)});
    // With no hits and nothing expected, any positive top will do: it keeps the division below
    // defined and all bars at height 0.
    if (top <= 0)
        top = 1;
    for (int x = 0; x < area.Width; ++x) {
        // Rounded as in PaintCurve: with top = 20, 20 hits give 59 rows and 10 give 30. A curve
        // point of the same value lies in the row just above the bar.
        const int height = static_cast<int>(hits(x) * (area.Height - 1) / top + 0.5);
        Fill(image, {area.Left + x, area.Bottom() - height, 1, height}, HistogramBar);
    }
    // Painted after the bars, so that the curve stays visible over them.
    if (content.FringesShown || !landing.Empty())
        PaintCurve(image, area, expected, top, FringePalette(false).Curve);
}

void PaintStages(TPixelImage& image, const TElectronScreen& electrons)
{
    for (int stage = 0; stage < ElectronStageCount; ++stage) {
        const TPixelRect area = ElectronStageRect(stage);
        Frame(image, area);
        // Stages are reached in order, so an index at or past the count has no copy yet. Its dark
        // grey differs from the black of a reached stage's pixel without hits.
        if (stage >= electrons.StagesReached()) {
            Fill(image, area, EmptyStage);
            continue;
        }
        for (int y = 0; y < area.Height; ++y)
            for (int x = 0; x < area.Width; ++x)
                Put(image, area.Left + x, area.Top + y, FilmColor(electrons.StageExposure(stage, x, y)));
    }
}
}  // namespace

TColor FilmColor(std::uint32_t hits)
{
    // Must come before the level is computed, since hits - 1 is unsigned and would wrap round at
    // 0.
    if (hits == 0)
        return FaceGround;
    // One electron is a clearly visible dot; a few more on one grain of film saturate it.
    const int level = static_cast<int>(std::min<std::uint32_t>(255, 175 + 40 * (std::min(hits, 3u) - 1)));
    // One hit gives (175, 175, 237), two give (215, 215, 255), three or more give white.
    return RGBColor(level, level, std::min(255, level / 2 + 150));
}

void PaintScreenFace(TPixelImage& image, const TScreenFaceContent& content)
{
    // Must come first: it covers everything, including stage copies left in the image from a call
    // with electrons shown.
    Fill(image, ScreenFacePanelRect, ScreenFacePanelColor);
    Frame(image, ScreenFaceRect);
    Frame(image, ScreenFaceHistogramRect);
    Fill(image, ScreenFaceRect, FaceGround);
    Fill(image, ScreenFaceHistogramRect, FaceGround);
    if (content.ElectronsShown) {
        PaintFilm(image, content.Electrons);
        PaintHistogram(image, content);
        PaintStages(image, content.Electrons);
    } else if (content.FringesShown) {
        PaintPhoto(image, content.Landing);
        const TPixelRect area = ScreenFaceHistogramRect;
        // The top is the weight that PhotoColor shows as white, so the curve's height matches the
        // photograph's brightness. Unlike the histogram, it does not rescale to its own maximum.
        PaintCurve(
            image, area,
            [&](int x) {
                return content.Landing.Empty() ? -1.0 : static_cast<double>(PixelWeight(content.Landing, x));
            },
            2.0 * ScreenFaceColumnsPerPixel * TElectronLanding::Unit, FringePalette(false).Curve);
    }
}

void PaintScreenFace(TPixelImage& image, const TSceneSession& session)
{
    // The content only refers to the landing and the electrons, and is used within this call.
    PaintScreenFace(image, {.Landing = session.Landing(),
                            .Electrons = session.Electrons(),
                            .FringesShown = session.FringesShown(),
                            .ElectronsShown = session.ElectronsShown()});
}

}  // namespace keilfeld
