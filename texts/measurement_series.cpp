/*
 * Removes rows by index; the rows behind move up, so their indexes drop by one.
 */
#include "texts/measurement_series.hpp"

namespace keilfeld {

bool TMeasurementSeries::Remove(std::size_t index)
{
    if (index >= rows_.size())
        return false;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

}  // namespace keilfeld
