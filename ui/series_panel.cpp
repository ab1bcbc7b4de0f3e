/*
 * Runs the window of the measurement series: buttons, table, view switch and plot all work on one
 * model. An action that changes something does so in the model and then calls Refresh, which
 * rebuilds the display only if the model's revision differs from the one last shown. The table's
 * selection travels the other way, through SelectionChanged, and filling_ keeps a rebuild from
 * being taken for the user's choice. CopyTable and SaveCsv read the series and report in the
 * status line.
 */
#include "ui/series_panel.hpp"

#include "texts/file_errors.hpp"
#include "texts/measurement_texts.hpp"
#include "texts/series_export.hpp"
#include "texts/series_texts.hpp"
#include "ui/error_box.hpp"
#include "ui/series_file.hpp"
#include "ui/series_plot_widget.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace keilfeld {

namespace {
constexpr int FontPixelSize = 12;
// The remark, the last column, is text; every other cell a number.
constexpr int RemarkColumn = static_cast<int>(SeriesColumnCount) - 1;

// The length is passed along, so a zero byte inside the text does not cut it short.
QString Qs(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString DefaultAskSavePath(QWidget* parent, const QString& title, const QString& path, const QString& filter)
{
    // Gives an empty string when the user cancels, which SaveCsv takes as the sign to stop.
    return QFileDialog::getSaveFileName(parent, title, path, filter);
}

bool DefaultConfirmDiscard(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(SeriesPanelTitle),
                    QString::fromUtf8(DiscardSeriesQuestion), QMessageBox::NoButton, parent);
    QPushButton* discard = box.addButton(QString::fromUtf8(DiscardCaption), QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(QString::fromUtf8(CancelCaption), QMessageBox::RejectRole));
    box.exec();
    // Cancel is the default button, and closing the box counts as its reject button, so only a
    // deliberate choice of the discard button gives true.
    return box.clickedButton() == discard;
}
}  // namespace

// Qt::Tool makes the panel a window of its own although form is its parent; it is still destroyed
// together with form.
TSeriesPanel::TSeriesPanel(QWidget* form, TSeriesModel& model, TSceneSession& session)
    : QWidget(form, Qt::Tool),
      model_(model),
      session_(session)
{
    setObjectName("SeriesPanel");
    setWindowTitle(QString::fromUtf8(SeriesPanelTitle));
    setAccessibleName(QString::fromUtf8(SeriesPanelTitle));
    // Both are called without a test for being empty, so whatever replaces them must be callable.
    AskSavePath = DefaultAskSavePath;
    ConfirmDiscard = DefaultConfirmDiscard;

    const auto button = [this](const char* caption, const char* name, void (TSeriesPanel::*action)()) {
        auto* made = new QPushButton(QString::fromUtf8(caption), this);
        made->setObjectName(name);
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return made;
    };
    TakeButton = button(TakeReadingCaption, "TakeReading", &TSeriesPanel::TakeReading);
    TakeButton->setToolTip(QStringLiteral("Die Streifen jetzt als neue Zeile (M)"));
    RemoveButton = button(RemoveRowCaption, "RemoveRow", &TSeriesPanel::RemoveRow);
    NewButton = button(NewSeriesCaption, "NewSeries", &TSeriesPanel::NewSeries);
    CopyButton = button(CopyTableCaption, "CopyTable", &TSeriesPanel::CopyTable);
    CopyButton->setToolTip(QStringLiteral("Tabelle für die Tabellenkalkulation kopieren (Strg+Umschalt+C)"));
    SaveButton = button(SaveCsvCaption, "SaveCsv", &TSeriesPanel::SaveCsv);

    Table = new QTableWidget(0, static_cast<int>(SeriesColumnCount), this);
    Table->setObjectName("SeriesTable");
    QStringList titles;
    // The unit on a line of its own, so that the columns are as narrow as their numbers allow.
    for (const std::string& title : SeriesColumnTitles())
        titles << Qs(title).replace(QStringLiteral(" ("), QStringLiteral("\n("));
    Table->setHorizontalHeaderLabels(titles);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setWordWrap(false);
    Table->verticalHeader()->setVisible(false);
    Table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Table->setAccessibleName(QString::fromUtf8(SeriesPanelTitle));
    connect(Table, &QTableWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });

    ViewSwitch = new QComboBox(this);
    ViewSwitch->setObjectName("PlotView");
    ViewSwitch->setAccessibleName(QString::fromUtf8(PlotViewSwitchName));
    // Each entry carries its view as item data, so the slot and Refresh go by the view and not by
    // its place in the list.
    for (const TSeriesPlotView view : {TSeriesPlotView::SpacingOverVoltage, TSeriesPlotView::MeasuredOverPredicted})
        ViewSwitch->addItem(QString::fromUtf8(SeriesPlotViewTitle(view)), static_cast<int>(view));
    // activated comes only from the user's choice, not from setCurrentIndex, so Refresh can set
    // the entry without starting this slot again.
    connect(ViewSwitch, &QComboBox::activated, this, [this](int index) {
        Guarded(this, [&] {
            model_.SetView(static_cast<TSeriesPlotView>(ViewSwitch->itemData(index).toInt()));
            Refresh();
        });
    });

    Plot = new TSeriesPlotWidget(this, model_);
    Status = new QLabel(this);
    Status->setObjectName("SeriesStatus");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {TakeButton, RemoveButton, NewButton, CopyButton, SaveButton})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* plotColumn = new QVBoxLayout;
    plotColumn->addWidget(ViewSwitch);
    plotColumn->addWidget(Plot);
    plotColumn->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(Table, 1);
    body->addLayout(plotColumn);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(buttons);
    whole->addLayout(body, 1);
    whole->addWidget(Status);
    setTabOrder(SaveButton, Table);
    setTabOrder(Table, ViewSwitch);
    setTabOrder(ViewSwitch, Plot);

    // These come last because they reach into the table, the plot, the buttons and the view
    // switch, which must exist by then.
    SetZoom(1);
    Refresh();
}

void TSeriesPanel::SetZoom(double zoom)
{
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    QFont font = this->font();
    // Rounded to the nearest pixel: zoom 1.3 gives 15.6, so 16. The children inherit this font, so
    // the table's columns are fitted after it is set, and the window's size is adjusted after
    // that, once the table's minimum width is known.
    font.setPixelSize(static_cast<int>(std::lround(FontPixelSize * zoom)));
    setFont(font);
    Plot->SetZoom(zoom);
    FitTable();
    adjustSize();
}

void TSeriesPanel::Refresh()
{
    // Selection and view are shown from here as well, so a change of either appears only if it
    // changes Revision() too.
    if (shownRevision_ == model_.Revision())
        return;
    shownRevision_ = model_.Revision();
    FillTable();
    RemoveButton->setEnabled(model_.Selected().has_value());
    setAccessibleDescription(Qs(SeriesSummary(model_.RowCount())));
    ViewSwitch->setCurrentIndex(ViewSwitch->findData(static_cast<int>(model_.View())));
    Plot->update();
}

void TSeriesPanel::FillTable()
{
    // Changing the rows and the selection below makes the table emit itemSelectionChanged. Without
    // this flag clearSelection would reach SelectionChanged, which would set the model's selection
    // to none before it is read a few lines further on.
    filling_ = true;
    const auto& rows = model_.Series().Rows();
    Table->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TSeriesCells cells = SeriesRowCells(rows[r]);
        for (int c = 0; c < static_cast<int>(SeriesColumnCount); ++c) {
            auto* item = new QTableWidgetItem(Qs(cells[static_cast<std::size_t>(c)]));
            item->setTextAlignment(Qt::AlignVCenter | (c == RemarkColumn ? Qt::AlignLeft : Qt::AlignRight));
            // The table takes ownership of the item and deletes the one that was in this cell, so
            // no pointer to a cell's item outlives a refill.
            Table->setItem(static_cast<int>(r), c, item);
        }
    }
    FitTable();
    Table->clearSelection();
    if (const auto selected = model_.Selected()) {
        Table->selectRow(static_cast<int>(*selected));
        Table->scrollToItem(Table->item(static_cast<int>(*selected), 0));
    }
    filling_ = false;
}

void TSeriesPanel::FitTable()
{
    // Every column in view without scrolling sideways, whatever the zoom.
    Table->resizeColumnsToContents();
    // Columns, the frame on both sides and room for a vertical scroll bar: 600 + 2 * 1 + 16 would
    // give 618. The bar's room is always included, so the columns still fit when many rows make it
    // appear.
    Table->setMinimumWidth(Table->horizontalHeader()->length() + 2 * Table->frameWidth() +
                           Table->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void TSeriesPanel::SelectionChanged()
{
    if (filling_)
        return;
    Guarded(this, [this] {
        const QList<QTableWidgetItem*> items = Table->selectedItems();
        // Only one whole row can be selected, so the selected items share a row and the first is
        // enough. The row number is also the index into the series, as FillTable writes the rows
        // in order.
        model_.Select(items.isEmpty() ? std::nullopt : std::optional<std::size_t>(items.first()->row()));
        // A refill here deletes the items the list points to, so they must not be used after this
        // call.
        Refresh();
    });
}

void TSeriesPanel::TakeReading()
{
    Guarded(this, [this] {
        model_.TakeReading(session_);
        Status->clear();
        Refresh();
    });
}

void TSeriesPanel::RemoveRow()
{
    Guarded(this, [this] {
        model_.RemoveSelected();
        Refresh();
    });
}

void TSeriesPanel::NewSeries()
{
    Guarded(this, [this] {
        // An empty series is cleared without a question; if the user declines, model and status
        // stay as they are.
        if (model_.RowCount() > 0 && !ConfirmDiscard(this))
            return;
        model_.Clear();
        Status->clear();
        Refresh();
    });
}

void TSeriesPanel::CopyTable()
{
    Guarded(this, [this] {
        QGuiApplication::clipboard()->setText(Qs(SeriesTabText(model_.Series())));
        Status->setText(Qs(TableCopiedText(model_.RowCount())));
    });
}

void TSeriesPanel::SaveCsv()
{
    Guarded(this, [this] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path =
            AskSavePath(this, QStringLiteral("Messreihe als CSV speichern"),
                        QDir(folder).filePath(QString::fromUtf8(SeriesFileName)), QString::fromUtf8(SeriesFileFilter));
        if (path.isEmpty())
            return;  // nothing is written without the user asking
        // Made after the dialog, which runs an event loop of its own, so the file gets the rows as
        // they stand once the name is chosen.
        const std::string bytes = SeriesCsvText(model_.Series());
        const std::string shownName = QDir::toNativeSeparators(path).toStdString();
        // What counts is whether there is an error number, not its value: 0 is a failure too, and
        // only an empty result means the file was written.
        if (const std::optional<int> error =
                WriteWholeFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
            // An earlier success message must not stand beside the error.
            Status->clear();
            ShowErrorBox(this, Qs(SeriesSaveFailedText(shownName, FileErrorText(*error))));
            return;
        }
        Status->setText(Qs(SeriesSavedText(shownName)));
    });
}

void TSeriesPanel::ShowWithoutFocus()
{
    if (isVisible())
        return;
    // Set for this one show() only, so that showing the window in another way later activates it
    // as usual. A panel already visible is left untouched, not even raised.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void TSeriesPanel::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Qt hides the window only after this handler returns, so isVisible() is still true inside
    // OnClosed.
    if (OnClosed)
        OnClosed();
}

}  // namespace keilfeld
