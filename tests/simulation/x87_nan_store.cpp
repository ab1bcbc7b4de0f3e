#include "tests/simulation/x87_nan_store.hpp"

#include <bit>
#include <cstring>

namespace keilfeld::testing {
namespace {

// The extended value in the x87's own long double, which the compiler narrows with the
// unit's fstp.
long double Loaded(std::uint16_t signExponent, std::uint64_t significand)
{
    long double value = 0;
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signExponent, sizeof signExponent);
    return value;
}

}  // namespace

std::uint64_t X87StoredAsDouble(std::uint16_t signExponent, std::uint64_t significand)
{
    return std::bit_cast<std::uint64_t>(static_cast<double>(Loaded(signExponent, significand)));
}

std::uint32_t X87StoredAsFloat(std::uint16_t signExponent, std::uint64_t significand)
{
    return std::bit_cast<std::uint32_t>(static_cast<float>(Loaded(signExponent, significand)));
}

}  // namespace keilfeld::testing
