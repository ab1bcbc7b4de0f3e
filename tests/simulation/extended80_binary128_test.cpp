// The software type's conversion to a long double that is not the x87 format, and on to
// double and float, against the x87's own stores. This file and the type's source are
// compiled with GCC's -mlong-double-128, which gives x86-64 the IEEE binary128 long double of
// ARM64, so that the branch ARM64 takes runs here too.

#include "simulation/extended80.hpp"
#include "tests/simulation/x87_nan_store.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 113, "this test is built with the binary128 long double");

namespace keilfeld::testing {
namespace {

using T = TExtended80;

template <class TBits, class TFloat>
TBits BitsOf(TFloat value)
{
    static_assert(sizeof(TBits) == sizeof(TFloat));
    TBits bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Significands of NaNs: quiet and signalling, payloads in the bits that double and float
// keep, in those that only double keeps, and in those that neither keeps.
constexpr std::uint64_t NaNSignificands[] = {
    0xC000000000000000,  // the real indefinite's significand, no payload
    0x8000000000000001,  // signalling, payload only in the lowest bit
    0xC000000000000001,
    0x8000000000000800,  // the lowest bit a double keeps
    0x80000000000007FF,  // just below it
    0xC000010000000000,  // the lowest bit a float keeps
    0xC00000FFFFFFFFFF,  // just below it
    0xA000000000000000,  // signalling, the top payload bit
    0xFFFFFFFFFFFFFFFF, 0xBFFFFFFFFFFFFFFF, 0x8123456789ABCDEF, 0xD5AA55AA55AA55AA, 0x8000000000000100,
};

TEST(ExtendedBinary128Test, NaNsKeepTheirPayloadAsTheX87StoresThem)
{
    for (const std::uint16_t sign : {std::uint16_t{0}, T::SignBit}) {
        for (const std::uint64_t significand : NaNSignificands) {
            const std::uint16_t signExponent = sign | T::MaxExponent;
            const T nan = T::FromBits(signExponent, significand);
            SCOPED_TRACE(::testing::Message() << std::hex << signExponent << ":" << significand);
            EXPECT_EQ(BitsOf<std::uint64_t>(static_cast<double>(nan)), X87StoredAsDouble(signExponent, significand));
            EXPECT_EQ(BitsOf<std::uint32_t>(static_cast<float>(nan)), X87StoredAsFloat(signExponent, significand));
        }
    }
}

// The encodings the x87 does not support (pseudo-NaN, pseudo-infinity, unnormals) store as
// the real indefinite.
TEST(ExtendedBinary128Test, UnsupportedEncodingsStoreAsTheIndefinite)
{
    const T unsupported[] = {T::FromBits(0x7FFF, 0x4000000000000001), T::FromBits(0xFFFF, 0),
                             T::FromBits(0x3FFF, 0x4000000000000000), T::FromBits(0x8001, 0x1234)};
    for (const T x : unsupported) {
        SCOPED_TRACE(::testing::Message() << std::hex << x.SignExponent() << ":" << x.Significand());
        EXPECT_EQ(BitsOf<std::uint64_t>(static_cast<double>(x)), X87StoredAsDouble(x.SignExponent(), x.Significand()));
        EXPECT_EQ(BitsOf<std::uint32_t>(static_cast<float>(x)), X87StoredAsFloat(x.SignExponent(), x.Significand()));
    }
}

// The payload sits at the top of binary128's fraction, below its quiet bit, whole.
TEST(ExtendedBinary128Test, BinaryQuadKeepsTheWholePayload)
{
    const T nan = T::FromBits(0xFFFF, 0x8123456789ABCDEF);
    using UInt128 = unsigned __int128;
    const UInt128 expected =
        UInt128{1} << 127 | UInt128{0x7FFF} << 112 | UInt128{1} << 111 | UInt128{0x0123456789ABCDEF} << 49;
    const UInt128 bits = BitsOf<UInt128>(static_cast<long double>(nan));
    EXPECT_EQ(static_cast<std::uint64_t>(bits >> 64), static_cast<std::uint64_t>(expected >> 64));
    EXPECT_EQ(static_cast<std::uint64_t>(bits), static_cast<std::uint64_t>(expected));
}

}  // namespace
}  // namespace keilfeld::testing
