/*
 * Holds the arithmetic of the measuring tape: its length, which part a pointer touches, and moves
 * that stay within the scene. Key steps become offsets for MoveBy, which hands a single end to
 * SetEnd to be clamped, but limits the offset of the whole tape before adding it to both ends.
 */
#include "scene/ruler.hpp"

#include "scene/scene_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace keilfeld {

namespace {
constexpr double MaxX = SceneWidth - 1, MaxY = SceneHeight - 1;

TScenePoint Clamped(TScenePoint p) { return {std::clamp(p.X, 0.0, MaxX), std::clamp(p.Y, 0.0, MaxY)}; }

double Distance(TScenePoint p, TScenePoint q) { return std::hypot(p.X - q.X, p.Y - q.Y); }

double DistanceToSegment(TScenePoint p, TScenePoint a, TScenePoint b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y, square = dx * dx + dy * dy;
    // Both ends may lie on one point; the projection below would then divide by zero.
    if (square == 0)
        return Distance(p, a);
    // Position of the foot along the segment, held to its ends: for a tape from (150, 620) to
    // (350, 620) and p at (360, 620), t is 1.05, cut to 1, and the distance is 10.
    const double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / square, 0.0, 1.0);
    return Distance(p, {a.X + t * dx, a.Y + t * dy});
}

// The part of an offset that keeps both values within 0..max.
double Limited(double offset, double a, double b, double max)
{
    // With ends at 150 and 350 and max 599 the offset may run from -150 to 249. Both values must
    // already lie within 0..max, or the bounds could cross.
    return std::clamp(offset, -std::min(a, b), max - std::max(a, b));
}
}  // namespace

double TRuler::LengthPixels() const { return Distance(a_, b_); }

std::optional<double> TRuler::LengthWavelengths(std::optional<double> wavelength) const
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!wavelength || !(*wavelength > 0))
        return std::nullopt;
    return LengthPixels() / *wavelength;
}

TRulerPart TRuler::PartAt(TScenePoint p) const
{
    const double toA = Distance(p, a_), toB = Distance(p, b_);
    // Ends go before the body, which is just as near there; a tape of up to 44 pixels can
    // therefore hardly be grabbed by its body.
    if (std::min(toA, toB) <= RulerTouchRadius)
        return toA <= toB ? TRulerPart::EndA : TRulerPart::EndB;
    if (DistanceToSegment(p, a_, b_) <= RulerTouchRadius)
        return TRulerPart::Body;
    return TRulerPart::None;
}

void TRuler::SetEnd(TRulerPart end, TScenePoint p)
{
    if (end == TRulerPart::EndA)
        a_ = Clamped(p);
    else if (end == TRulerPart::EndB)
        b_ = Clamped(p);
}

void TRuler::MoveBy(TRulerPart part, double dx, double dy)
{
    if (part == TRulerPart::EndA || part == TRulerPart::EndB) {
        const TScenePoint end = part == TRulerPart::EndA ? a_ : b_;
        SetEnd(part, {end.X + dx, end.Y + dy});
    } else if (part == TRulerPart::Body) {
        dx = Limited(dx, a_.X, b_.X, MaxX);
        dy = Limited(dy, a_.Y, b_.Y, MaxY);
        a_ = {a_.X + dx, a_.Y + dy};
        b_ = {b_.X + dx, b_.Y + dy};
    }
}

void TRuler::Step(TRulerPart part, int dx, int dy, bool large)
{
    const int step = large ? RulerLargeKeyStep : RulerKeyStep;
    MoveBy(part == TRulerPart::None ? TRulerPart::Body : part, dx * step, dy * step);
}

}  // namespace keilfeld
