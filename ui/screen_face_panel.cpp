/*
 * Paints the session's face-on screen into a pixel buffer, shows that buffer stretched over the
 * widget and draws the texts on top at the window's resolution. ShowChanges asks the session's
 * changed flag and passes on to ShowArrivals, which repaints the whole buffer but updates only the
 * areas that can differ; Repaint updates everything. Both paint through Paint, which also clears
 * the flag and renews the accessible description. paintEvent never fills the buffer, but it reads
 * the texts from the session at that moment.
 */
#include "ui/screen_face_panel.hpp"

#include "scene/colors.hpp"
#include "scene/graphic_elements.hpp"
#include "scene/scene_surface.hpp"
#include "scene/screen_face_geometry.hpp"
#include "scene/screen_face_picture.hpp"
#include "scene/session_texts.hpp"
#include "texts/electron_texts.hpp"
#include "ui/form_layout.hpp"
#include "ui/locale_readout.hpp"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStringList>

namespace keilfeld {

namespace {
// The fringes' maxima and spacing, large enough for the back row.
constexpr TFontSpec FringeTextFont{"MS Sans Serif", 20, true, clWhite};
constexpr TFontSpec StageLabelFont{"MS Sans Serif", 11, false, clWhite};
// A stage not yet reached: its count dim on the panel's purple.
constexpr TColor DimText = RGBColor(140, 110, 140);
}  // namespace

// image_ is a view onto the memory of pixels_, 4 bytes a pixel, so pixels_ must stay declared
// before it and keep its buffer for as long as the panel lives.
TScreenFacePanel::TScreenFacePanel(QWidget* parent, TSceneSession& session, std::function<QString()> fringeCaption)
    : QWidget(parent),
      session_(session),
      fringeCaption_(std::move(fringeCaption)),
      pixels_(ScreenFacePanelWidth, ScreenFacePanelHeight, DesktopPixel),
      // Qt only reads them: PaintScreenFace writes them.
      image_(reinterpret_cast<uchar*>(pixels_.Data()), pixels_.Width(), pixels_.Height(), pixels_.Width() * 4,
             QImage::Format_RGB32)
{
    setObjectName("Panel4");
    setGeometry(ScreenFacePanelLeft, 0, ScreenFacePanelWidth, ScreenFacePanelHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString::fromUtf8(ScreenFaceTitle));
}

void TScreenFacePanel::Repaint()
{
    Paint();
    update();
}

QRect TScreenFacePanel::Scaled(const TPixelRect& r) const
{
    const double sx = width() / double(ScreenFacePanelWidth), sy = height() / double(ScreenFacePanelHeight);
    // Whole pixels around the scaled rectangle, so that nothing of it is left out.
    const int left = static_cast<int>(r.Left * sx), top = static_cast<int>(r.Top * sy);
    // With sx at 1.5, a Left of 11 and a Right() of 21 scale to 16.5 and 31.5; the result starts
    // at 16 and is 32 - 16 + 1 = 17 wide, so it covers pixels 16 to 32.
    return QRect(left, top, static_cast<int>(r.Right() * sx + 1) - left + 1,
                 static_cast<int>(r.Bottom() * sy + 1) - top + 1);
}

void TScreenFacePanel::ShowArrivals()
{
    // While hidden the flag is cleared and nothing is painted: the buffer keeps its former content
    // until the next Paint.
    if (!isVisible()) {
        session_.TakeScreenFaceChanged();
        return;
    }
    const TPixelRect film = session_.TakeChangedFilm();
    const int stages = session_.Electrons().StagesReached();
    Paint();
    // Fewer stages than were last shown means the build-up began again, so copies already on
    // screen must go; the partial areas below only cover growth.
    if (!session_.ElectronsShown() || stages < stagesShown_) {
        stagesShown_ = stages;
        update();
        return;
    }
    QRegion changed = Scaled(ScreenFaceTitleRect);
    changed += Scaled(ScreenFaceHistogramRect.Widened(1));
    // film counts from the face's own corner; adding ScreenFaceRect's corner turns it into panel
    // layout pixels before scaling.
    if (!film.IsEmpty())
        changed += Scaled({ScreenFaceRect.Left + film.Left, ScreenFaceRect.Top + film.Top, film.Width, film.Height});
    if (session_.FringesShown()) {
        changed += Scaled(ScreenFaceFringeTextRect);
        changed += Scaled(ScreenFaceMeasurementRect);
    }
    // One box from the first stage's copy to the last stage's label: a stage just reached also
    // turns its label from DimText to white.
    if (stages != stagesShown_) {
        stagesShown_ = stages;
        changed += Scaled(ElectronStageRect(0).United(ElectronStageLabelRect(ElectronStageCount - 1)).Widened(2));
    }
    update(changed);
}

void TScreenFacePanel::Paint()
{
    // Cleared here, so that ShowChanges does not paint the same state a second time.
    session_.TakeScreenFaceChanged();
    PaintScreenFace(pixels_, session_);
    ++repaints_;
    const QString description = QString::fromStdString(ScreenFaceDescriptionOf(session_, LocaleDecimalSeparator()));
    // Setting a description can notify the screen reader, so an unchanged one is not set again at
    // every arrival.
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

void TScreenFacePanel::ShowChanges()
{
    // The flag is taken before visibility is tested, so it is cleared for a hidden panel too.
    if (session_.TakeScreenFaceChanged() && isVisible())
        ShowArrivals();
}

void TScreenFacePanel::SetDisplayScale(double scale)
{
    // The buffer stays at layout size whatever the scale, so it needs no new Paint; only the fonts
    // and the stretching change.
    scale_ = scale;
    update();
}

QString TScreenFacePanel::CountText() const
{
    if (!session_.ElectronsShown())
        return {};
    return QString::fromStdString(ElectronCountText(session_.Electrons().Count()));
}

void TScreenFacePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Each of the core's pixels a block of screen pixels, as the scene's are.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), image_);
    PaintTexts(painter);
}

// scale_ contains the device pixel ratio, which QPainter applies by itself, so it is divided out
// for the fonts: a scale_ of 3 on a screen with ratio 2 gives fonts at zoom 1.5.
void TScreenFacePanel::PaintTexts(QPainter& painter) const
{
    // The texts at the zoom, in the fonts the control panel's labels take at it.
    const double zoom = scale_ / devicePixelRatioF();
    const double sx = width() / double(ScreenFacePanelWidth), sy = height() / double(ScreenFacePanelHeight);
    const auto at = [sx, sy](const TPixelRect& r) {
        return QRectF(r.Left * sx, r.Top * sy, r.Width * sx, r.Height * sy);
    };
    const auto text = [&](const TPixelRect& r, const TFontSpec& font, int flags, const QString& words,
                          TColor color = clWhite) {
        painter.setFont(ToQFont(font, zoom));
        painter.setPen(ToQColor(color));
        painter.drawText(at(r), flags, words);
    };
    text(ScreenFaceTitleRect, layout::WhiteBold13, Qt::AlignLeft | Qt::AlignVCenter,
         QString::fromUtf8(ScreenFaceTitle));
    if (session_.FringesShown()) {
        // On one line where a slightly smaller type lets it, else wrapped at a blank.
        const QString caption = fringeCaption_();
        const QRectF area = at(ScreenFaceFringeTextRect);
        QFont font = ToQFont(FringeTextFont, zoom);
        // The type may shrink to three quarters, cut to whole pixels: from 27 down to 20. This
        // relies on a font sized in pixels; for one sized in points pixelSize() is -1 and the loop
        // does not run.
        const int least = font.pixelSize() * 3 / 4;
        while (font.pixelSize() > least && QFontMetrics(font).horizontalAdvance(caption) > area.width())
            font.setPixelSize(font.pixelSize() - 1);
        painter.setFont(font);
        painter.setPen(ToQColor(clWhite));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
        QStringList lines;
        for (const std::string& line : ScreenFaceMeasurementLines(session_))
            lines << QString::fromStdString(line);
        text(ScreenFaceMeasurementRect, layout::WhiteRegular13, Qt::AlignHCenter | Qt::AlignTop,
             lines.join(QLatin1Char('\n')));
    }
    if (!session_.ElectronsShown())
        return;
    const TElectronScreen& electrons = session_.Electrons();
    // The count shares the title's rectangle, aligned to the right end of the same row.
    text(ScreenFaceTitleRect, layout::WhiteRegular13, Qt::AlignRight | Qt::AlignVCenter, CountText());
    text(ElectronRateLabelRect, layout::WhiteRegular13, Qt::AlignLeft | Qt::AlignVCenter,
         QString::fromStdString(ElectronRateText(session_.ElectronFlow().Rate())));
    text(ElectronStagesTitleRect, layout::WhiteBold13, Qt::AlignLeft | Qt::AlignVCenter,
         QString::fromUtf8(ElectronStagesTitle));
    // With 2 stages reached, labels 0 and 1 are white and the later ones dim.
    for (int i = 0; i < ElectronStageCount; ++i)
        text(ElectronStageLabelRect(i), StageLabelFont, Qt::AlignCenter,
             QString::fromStdString(GroupedNumber(TElectronScreen::Stages[static_cast<std::size_t>(i)])),
             i < electrons.StagesReached() ? clWhite : DimText);
}

}  // namespace keilfeld
