/*
 * Keeps the wire's and plates' signs in one table, from which SceneLayoutWithSigns fills the
 * captions of its own layout.
 */
#include "scene/charge_signs.hpp"

#include <array>

namespace keilfeld {

namespace {
constexpr std::array<TChargeSign, 3> Signs{{
    {&TSceneLayout::Label1, "+"},  // the wire
    {&TSceneLayout::Label2, "-"},  // the left plate
    {&TSceneLayout::Label4, "-"},  // the right plate
}};
}  // namespace

std::span<const TChargeSign> ChargeSigns() { return Signs; }

TSceneLayout SceneLayoutWithSigns(bool charged)
{
    TSceneLayout layout = SceneLayout();
    // Label is a pointer to member, so one loop reaches a different label per entry.
    for (const TChargeSign& sign : Signs)
        (layout.*sign.Label).Caption = QString::fromLatin1(charged ? sign.Sign : " ");
    return layout;
}

}  // namespace keilfeld
