#include "charge_signs.hpp"

#include <QString>

#include <array>

namespace keilfeld {

namespace {
struct TChargeSign {
    TSceneLabel Label;
    const char* Sign;
};

constexpr std::array<TChargeSign, 3> ChargeSigns{{
    {&TSceneLayout::Label1, "+"},  // the wire
    {&TSceneLayout::Label2, "-"},  // the left plate
    {&TSceneLayout::Label4, "-"},  // the right plate
}};
}  // namespace

void ShowChargeSigns(TSceneSurface& surface, bool charged)
{
    // A blank, not an empty caption: the label keeps its height and its background. Setting
    // a caption repaints the label's area even when it stays as it is.
    for (const TChargeSign& sign : ChargeSigns)
        surface.SetLabelCaption(sign.Label, QString::fromLatin1(charged ? sign.Sign : " "));
}

}  // namespace keilfeld
