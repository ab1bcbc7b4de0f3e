/*
 * Shows a measurement series as a plot, painted by the core at a fixed size, stretched to the
 * widget and lettered by Qt. Painting and copying both go through Picture, which keeps the
 * composed image until the model's revision or the widget's size changes. The copy keys take two
 * steps: event claims them, then keyPressEvent copies.
 */
#include "ui/series_plot_widget.hpp"

#include "scene/scene_surface.hpp"
#include "scene/series_plot_picture.hpp"
#include "texts/series_texts.hpp"
#include "ui/error_box.hpp"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace keilfeld {

namespace {
// Small and light on the plot's dark ground.
constexpr int TextPixelSize = 10;
const QColor TextColor{230, 230, 230};

QRectF TextBox(const TPlotText& text, QSizeF size)
{
    // X and Y are the text's anchor: for a box 40 wide at X 100, Center puts the left edge at 80
    // and Right at 60.
    double x = text.X, y = text.Y;
    if (text.Horizontal == THorizontalAlign::Center)
        x -= size.width() / 2;
    else if (text.Horizontal == THorizontalAlign::Right)
        x -= size.width();
    if (text.Vertical == TVerticalAlign::Middle)
        y -= size.height() / 2;
    else if (text.Vertical == TVerticalAlign::Bottom)
        y -= size.height();
    return {QPointF(x, y), size};
}
}  // namespace

TSeriesPlotWidget::TSeriesPlotWidget(QWidget* parent, const TSeriesModel& model) : QWidget(parent), model_(model)
{
    setObjectName("SeriesPlot");
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QString::fromUtf8(SeriesPlotName));
    SetZoom(1);
}

void TSeriesPlotWidget::SetZoom(double zoom)
{
    zoom_ = zoom;
    setFixedSize(static_cast<int>(std::lround(SeriesPlotWidth * zoom)),
                 static_cast<int>(std::lround(SeriesPlotHeight * zoom)));
    update();
}

QImage TSeriesPlotWidget::Picture() const
{
    // With picture_ still null, the first call composes. A zoom that changes size() recomposes
    // too, even at the same revision.
    if (revision_ == model_.Revision() && picture_.size() == size())
        return picture_;
    const std::vector<TMeasurementRow>& rows = model_.Series().Rows();
    const TSeriesPlotView view = model_.View();
    TPixelImage pixels(SeriesPlotWidth, SeriesPlotHeight, DesktopPixel);
    PaintSeriesPlot(pixels, rows, view);
    // This QImage borrows the pixels' memory without copying it, so pixels must outlive the
    // drawing of plot.
    const QImage plot(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                      pixels.Width() * 4, QImage::Format_RGB32);

    QImage picture(size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.drawImage(picture.rect(), plot);  // whole pixels, no smoothing
    // From here on coordinates are the plot's own, so text positions and font size grow with the
    // zoom. The ratio uses the rounded widget size, as the stretched image does.
    painter.scale(width() / double(SeriesPlotWidth), height() / double(SeriesPlotHeight));
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = this->font();
    font.setPixelSize(TextPixelSize);
    painter.setFont(font);
    painter.setPen(TextColor);
    const QFontMetricsF metrics(font);
    for (const TPlotText& text : SeriesPlotTexts(SeriesPlotScaleOf(rows, view), view)) {
        const QString words = QString::fromUtf8(text.Text);
        painter.drawText(TextBox(text, metrics.size(Qt::TextSingleLine, words)), Qt::AlignCenter, words);
    }
    painter.end();
    picture_ = picture;
    revision_ = model_.Revision();
    return picture_;
}

void TSeriesPlotWidget::CopyPicture() const { QGuiApplication::clipboard()->setImage(Picture()); }

void TSeriesPlotWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Picture());
    if (hasFocus()) {
        painter.setPen(QPen(TextColor, 1, Qt::DotLine));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so unshrunk
        // its right and bottom edges would be cut off.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

bool TSeriesPlotWidget::event(QEvent* event)
{
    // With the focus here, the copy keys copy the plot, not the window's scene.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Accepting the override makes Qt send the keys on as an ordinary press, which
        // keyPressEvent handles.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TSeriesPlotWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Guarded(this, [this] { CopyPicture(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace keilfeld
