/*
 * Keeps rows, selection and view in step, raising the revision last, after calls that change
 * nothing have returned early.
 */
#include "scene/series_model.hpp"

#include "scene/session_texts.hpp"

namespace keilfeld {

void TSeriesModel::TakeReading(TSceneSession& session)
{
    if (!session.ScreenFaceShown())
        session.RefreshFringes();
    series_.Add(MeasurementRowOf(session));
    selected_ = RowCount() - 1;
    Changed();
}

bool TSeriesModel::RemoveSelected()
{
    if (!selected_ || !series_.Remove(*selected_))
        return false;
    // The index stays, so it now names the following row: of rows 0 to 2, removing 1 keeps 1,
    // while removing 2 steps back to 1.
    if (RowCount() == 0)
        selected_.reset();
    else if (*selected_ >= RowCount())
        selected_ = RowCount() - 1;
    Changed();
    return true;
}

void TSeriesModel::Clear()
{
    series_.Clear();
    selected_.reset();
    Changed();
}

void TSeriesModel::Select(std::optional<std::size_t> row)
{
    if (row && *row >= RowCount())
        row.reset();
    if (row == selected_)
        return;
    selected_ = row;
    Changed();
}

void TSeriesModel::SetView(TSeriesPlotView view)
{
    if (view == view_)
        return;
    view_ = view;
    Changed();
}

}  // namespace keilfeld
