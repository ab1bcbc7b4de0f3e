#pragma once
// The electrons' random numbers: a permuted congruential generator (32-bit output from 64-bit
// state), written out here so that its sequence never changes with a library's version and is
// the same on every processor and in the browser: integers only.

#include <cstdint>

namespace keilfeld {

class TElectronRandom {
public:
    // The generator's stream; its authors' default, so that their published outputs check ours.
    static constexpr std::uint64_t DefaultStream = 721347520444481703ull;

    explicit TElectronRandom(std::uint64_t seed = 1, std::uint64_t stream = DefaultStream) { Seed(seed, stream); }

    void Seed(std::uint64_t seed, std::uint64_t stream = DefaultStream)
    {
        increment_ = (stream << 1u) | 1u;
        state_ = 0;
        Next();
        state_ += seed;
        Next();
    }

    std::uint32_t Next()
    {
        const std::uint64_t old = state_;
        state_ = old * Multiplier + increment_;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    // Uniform in 0 .. bound - 1 (bound > 0), without the bias of a plain remainder: the
    // multiply-and-shift method, drawing again in the rare slice that would favour low values.
    std::uint32_t Below(std::uint32_t bound)
    {
        std::uint64_t product = static_cast<std::uint64_t>(Next()) * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                product = static_cast<std::uint64_t>(Next()) * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32u);
    }

private:
    static constexpr std::uint64_t Multiplier = 6364136223846793005ull;
    std::uint64_t increment_ = 1;
    std::uint64_t state_ = 0;
};

}  // namespace keilfeld
