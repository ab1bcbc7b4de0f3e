#pragma once
// The measuring tape ("Lineal") on the scene: from end A to end B in the scene's layout
// pixels, read in pixels and in wavelengths (RulerLengthText gives the reading). The front
// ends draw it and pass the pointer and the keys on; its state is held here, off until the
// user takes it.

#include <optional>

namespace keilfeld {

struct TScenePoint {
    double X = 0, Y = 0;
    bool operator==(const TScenePoint&) const = default;
};

enum class TRulerPart { None, EndA, EndB, Body };

// A pointer grabs an end or the body within this distance (a fingertip's size).
inline constexpr double RulerTouchRadius = 22;
// The keys' steps: an arrow key 1 pixel, with Shift 10.
inline constexpr int RulerKeyStep = 1;
inline constexpr int RulerLargeKeyStep = 10;

class TRuler {
public:
    bool Shown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }

    TScenePoint A() const { return a_; }
    TScenePoint B() const { return b_; }
    double LengthPixels() const;
    // The length in wavelengths; none without a wavelength (no overlap) or with one of 0.
    std::optional<double> LengthWavelengths(std::optional<double> wavelength) const;

    // Which part a pointer at p grabs: the nearer end within the radius, else the body within
    // it, else none.
    TRulerPart PartAt(TScenePoint p) const;
    // An end to p (a dragged end follows the pointer), kept within the scene; the body is not
    // an end and stays.
    void SetEnd(TRulerPart end, TScenePoint p);
    // An end or the whole tape by an offset (a dragged body by the pointer's move), kept within
    // the scene: the whole tape keeps its length and shape and stops at the edge.
    void MoveBy(TRulerPart part, double dx, double dy);
    // An arrow key's step for the grabbed part (the body when none): dx, dy each -1, 0 or 1.
    void Step(TRulerPart part, int dx, int dy, bool large);

    // The part the keys move: the one last touched (or chosen by key), the whole tape at first;
    // none leaves it as it was.
    TRulerPart Grabbed() const { return grabbed_; }
    void Grab(TRulerPart part)
    {
        if (part != TRulerPart::None)
            grabbed_ = part;
    }

private:
    bool shown_ = false;
    TRulerPart grabbed_ = TRulerPart::Body;
    // Along the screen above the fringes' strip, where the spacing is measured.
    TScenePoint a_{150, 620}, b_{350, 620};
};

}  // namespace keilfeld
