#pragma once
// The measurement series' panel ("Messreihe") as a model its views are given: the rows, the
// selected row, the plot's view, and a revision that tells a view to redraw. The window and
// the page each hold one for as long as they run; "Neu" empties it.

#include "scene/scene_session.hpp"
#include "scene/series_plot_layout.hpp"
#include "texts/measurement_series.hpp"

#include <cstdint>
#include <optional>

namespace keilfeld {

class TSeriesModel {
public:
    const TMeasurementSeries& Series() const { return series_; }
    std::size_t RowCount() const { return series_.Rows().size(); }

    // "Messwert übernehmen": the session's fringes as they stand (MeasurementRowOf) as a new
    // last row, which becomes the selected one. Where the session keeps no profile current
    // (neither the intensity nor the electrons are shown), it is computed for the reading.
    void TakeReading(TSceneSession& session);
    // "Zeile entfernen": the selected row; the row after it (else before it) is selected next.
    // False with none selected.
    bool RemoveSelected();
    // "Neu".
    void Clear();

    std::optional<std::size_t> Selected() const { return selected_; }
    // A row that does not exist selects none.
    void Select(std::optional<std::size_t> row);

    TSeriesPlotView View() const { return view_; }
    void SetView(TSeriesPlotView view);

    // Rises with every change of the rows, the selection or the view.
    std::uint64_t Revision() const { return revision_; }

private:
    void Changed() { ++revision_; }
    TMeasurementSeries series_;
    std::optional<std::size_t> selected_;
    TSeriesPlotView view_ = TSeriesPlotView::SpacingOverVoltage;
    std::uint64_t revision_ = 0;
};

}  // namespace keilfeld
