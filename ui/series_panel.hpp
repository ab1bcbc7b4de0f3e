#pragma once
// The measurement series' panel ("Messreihe"): a tool window of its own above the main
// window, with the series' buttons, its table, the plot with its switch of views, and a status
// line. It shows the form's series model and works on it; the model outlives every showing.

#include "scene/scene_session.hpp"
#include "scene/series_model.hpp"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace keilfeld {

class TSeriesPlotWidget;

class TSeriesPanel : public QWidget {
public:
    TSeriesPanel(QWidget* form, TSeriesModel& model, TSceneSession& session);

    QPushButton* TakeButton = nullptr;    // "Messwert übernehmen"
    QPushButton* RemoveButton = nullptr;  // "Zeile entfernen"
    QPushButton* NewButton = nullptr;     // "Neu"
    QPushButton* CopyButton = nullptr;    // "Tabelle kopieren"
    QPushButton* SaveButton = nullptr;    // "Als CSV speichern"
    QTableWidget* Table = nullptr;
    QComboBox* ViewSwitch = nullptr;
    TSeriesPlotWidget* Plot = nullptr;
    QLabel* Status = nullptr;

    // The actions; each reports its own errors and lets none escape.
    void TakeReading();
    void RemoveRow();
    void NewSeries();
    void CopyTable();
    void SaveCsv();

    // Shown, if hidden, without taking the focus from where it is.
    void ShowWithoutFocus();
    // Sizes and fonts at the window's zoom.
    void SetZoom(double zoom);
    // Table, plot and summary as the model has them now.
    void Refresh();

    // Asks where to save (title, suggested path, filter); empty: the user cancelled. Tests
    // replace the platform's dialog.
    std::function<QString(QWidget* parent, const QString& title, const QString& path, const QString& filter)>
        AskSavePath;
    // Asks before a series with rows is discarded by "Neu".
    std::function<bool(QWidget* parent)> ConfirmDiscard;
    // Told when the user closes the panel.
    std::function<void()> OnClosed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillTable();
    void FitTable();
    void SelectionChanged();

    TSeriesModel& model_;
    TSceneSession& session_;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
    bool filling_ = false;
    double zoom_ = 0;
};

}  // namespace keilfeld
