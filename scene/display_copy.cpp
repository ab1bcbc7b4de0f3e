#include "scene/display_copy.hpp"

#include <utility>

namespace keilfeld {

TDisplayCopy::TDisplayCopy(TDeviceGrid grid, int modelWidth, int modelHeight, TPixelRect paintBox, TPixelFormat format)
    : grid_(grid),
      image_(grid.Edge(modelWidth), grid.Edge(modelHeight), format),
      fixed_(image_.Width(), image_.Height(), format),
      canvas_(image_, paintBox, grid)
{
}

void TDisplayCopy::ShowModel(const TPixelBuffer& model, const TPixelBuffer& modelFixed)
{
    CopyPixels(image_.Buffer(), fixed_.Buffer(), image_.Rect());
    canvas_.ForgetMarks({0, 0, model.Width, model.Height});
    canvas_.MarkDrawings(model, modelFixed);
    canvas_.TakeDirty();
    repainted_ = image_.Rect();
}

void TDisplayCopy::Repaint(TPixelRect modelArea, const TPixelBuffer& model, const TPixelBuffer& modelFixed)
{
    // Strokes reach a little beyond their pixels' cells: the device area wiped is widened by
    // that reach, so no stroke of a wiped pixel stays beside the area.
    const int reach = canvas_.Reach();
    const TPixelRect device = grid_.DeviceRect(modelArea).Widened(reach).Intersected(image_.Rect());
    CopyPixels(image_.Buffer(), fixed_.Buffer(), device);
    canvas_.ForgetMarks(modelArea);
    canvas_.MarkDrawings(model, modelFixed, grid_.ModelRect(device.Widened(reach)));
    repainted_ = repainted_.United(device).United(canvas_.TakeDirty());
}

TPixelRect TDisplayCopy::TakeDirty() { return std::exchange(repainted_, {}).United(canvas_.TakeDirty()); }

TPixelRect TDisplayCopy::TakeRepainted() { return std::exchange(repainted_, {}); }

}  // namespace keilfeld
