#pragma once
// Electrons landed one by one on the screen's face: accumulated as exposure on film is, per
// pixel of the face and per column of the screen, never kept one by one, so that a million
// electrons cost what ten do. At the counts of the 1989 series a small copy of the face is
// kept. Every electron is also added to a hash of the line the trace tool prints for it.

#include "scene/screen_face_geometry.hpp"
#include "simulation/electron_landing.hpp"
#include "simulation/electron_random.hpp"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace keilfeld {

class TElectronScreen {
public:
    static constexpr int FaceWidth = ScreenFaceRect.Width;
    static constexpr int FaceHeight = ScreenFaceRect.Height;
    static constexpr int Columns = TElectronLanding::Columns;
    static constexpr std::array<std::uint64_t, ElectronStageCount> Stages{10, 100, 3000, 20000, 70000};

    TElectronScreen();

    // Nothing landed.
    void Clear();
    // One electron: its column drawn from the landing's weights (which must not be empty),
    // then its height on the face.
    struct THit {
        int Column = 0, Row = 0;
    };
    THit LandOne(const TElectronLanding& landing, TElectronRandom& random);

    std::uint64_t Count() const { return count_; }
    std::uint32_t ColumnHits(int column) const { return columnHits_[static_cast<std::size_t>(column)]; }
    // Hits on a pixel of the face, up to 65535.
    std::uint16_t Exposure(int x, int y) const
    {
        return exposure_[static_cast<std::size_t>(y) * FaceWidth + static_cast<std::size_t>(x)];
    }
    // Stages passed so far, and a stage's copy: the most hits on a pixel within each of its pixels.
    int StagesReached() const { return stagesReached_; }
    std::uint16_t StageExposure(int stage, int x, int y) const
    {
        return stageCopies_[static_cast<std::size_t>(stage)]
                           [static_cast<std::size_t>(y) * ElectronStageSize + static_cast<std::size_t>(x)];
    }
    // The face's pixels changed since the last call, as a rectangle in the face's pixels (the
    // whole face after a clear), so that a front end updates only what changed.
    TPixelRect TakeChangedFace() { return std::exchange(changedFace_, TPixelRect{}); }
    // 64-bit FNV-1a over the lines "electron K COLUMN ROW" of every electron so far.
    std::uint64_t Hash() const { return hash_; }

private:
    void KeepStage(int stage);

    std::uint64_t count_ = 0;
    std::array<std::uint32_t, Columns> columnHits_{};
    std::vector<std::uint16_t> exposure_;
    std::array<std::vector<std::uint16_t>, ElectronStageCount> stageCopies_;
    int stagesReached_ = 0;
    std::uint64_t hash_ = 0;
    TPixelRect changedFace_;
};

// How many electrons are due: the rate set with the bar ("Elektronen pro Sekunde", 1 to 10,000
// on a logarithmic scale), against a clock the front end gives in microseconds.
class TElectronFlow {
public:
    static constexpr int MinPosition = 0;
    static constexpr int MaxPosition = 400;  // a hundred positions for each power of ten
    static constexpr int DefaultPosition = 300;
    // At most this long since the last call counts, so that a frozen tab or a dragged window
    // brings no burst.
    static constexpr std::int64_t LongestGap = 250000;

    static int RateAt(int position);
    void SetPosition(int position);
    int Position() const { return position_; }
    int Rate() const { return RateAt(position_); }
    // The electrons due by now; the first call after Restart starts the count.
    std::int64_t Due(std::int64_t nowMicroseconds);
    void Restart()
    {
        started_ = false;
        owed_ = 0;
    }

private:
    int position_ = DefaultPosition;
    bool started_ = false;
    std::int64_t last_ = 0;
    std::int64_t owed_ = 0;  // electron-microseconds not yet landed
};

}  // namespace keilfeld
