/*
 * Accumulates electron hits and works out how many are due. LandOne draws a column and a row, then
 * updates the count, the column hits, the face's exposure, the changed rectangle and the hash, and
 * has KeepStage shrink the face whenever the count meets the next stage. TElectronFlow turns
 * elapsed microseconds into whole electrons and carries the remainder from call to call.
 */
#include "scene/electron_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace keilfeld {

namespace {
constexpr std::uint64_t HashOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t HashPrime = 0x100000001b3ull;
}  // namespace

TElectronScreen::TElectronScreen() : exposure_(static_cast<std::size_t>(FaceWidth) * FaceHeight)
{
    // The copies get their size here because Clear only overwrites the elements a vector already
    // has.
    for (auto& copy : stageCopies_)
        copy.assign(static_cast<std::size_t>(ElectronStageSize) * ElectronStageSize, 0);
    Clear();
}

void TElectronScreen::Clear()
{
    count_ = 0;
    columnHits_.fill(0);
    std::fill(exposure_.begin(), exposure_.end(), std::uint16_t{0});
    for (auto& copy : stageCopies_)
        std::fill(copy.begin(), copy.end(), std::uint16_t{0});
    stagesReached_ = 0;
    hash_ = HashOffset;
    changedFace_ = {0, 0, FaceWidth, FaceHeight};
}

TElectronScreen::THit TElectronScreen::LandOne(const TElectronLanding& landing, TElectronRandom& random)
{
    // The column is drawn before the row; swapping the two would change every landing, and so the
    // hash, for a given random sequence.
    const int column = landing.DrawColumn(random);
    const auto row = static_cast<int>(random.Below(FaceHeight));
    ++count_;
    ++columnHits_[static_cast<std::size_t>(column)];
    std::uint16_t& pixel = exposure_[static_cast<std::size_t>(row) * FaceWidth +
                                     static_cast<std::size_t>(column / ScreenFaceColumnsPerPixel)];
    // Stops at 65535, since one more hit would wrap the pixel to 0.
    if (pixel < 0xffff)
        ++pixel;
    changedFace_ = changedFace_.United({column / ScreenFaceColumnsPerPixel, row, 1, 1});

    char line[64];
    std::snprintf(line, sizeof line, "electron %llu %d %d\n", static_cast<unsigned long long>(count_), column, row);
    for (const char* c = line; *c; ++c)
        hash_ = (hash_ ^ static_cast<unsigned char>(*c)) * HashPrime;

    // The count rises by one per call, so equality cannot skip a stage. The tenth electron keeps
    // copy 0 and leaves stagesReached_ at 1.
    if (stagesReached_ < ElectronStageCount && count_ == Stages[static_cast<std::size_t>(stagesReached_)])
        KeepStage(stagesReached_++);
    return {column, row};
}

void TElectronScreen::KeepStage(int stage)
{
    auto& copy = stageCopies_[static_cast<std::size_t>(stage)];
    for (int y = 0; y < ElectronStageSize; ++y)
        for (int x = 0; x < ElectronStageSize; ++x) {
            // The face's pixels this one covers; every face pixel falls in exactly one.
            const int x0 = x * FaceWidth / ElectronStageSize, x1 = (x + 1) * FaceWidth / ElectronStageSize;
            const int y0 = y * FaceHeight / ElectronStageSize, y1 = (y + 1) * FaceHeight / ElectronStageSize;
            std::uint16_t most = 0;
            for (int fy = y0; fy < y1; ++fy)
                for (int fx = x0; fx < x1; ++fx)
                    most = std::max(most, Exposure(fx, fy));
            copy[static_cast<std::size_t>(y) * ElectronStageSize + static_cast<std::size_t>(x)] = most;
        }
}

int TElectronFlow::RateAt(int position)
{
    position = std::clamp(position, MinPosition, MaxPosition);
    // Position 250 gives 10^2.5, rounded to 316 per second.
    return static_cast<int>(std::lround(std::pow(10.0, position / 100.0)));
}

void TElectronFlow::SetPosition(int position) { position_ = std::clamp(position, MinPosition, MaxPosition); }

std::int64_t TElectronFlow::Due(std::int64_t nowMicroseconds)
{
    if (!started_) {
        started_ = true;
        last_ = nowMicroseconds;
        owed_ = 0;
        return 0;
    }
    // A clock that steps back counts as no time.
    const std::int64_t gap = std::clamp<std::int64_t>(nowMicroseconds - last_, 0, LongestGap);
    last_ = nowMicroseconds;
    // At 1000 per second, 16500 microseconds add 16500000: 16 electrons fall due and 500000 stays
    // owed.
    owed_ += gap * Rate();
    const std::int64_t due = owed_ / 1000000;
    owed_ -= due * 1000000;
    return due;
}

}  // namespace keilfeld
