// Measuring in the window: the "Lineal" over the scene and the "Messreihe" panel, its rows
// against the trace tool's, its copies and its CSV file.

#include "scene/ruler_marks.hpp"
#include "scene/series_plot_picture.hpp"
#include "tests/ui/form_fixture.hpp"
#include "texts/series_export.hpp"
#include "ui/ruler_overlay.hpp"
#include "ui/series_panel.hpp"
#include "ui/series_plot_widget.hpp"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <memory>

namespace keilfeld::testing {
namespace {

using MeasuringTest = FormTest;

// The text of the first message box that action opens; each box is closed as it comes.
QString BoxTextDuring(const std::function<void()>& action)
{
    auto text = std::make_shared<QString>();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (text->isEmpty())
                *text = box->text();
            box->accept();
        }
    });
    watch.start(5);
    action();
    return *text;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget* fallback)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    QTest::keyClick(target, key, modifiers);
}

bool Near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue()) < 6;
}

// Pixels of colour within radius of (x, y).
int CountNear(const QImage& image, int x, int y, int radius, QColor colour)
{
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.rect().contains(x + dx, y + dy))
                count += Near(image.pixel(x + dx, y + dy), colour);
    return count;
}

// The window's readings at three voltages after a run held at the same step equal, byte for
// byte, what the trace tool prints for the same series; the plot then shows the measured points
// where the core puts them, and copies itself from the focus.
TEST_F(MeasuringTest, RowsEqualTheTraceToolsAndThePlotShowsThem)
{
    constexpr int Speed = 40, Steps = 100000;
    QProcess tool;
    tool.start(KEILFELD_TRACE,
               {"--series", "4000:8000:2000", "--speed", QString::number(Speed), "--steps", QString::number(Steps)});

    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); }).Then([&] { form->ScrollBar2->setValue(Speed); });
    for (const int voltage : {4000, 6000, 8000}) {
        script
            .Then([&, voltage] {
                form->ScrollBar1->setValue(voltage);
                form->Session.HoldNextRunAt(Steps);
                Click(form->Button1);
            })
            .WaitUntil("the run held", [&] { return form->Button4->isVisible() && form->Simulation.Paused; })
            .Then([&] { Press(Qt::Key_M, Qt::NoModifier, form.get()); });
    }
    script.Then([&] {
        Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, form.get());
        form->Simulation.Paused = false;
        form->Simulation.Stopped = true;
    });
    EXPECT_EQ(script.Run(), "");

    if (tool.state() != QProcess::NotRunning) {
        ASSERT_TRUE(tool.waitForFinished(60000));
    }
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(tool.exitCode(), 0);
    const QByteArray expected = tool.readAllStandardOutput();
    // Every "Start" kept the readings before it.
    ASSERT_EQ(form->Series.RowCount(), 3u);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8().toStdString(), expected.toStdString());
    EXPECT_EQ(form->SeriesPanel->Status->text().toStdString(), "Tabelle mit 3 Messwerten kopiert");
    EXPECT_TRUE(form->SeriesPanel->isVisible());
    EXPECT_EQ(form->SeriesPanel->Table->rowCount(), 3);

    // Each row's measured point in the plot's grab, at the plot's zoom.
    TSeriesPlotWidget* plot = form->SeriesPanel->Plot;
    const double zoom = plot->width() / double(SeriesPlotWidth);
    const QImage shown = plot->grab().toImage();
    const auto& rows = form->Series.Series().Rows();
    const TSeriesPlotScale scale = SeriesPlotScaleOf(rows, form->Series.View());
    for (const TMeasurementRow& row : rows) {
        const TRowPlotPoints points = RowPlotPoints(scale, form->Series.View(), row);
        ASSERT_TRUE(points.Measured.has_value());
        // The square's corner: the predicted disc painted over it leaves the corners.
        const int x = static_cast<int>((points.Measured->X + MeasuredMarkerRadius) * zoom);
        const int y = static_cast<int>((points.Measured->Y + MeasuredMarkerRadius) * zoom);
        EXPECT_TRUE(Near(shown.pixel(x, y), QColor::fromRgb(Rgb32Of(MeasuredPointColor))))
            << points.Measured->X << "," << points.Measured->Y;
    }

    // With the fringes shown the ruler reads in wavelengths too.
    Click(form->CheckBox3);
    ASSERT_TRUE(form->Session.FringeMeasurement().has_value());
    const TRulerMarks marks = RulerMarksOf(form->Ruler, form->Session.FringeMeasurement()->Wavelength);
    EXPECT_NE(marks.Label.find("λ"), std::string::npos);
    EXPECT_EQ(form->RulerOverlay->accessibleDescription().toStdString(), "Lineal: " + marks.Label);

    form->SeriesPanel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->SeriesPanel));
    plot->setFocus(Qt::TabFocusReason);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(plot, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), plot->size());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), plot->Picture().convertToFormat(QImage::Format_RGB32));
}

// The keys reach their actions from the main window.
TEST_F(MeasuringTest, KeysReachTheirActions)
{
    Click(form->Button6);
    struct TKeyCase {
        const char* What;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::function<bool()> Done;
    };
    const TKeyCase cases[] = {
        {"L shows the ruler", Qt::Key_L, Qt::NoModifier,
         [&] { return form->CheckBox6->isChecked() && form->Ruler.Shown() && form->RulerOverlay->isVisible(); }},
        {"L again hides it", Qt::Key_L, Qt::NoModifier,
         [&] { return !form->Ruler.Shown() && !form->RulerOverlay->isVisible(); }},
        {"R shows the series' panel", Qt::Key_R, Qt::NoModifier,
         [&] { return form->CheckBox7->isChecked() && form->SeriesPanel->isVisible(); }},
        {"R again hides it", Qt::Key_R, Qt::NoModifier, [&] { return !form->SeriesPanel->isVisible(); }},
        {"R shows it again", Qt::Key_R, Qt::NoModifier, [&] { return form->SeriesPanel->isVisible(); }},
        {"closing the panel unticks its box", Qt::Key_unknown, Qt::NoModifier,
         [&] { return form->SeriesPanel->close() && !form->CheckBox7->isChecked(); }},
        {"M takes a reading and shows the panel, the focus stays", Qt::Key_M, Qt::NoModifier,
         [&] {
             return form->Series.RowCount() == 1 && form->SeriesPanel->isVisible() && form->CheckBox7->isChecked() &&
                    QApplication::focusWidget() == form->Button1;
         }},
        {"Ctrl+Shift+C copies the table", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier,
         [&] {
             return QGuiApplication::clipboard()->text().toStdString() == SeriesTabText(form->Series.Series()) &&
                    form->SeriesPanel->Status->text() == "Tabelle mit 1 Messwert kopiert";
         }},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.What);
        form->Button1->setFocus();
        if (c.Key != Qt::Key_unknown)
            QTest::keyClick(form->Button1, c.Key, c.Modifiers);
        EXPECT_TRUE(c.Done());
    }
    // Ctrl+C still copies the scene, not the table.
    QTest::keyClick(form->Button1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(600, 710));
}

// M in the middle of a step's drawing waits for the step's end, where the wave fronts are whole.
TEST_F(MeasuringTest, AReadingDuringADrawingIsTakenAtTheStepsEnd)
{
    std::int64_t takenAt = 0;
    TUiScript script(*form, TUiScript::TPace::EveryPass);
    script.OnEveryStep([&](std::int64_t step, int) {
        if (takenAt == 0 && form->Series.RowCount() == 1)
            takenAt = step;
    });
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("a drawing under way",
                   [&] { return form->RunHost.ActiveWaveFronts() > 3 && form->RunHost.ProcessingDrawingMessages(); })
        .Then([&] {
            QTest::keyClick(form->Button3, Qt::Key_M);
            EXPECT_EQ(form->Series.RowCount(), 0u) << "not in the middle of the step";
        })
        .WaitUntil("the reading", [&] { return takenAt != 0; })
        .Then([&] { form->Simulation.Stopped = true; });
    EXPECT_EQ(script.Run(), "");
    EXPECT_EQ(form->Series.RowCount(), 1u);
}

// "Als CSV speichern" writes SeriesCsvText where the dialog says, all or nothing; a path that
// cannot be written gives the German message and leaves nothing behind.
TEST_F(MeasuringTest, SavesTheCsvOrSaysWhyNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Click(form->Button6);
    for (const int voltage : {4000, 8000}) {
        form->ScrollBar1->setValue(voltage);
        QTest::keyClick(form->Button1, Qt::Key_M);
    }
    TSeriesPanel& panel = *form->SeriesPanel;
    QString asked;
    QString answer;
    panel.AskSavePath = [&](QWidget*, const QString& title, const QString& path, const QString& filter) {
        EXPECT_EQ(title.toStdString(), "Messreihe als CSV speichern");
        EXPECT_TRUE(path.endsWith("/Messreihe.csv"));
        EXPECT_EQ(filter.toStdString(), "CSV-Tabelle (*.csv)");
        asked = path;
        return answer;
    };
    const std::string csv = SeriesCsvText(form->Series.Series());

    answer = dir.filePath("Reihe.csv");
    EXPECT_EQ(BoxTextDuring([&] { Click(panel.SaveButton); }), "");
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(ReadFile(answer).toStdString(), csv);
    EXPECT_EQ(panel.Status->text().toStdString(), "Messreihe gespeichert: " + answer.toStdString());

    // Cancelled: nothing written, no message.
    answer.clear();
    EXPECT_EQ(BoxTextDuring([&] { Click(panel.SaveButton); }), "");

    QFile plain(dir.filePath("keinOrdner"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ordner.csv"));
    struct TFailure {
        QString Path;
        std::string Reason;
    };
    const TFailure failures[] = {
        {dir.filePath("fehlt/Reihe.csv"), "den Ordner gibt es nicht"},
        {dir.filePath("keinOrdner/Reihe.csv"), "ein Teil des Pfads ist kein Ordner"},
        {dir.filePath("Ordner.csv"), "das ist ein Ordner"},
    };
    for (const TFailure& f : failures) {
        SCOPED_TRACE(f.Path.toStdString());
        answer = f.Path;
        const QString message = BoxTextDuring([&] { Click(panel.SaveButton); });
        EXPECT_EQ(message.toStdString(), "Die Messreihe konnte nicht als " + f.Path.toStdString() +
                                             " gespeichert werden: " + f.Reason + ". Es wurde nichts geschrieben.");
        EXPECT_FALSE(QFileInfo(f.Path).isFile());
    }
    // Only the saved file and the two obstacles are in the folder: no temporary file left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 3);

    // An existing file in a folder that cannot be written stays as it was (root writes anyway).
    if (geteuid() != 0) {
        answer = dir.filePath("Reihe.csv");
        form->ScrollBar1->setValue(6000);
        QTest::keyClick(form->Button1, Qt::Key_M);
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const QString message = BoxTextDuring([&] { Click(panel.SaveButton); });
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(message.endsWith("keine Schreibberechtigung. Es wurde nichts geschrieben."))
            << message.toStdString();
        EXPECT_EQ(ReadFile(answer).toStdString(), csv);
    }
}

// The table follows the model both ways: a click selects the model's row, "Zeile entfernen"
// takes it and selects the next, "Neu" asks first and empties only when told; the switch
// changes the plot's view.
TEST_F(MeasuringTest, TableSelectionRemovalNewSeriesAndViewSwitch)
{
    Click(form->Button6);
    for (const int voltage : {3000, 5000, 7000}) {
        form->ScrollBar1->setValue(voltage);
        QTest::keyClick(form->Button1, Qt::Key_M);
    }
    TSeriesPanel& panel = *form->SeriesPanel;
    QTableWidget& table = *panel.Table;
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.columnCount(), 7);
    EXPECT_EQ(table.item(1, 0)->text().toStdString(), "5,0");
    EXPECT_TRUE(table.item(1, 0)->textAlignment() & Qt::AlignRight);
    EXPECT_EQ(form->Series.Selected(), std::optional<std::size_t>(2)) << "a new reading is selected";
    EXPECT_EQ(table.selectedItems().first()->row(), 2);

    const QRect firstRow = table.visualItemRect(table.item(0, 1));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, firstRow.center());
    EXPECT_EQ(form->Series.Selected(), std::optional<std::size_t>(0));
    Click(panel.RemoveButton);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.item(0, 0)->text().toStdString(), "5,0");
    EXPECT_EQ(form->Series.Selected(), std::optional<std::size_t>(0));
    EXPECT_EQ(panel.accessibleDescription().toStdString(), "Messreihe: 2 Messwerte");

    bool discard = false;
    int asked = 0;
    panel.ConfirmDiscard = [&](QWidget*) {
        ++asked;
        return discard;
    };
    Click(panel.NewButton);
    EXPECT_EQ(form->Series.RowCount(), 2u) << "not discarded when the user declines";
    discard = true;
    Click(panel.NewButton);
    EXPECT_EQ(form->Series.RowCount(), 0u);
    EXPECT_EQ(table.rowCount(), 0);
    Click(panel.NewButton);
    EXPECT_EQ(asked, 2) << "an empty series is not asked about";

    const QImage againstVoltage = panel.Plot->Picture();
    panel.ViewSwitch->setFocus();
    QTest::keyClick(panel.ViewSwitch, Qt::Key_Down);
    EXPECT_EQ(form->Series.View(), TSeriesPlotView::MeasuredOverPredicted);
    EXPECT_NE(panel.Plot->Picture(), againstVoltage);
}

// The ruler over the scene: drawn where its marks say, dragged by the pointer at the zoom,
// moved by the keys while it has the focus.
TEST_F(MeasuringTest, RulerIsDrawnDraggedAndMovedByKeys)
{
    Click(form->Button6);
    const QImage before = form->Panel1->grab().toImage();
    QTest::keyClick(form->Button1, Qt::Key_L);
    ASSERT_TRUE(form->RulerOverlay->isVisible());
    const double zoom = form->Panel1->width() / 600.0;
    const QImage shown = form->Panel1->grab().toImage();
    const TRulerMarks marks = RulerMarksOf(form->Ruler, std::nullopt);
    std::vector<TRulerLine> lines = marks.Ticks;
    lines.push_back(marks.Tape);
    lines.insert(lines.end(), marks.Caps.begin(), marks.Caps.end());
    for (const TRulerLine& line : lines) {
        const int x = static_cast<int>((line.From.X + line.To.X) / 2 * zoom),
                  y = static_cast<int>((line.From.Y + line.To.Y) / 2 * zoom);
        EXPECT_GT(CountNear(shown, x, y, 1, RulerColor), 0) << x << "," << y;
        EXPECT_EQ(CountNear(before, x, y, 1, RulerColor), 0);
    }
    EXPECT_EQ(form->RulerOverlay->accessibleName().toStdString(), "Lineal auf der Szene");
    EXPECT_EQ(form->RulerOverlay->accessibleDescription().toStdString(), "Lineal: " + marks.Label);

    // End B dragged by (36, -24) screen pixels at zoom 1.5.
    form->WindowZoom.Set(TZoomSetting{.Fit = false, .Factor = 1.5, .AtMostFit = false});
    const double z = form->RulerOverlay->width() / 600.0;
    ASSERT_NEAR(z, 1.5, 0.01);
    EXPECT_EQ(form->SeriesPanel->Plot->size(), QSize(450, 330)) << "the plot follows the zoom too";
    const TScenePoint a = form->Ruler.A(), b = form->Ruler.B();
    const QPoint grab(static_cast<int>(std::lround(b.X * z)), static_cast<int>(std::lround(b.Y * z)));
    QTest::mousePress(form->RulerOverlay, Qt::LeftButton, {}, grab);
    QTest::mouseMove(form->RulerOverlay, grab + QPoint(18, -12));
    QTest::mouseMove(form->RulerOverlay, grab + QPoint(36, -24));
    QTest::mouseRelease(form->RulerOverlay, Qt::LeftButton, {}, grab + QPoint(36, -24));
    EXPECT_NEAR(form->Ruler.B().X, b.X + 36 / z, 0.05);
    EXPECT_NEAR(form->Ruler.B().Y, b.Y - 24 / z, 0.05);
    EXPECT_EQ(form->Ruler.A(), a);
    EXPECT_EQ(QApplication::focusWidget(), form->RulerOverlay) << "a press on the tape focuses it";
    EXPECT_EQ(form->RulerOverlay->accessibleDescription().toStdString(),
              "Lineal: " + RulerMarksOf(form->Ruler, std::nullopt).Label);

    // Keys: the grabbed end B, then the whole tape (0), with Shift ten pixels.
    const TScenePoint b1 = form->Ruler.B();
    QTest::keyClick(form->RulerOverlay, Qt::Key_Left);
    EXPECT_EQ(form->Ruler.B(), (TScenePoint{b1.X - 1, b1.Y}));
    EXPECT_EQ(form->Ruler.A(), a);
    QTest::keyClick(form->RulerOverlay, Qt::Key_0);
    QTest::keyClick(form->RulerOverlay, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(form->Ruler.A(), (TScenePoint{a.X, a.Y + 10}));
    EXPECT_EQ(form->Ruler.B(), (TScenePoint{b1.X - 1, b1.Y + 10}));
    QTest::keyClick(form->RulerOverlay, Qt::Key_1);
    QTest::keyClick(form->RulerOverlay, Qt::Key_Right);
    EXPECT_EQ(form->Ruler.A(), (TScenePoint{a.X + 1, a.Y + 10}));
}

}  // namespace
}  // namespace keilfeld::testing
