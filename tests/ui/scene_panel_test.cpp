// The scene panel's economies leave its picture as it was: a frame that shows only the bands
// of rows that changed leaves the window showing exactly the scene's picture, and an overlay
// copied from the image it was painted into once is the overlay painted directly.

#include "scene/fringe_drawing.hpp"
#include "tests/ui/form_fixture.hpp"
#include "ui/zoom.hpp"

#include <QPainter>
#include <QScreen>
#include <QTest>

namespace keilfeld::testing {
namespace {

QImage Picture(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(ScenePanelOverlayTest, TheKeptOverlayIsTheOverlayPaintedDirectlyAtEachScale)
{
    // The fringes' bar and caption, and strokes like their curve.
    const TFringeProfile nothingYet;
    int overlayPaints = 0;
    const auto overlay = [&](QPainter& painter) {
        ++overlayPaints;
        PaintFringes(painter, nothingYet, QStringLiteral("Noch keine Welle am Schirm"));
        QPen pen(QColor(255, 215, 0));
        pen.setWidth(0);
        painter.setPen(pen);
        for (int x = 20; x < 580; x += 3)
            painter.drawLine(x, 660 + (x * 7) % 40, x + 3, 660 + ((x + 3) * 7) % 40);
        painter.drawPoint(590, 690);
    };
    for (const QSize size : {QSize(600, 710), QSize(750, 888), QSize(840, 994), QSize(909, 1076), QSize(1200, 1420)}) {
        QWidget window;
        window.resize(size + QSize(40, 30));
        // Not at the window's corner: the copy must land on the same pixels there too.
        TScenePanel panel(&window, QRect(QPoint(17, 9), size));
        panel.SetDisplayScale(size.width() / 600.0);
        const QImage bare = Picture(window);

        panel.SetOverlay(overlay, FringeOverlayArea);
        overlayPaints = 0;
        const QImage kept = Picture(window);
        EXPECT_EQ(overlayPaints, 1) << size.width();
        EXPECT_EQ(Picture(window), kept) << size.width();
        EXPECT_EQ(overlayPaints, 1) << "painted again without a change, at " << size.width();

        QImage direct = bare;
        {
            QPainter painter(&direct);
            painter.setClipRect(panel.geometry());
            painter.translate(panel.pos());
            painter.scale(size.width() / 600.0, size.height() / 710.0);
            painter.setClipRect(FringeOverlayArea, Qt::IntersectClip);
            overlay(painter);
        }
        EXPECT_NE(kept, bare) << size.width();
        EXPECT_EQ(kept, direct) << size.width();

        // A changed overlay is painted again.
        panel.UpdateOverlay();
        Picture(window);
        EXPECT_EQ(overlayPaints, 3) << size.width();
    }
}

using ScenePanelScreenTest = FormTest;

// What the window holds for the screen (the offscreen platform's grab is its backing store)
// against the scene's picture, after a run whose frames showed only their changed rows.
TEST_F(ScenePanelScreenTest, FramesOfChangedRowsLeaveTheWindowShowingTheScenePicture)
{
    for (const double zoom : {1.0, 1.5}) {
        form->WindowZoom.Set(TZoomSetting{false, zoom, false});
        form->resize(ScaledSize(ClassicLayoutSize, zoom));
        QCoreApplication::processEvents();
        Click(form->Button6);
        const long long updatesBefore = form->Panel1->ScreenUpdates();
        form->RunHost.OnStepEnded = [this](std::int64_t step, int) {
            if (step >= 8000)
                form->Simulation.Stopped = true;
        };
        Click(form->Button1);
        form->RunHost.OnStepEnded = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Panel1->FrameClockRunning(); }, 2000));
        ASSERT_GT(form->Panel1->ScreenUpdates() - updatesBefore, 5) << zoom;
        ASSERT_GT(SilverPixels(), 100) << zoom;

        TScenePanel& panel = *form->Panel1;
        const QPoint at = panel.mapTo(form.get(), QPoint(0, 0));
        const QImage& picture = panel.Surface().DisplayImage();
        const QRect shown = panel.rect() & picture.rect();
        const QImage screen = form->screen()
                                  ->grabWindow(form->winId(), at.x(), at.y(), shown.width(), shown.height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(screen, picture.copy(shown).convertToFormat(QImage::Format_RGB32)) << zoom;
    }
}

}  // namespace
}  // namespace keilfeld::testing
