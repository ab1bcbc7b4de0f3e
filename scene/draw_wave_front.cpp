#include "scene/draw_wave_front.hpp"

#include "simulation/extended.hpp"
#include "simulation/fpu_errors.hpp"

#include <cstdint>

namespace keilfeld {

namespace {
// Point 1's height above which the middle segment is drawn, and the lower one above which
// the previous one is erased; single-precision constants, compared with the extended Y.
constexpr float MiddleDrawLimit = 112.0f;
constexpr float MiddleEraseLimit = 110.0f;

// The paint box's pixel of the model's origin is (Origin, Origin).
constexpr std::int32_t Origin = 300;
// Inner points' marks sit this many rows below the point.
constexpr std::int32_t InnerMarkDrop = 3;

// 32-bit signed arithmetic that wraps like the processor's.
std::int32_t Wrapped(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(value)); }
std::int32_t Plus(std::int32_t a, std::int32_t b) { return Wrapped(static_cast<std::int64_t>(a) + b); }

void Line(TCanvas& canvas, std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY)
{
    canvas.MoveTo(fromX, fromY);
    canvas.LineTo(toX, toY);
}
// A wave front's image at pixels (c, r): the four point marks and the chosen segments.
void DrawImage(TCanvas& canvas, const std::int32_t (&c)[4], const std::int32_t (&r)[4], bool left, bool right,
               bool middle)
{
    canvas.SetPixel(c[1], r[1], clSilver);
    canvas.SetPixel(c[3], r[3], clSilver);
    canvas.SetPixel(c[0], Plus(r[0], InnerMarkDrop), clSilver);
    canvas.SetPixel(c[2], Plus(r[2], InnerMarkDrop), clSilver);

    canvas.Pen.Color = clSilver;
    if (right)
        Line(canvas, c[1], r[1], c[0], r[0]);
    if (left)
        Line(canvas, c[2], r[2], c[3], r[3]);
    if (middle)
        Line(canvas, c[0], r[0], c[2], r[2]);
}
}  // namespace

bool DrawWaveFront(TWaveFront& Front, TDrawHost& host)
{
    TCanvas& canvas = host.PaintBoxCanvas();
    canvas.Pen.Mode = TPenMode::pmCopy;

    TWaveFront& w = Front;
    // Only this conversion's own faults count: anything left pending by a handler is not ours.
    ClearFpuErrors();
    std::int32_t c[4], r[4];
    for (int p = 0; p < 4; ++p) {
        c[p] = Wrapped(Origin + static_cast<std::int64_t>(Wrapped(RoundToInt64(w[p].X))));
        r[p] = Wrapped(Origin - static_cast<std::int64_t>(Wrapped(RoundToInt64(w[p].Y))));
    }

    const bool right = host.RightSideChecked();
    const bool left = host.LeftSideChecked();
    const Extended y1 = w[1].Y;

    if (right) {
        canvas.Pen.Color = clBlack;
        Line(canvas, w[0].ScreenX, w[0].ScreenY, w[1].ScreenX, w[1].ScreenY);
    }
    if (left) {
        canvas.Pen.Color = clBlack;
        Line(canvas, w[2].ScreenX, w[2].ScreenY, w[3].ScreenX, w[3].ScreenY);
    }
    if (y1 > MiddleEraseLimit && left && right)
        Line(canvas, w[2].ScreenX, w[2].ScreenY, w[0].ScreenX, w[0].ScreenY);

    const bool middleHigh = y1 > MiddleDrawLimit;
    DrawImage(canvas, c, r, left, right, middleHigh && left && right);

    for (int p = 0; p < 4; ++p)
        w[p].ScreenX = c[p];
    for (int p = 0; p < 4; ++p)
        w[p].ScreenY = r[p];
    return middleHigh;
}

void RedrawLastDrawing(const TWaveFront& Front, TDrawHost& host, bool middleHigh)
{
    TCanvas& canvas = host.PaintBoxCanvas();
    canvas.Pen.Mode = TPenMode::pmCopy;
    const TWaveFront& w = Front;
    const bool right = host.RightSideChecked();
    const bool left = host.LeftSideChecked();

    const std::int32_t c[4] = {w[0].ScreenX, w[1].ScreenX, w[2].ScreenX, w[3].ScreenX};
    const std::int32_t r[4] = {w[0].ScreenY, w[1].ScreenY, w[2].ScreenY, w[3].ScreenY};
    DrawImage(canvas, c, r, left, right, middleHigh && left && right);
}

}  // namespace keilfeld
