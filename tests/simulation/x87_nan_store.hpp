#pragma once
// The x87's own store of an extended value to double and to float, as bits: the answer the
// software type's conversions are held against. No long double in the interface, so that
// code compiled with another long double format can call it.

#include <cstdint>

namespace keilfeld::testing {

std::uint64_t X87StoredAsDouble(std::uint16_t signExponent, std::uint64_t significand);
std::uint32_t X87StoredAsFloat(std::uint16_t signExponent, std::uint64_t significand);

}  // namespace keilfeld::testing
