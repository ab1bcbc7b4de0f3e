/*
 * Draws the measuring tape and its reading over the parent widget and lets mouse and arrow keys
 * move it. The tape's position, grabbed part and shown flag live in the shared TRuler; this widget
 * keeps only the drag in progress. Input is converted to layout units and handed to the ruler,
 * then Sync brings description, visibility and picture up to date. Code that changes the ruler
 * from outside has to call Sync too, as the form's check box handler does.
 */
#include "ui/ruler_overlay.hpp"

#include "scene/ruler_marks.hpp"
#include "texts/series_texts.hpp"
#include "ui/error_box.hpp"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace keilfeld {

namespace {
// The tape is kept in these layout units whatever the zoom; ToLayout and the painter's scale
// convert in opposite directions and have to use the same two sizes.
constexpr double LayoutWidth = 600, LayoutHeight = 710;
// The reading's box: dark ground, light text, small.
const QColor LabelGround{25, 25, 25};
const QColor LabelText{255, 255, 255};
constexpr int LabelPixelSize = 11;
constexpr double LabelPadding = 3;

QPointF At(TScenePoint p) { return {p.X + 0.5, p.Y + 0.5}; }  // the pixel's centre: 1 px lines land on it
}  // namespace

// The ruler is held by reference and must outlive this widget. The wavelength function must be
// callable from the start, since Sync already calls it here.
TRulerOverlay::TRulerOverlay(QWidget* parent, TRuler& ruler, std::function<std::optional<double>()> wavelength)
    : QWidget(parent),
      ruler_(ruler),
      wavelength_(std::move(wavelength))
{
    setObjectName("Ruler");
    setGeometry(parent->rect());
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // the cursor tells what a press would take
    setAccessibleName(QString::fromUtf8(RulerName));
    parent->installEventFilter(this);
    Sync();
}

bool TRulerOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The scene panel's size follows the zoom; the tape follows the panel.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base class returns false, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void TRulerOverlay::Sync()
{
    const TRulerMarks marks = RulerMarksOf(ruler_, wavelength_());
    const QString description = QString::fromUtf8(RulerCaption) + ": " + QString::fromUtf8(marks.Label);
    // Set only when the text differs, so a Sync that leaves the reading alone does not notify
    // assistive technology again.
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
    setVisible(ruler_.Shown());
    update();
}

TScenePoint TRulerOverlay::ToLayout(QPointF p) const
{
    // On a panel 900 wide, x 450 becomes 450 * 600 / 900 = 300.
    return {p.x() * LayoutWidth / width(), p.y() * LayoutHeight / height()};
}

void TRulerOverlay::paintEvent(QPaintEvent*)
{
    const TRulerMarks marks = RulerMarksOf(ruler_, wavelength_());
    QPainter painter(this);
    painter.scale(width() / LayoutWidth, height() / LayoutHeight);
    painter.setPen(QPen(RulerColor, 1, Qt::SolidLine, Qt::FlatCap));
    const auto line = [&painter](const TRulerLine& l) { painter.drawLine(At(l.From), At(l.To)); };
    line(marks.Tape);
    for (const TRulerLine& l : marks.Caps)
        line(l);
    for (const TRulerLine& l : marks.Ticks)
        line(l);

    QFont font = this->font();
    font.setPixelSize(LabelPixelSize);
    painter.setFont(font);
    const QString label = QString::fromUtf8(marks.Label);
    const QSizeF text = QFontMetricsF(font).size(Qt::TextSingleLine, label);
    // The padding is 3 on the left and right but only 1.5 above and below: a text of 40 x 13 gets
    // a box of 46 x 16.
    QRectF box(0, 0, text.width() + 2 * LabelPadding, text.height() + LabelPadding);
    box.moveCenter(QPointF(marks.LabelAnchor.X, marks.LabelAnchor.Y));
    painter.fillRect(box, LabelGround);
    if (hasFocus()) {
        // The focus shows as the box's frame in the tape's colour.
        painter.drawRect(box);
    }
    // Changed only now, because the focus frame above is drawn with the tape's pen.
    painter.setPen(LabelText);
    painter.drawText(box, Qt::AlignCenter, label);
}

void TRulerOverlay::mousePressEvent(QMouseEvent* event)
{
    const TScenePoint p = ToLayout(event->position());
    const TRulerPart part = event->button() == Qt::LeftButton ? ruler_.PartAt(p) : TRulerPart::None;
    if (part == TRulerPart::None) {
        event->ignore();  // the scene beneath takes it
        return;
    }
    // The grabbed part stays chosen after the release, so the arrow keys go on moving what the
    // mouse last took.
    ruler_.Grab(part);
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
    dragFrom_ = p;
    setFocus(Qt::MouseFocusReason);
    update();
}

void TRulerOverlay::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        const bool onTape = ruler_.PartAt(ToLayout(event->position())) != TRulerPart::None;
        setCursor(onTape ? Qt::OpenHandCursor : Qt::ArrowCursor);
        event->ignore();
        return;
    }
    Guarded(this, [&] {
        const TScenePoint p = ToLayout(event->position());
        ruler_.MoveBy(ruler_.Grabbed(), p.X - dragFrom_.X, p.Y - dragFrom_.Y);
        // Each move counts from the previous event: going from 100 to 103 moves the part by 3, and
        // the next event is measured from 103.
        dragFrom_ = p;
        Sync();
    });
}

void TRulerOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button does not end a drag made with the left one.
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        setCursor(Qt::OpenHandCursor);
    }
}

void TRulerOverlay::keyPressEvent(QKeyEvent* event)
{
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    // The digit keys only choose the part that later arrow keys move, and return before the step.
    case Qt::Key_1: ruler_.Grab(TRulerPart::EndA); return;
    case Qt::Key_2: ruler_.Grab(TRulerPart::EndB); return;
    case Qt::Key_0: ruler_.Grab(TRulerPart::Body); return;
    // Other keys go to the base class, which leaves them unaccepted so that the parent can have
    // them.
    default: QWidget::keyPressEvent(event); return;
    }
    Guarded(this, [&] {
        ruler_.Step(ruler_.Grabbed(), dx, dy, event->modifiers().testFlag(Qt::ShiftModifier));
        Sync();
    });
}

void TRulerOverlay::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The box's frame depends on hasFocus, so gaining or losing the focus needs a repaint.
    update();
}

void TRulerOverlay::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace keilfeld
