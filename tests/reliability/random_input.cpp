/*
 * Turns a seed into a stream of user actions on the form, each a short list of input events that
 * belong together. NextAction draws one of the action makers by weight, lets it append its events,
 * sets the clock advance before the first and may add a pause at the end. The events are only
 * described here, not delivered. Every draw comes from one generator, so an added or reordered
 * draw changes all that follows for a given seed. Positions, labels and drag starts are read from
 * the form when the action is made, so the same seed repeats a sequence only if the form goes
 * through the same states.
 */
#include "tests/reliability/random_input.hpp"

#include "tests/reliability/real_input.hpp"
#include "ui/form.hpp"
#include "ui/scroll_bar.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace keilfeld::testing {

namespace {
using TKind = TInputEvent::TKind;

// How often each kind of action comes, relative to the others. Closing ends the run, so
// it is rare enough to leave most events to a run that is going on.
struct TActionWeight {
    // Must append at least one event, because NextAction writes to the first one.
    void (TRandomInput::*Make)(std::vector<TInputEvent>&);
    // Relative, not a percentage: the table in NextAction adds up to 8174, so Click at 4000 is
    // about 49 percent of actions and Close at 12 about one in 680.
    double Weight;
};

// The controls a click is aimed at, with how often: every control, shown or not.
struct TTarget {
    // A function rather than a pointer, so that the static table holds no widget and is resolved
    // against the current form at each click.
    QWidget* (*Control)(TForm1&);
    const char* Name;
    double Weight;
};

// Pauses between actions, in event-loop passes of the run (a step, or a drawing inside one).
// The rare longest ones let a run fill up to its steady count and recycle wave fronts.
struct TPauseBand {
    double Weight;
    int Low, High;
};
// The weights add up to 99.32. The first band, about 60 percent, stands for no pause at all; the
// last comes about once in 5000 actions. Low and High are both inclusive.
constexpr TPauseBand pauseBands[] = {
    {60, 0, 0}, {30, 1, 10}, {9, 10, 300}, {0.3, 1000, 12000}, {0.02, 80000, 200000},
};
}  // namespace

TInputEvent TInputEvent::Mouse(TKind kind, std::string what, QPoint at, int clockAdvance)
{
    TInputEvent event = Other(kind, std::move(what));
    event.At = at;
    event.ClockAdvance = clockAdvance;
    return event;
}

// The text is given apart from the key code, since keys such as the arrows carry none. Position
// and clock advance keep their defaults.
TInputEvent TInputEvent::KeyEvent(TKind kind, std::string what, int key, Qt::KeyboardModifiers modifiers, QString text,
                                  bool autoRepeat)
{
    TInputEvent event = Other(kind, std::move(what));
    event.Key = key;
    event.Modifiers = modifiers;
    event.Text = std::move(text);
    event.AutoRepeat = autoRepeat;
    return event;
}

// The base of the other two builders: whatever is not set here keeps the default of TInputEvent.
// The amount is the length of a pause or a hold.
TInputEvent TInputEvent::Other(TKind kind, std::string what, int amount)
{
    TInputEvent event;
    event.Kind = kind;
    event.What = std::move(what);
    event.Amount = amount;
    return event;
}

TRandomInput::TRandomInput(std::uint64_t seed, TForm1& form) : random_(seed), form_(form) {}

// Both ends are included, and low must not exceed high, or the distribution's behaviour is
// undefined.
int TRandomInput::Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

bool TRandomInput::Chance(double p) { return std::bernoulli_distribution(p)(random_); }

// Stays one pixel inside every edge: a control 75 wide gives x from 1 to 73. The control must be
// at least 3 pixels wide and high for the range to be valid. The result is in window coordinates.
QPoint TRandomInput::PointIn(const QWidget& control)
{
    const QPoint local(Uniform(1, control.width() - 2), Uniform(1, control.height() - 2));
    return InWindow(control, local);
}

std::vector<TInputEvent> TRandomInput::NextAction()
{
    static const TActionWeight actions[] = {
        {&TRandomInput::Click, 4000},       {&TRandomInput::ClickDirectly, 150}, {&TRandomInput::Drag, 250},
        {&TRandomInput::HoldArrow, 2},      {&TRandomInput::Tab, 700},           {&TRandomInput::ButtonKey, 700},
        {&TRandomInput::BarKey, 1500},      {&TRandomInput::Type, 200},          {&TRandomInput::Wheel, 600},
        {&TRandomInput::SwitchWindows, 60}, {&TRandomInput::Close, 12},
    };
    std::array<double, std::size(actions)> weights{};
    for (std::size_t i = 0; i < std::size(actions); ++i)
        weights[i] = actions[i].Weight;
    // The distribution scales the weights itself, so a row can be added or changed without
    // adjusting the others.
    const std::size_t pick = std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_);
    std::vector<TInputEvent> out;
    (this->*actions[pick].Make)(out);
    // Replaces whatever advance the maker left on its first event; the later events of the action
    // keep their own.
    out.front().ClockAdvance = Uniform(5, 900);  // now and then close enough for a double click
    PauseAfter(out);
    return out;
}

// Gives a caller a certain "Start" instead of waiting for the draw. Its advance of 1000 is above
// the 900 that NextAction can draw, which sets the press further apart from the event before it.
std::vector<TInputEvent> TRandomInput::ClickStart()
{
    const QPoint at = PointIn(*form_.Button1);
    std::vector<TInputEvent> out{TInputEvent::Mouse(TKind::MousePress, "press on Start", at, 1000),
                                 TInputEvent::Mouse(TKind::MouseRelease, "release on Start", at, 100)};
    PauseAfter(out);
    return out;
}

void TRandomInput::PauseAfter(std::vector<TInputEvent>& out)
{
    std::array<double, std::size(pauseBands)> weights{};
    for (std::size_t i = 0; i < std::size(pauseBands); ++i)
        weights[i] = pauseBands[i].Weight;
    // Two draws: first the band by weight, then a length evenly within it. The bands are so
    // different in size that a single even draw would hardly ever give a short pause.
    const TPauseBand& band =
        pauseBands[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_)];
    if (band.High > 0)
        out.push_back(TInputEvent::Other(TKind::Pause, "pause", Uniform(band.Low, band.High)));
}

// The weights add up to 79.3, so "Ende" at 0.3 is about one click in 264. A hidden or disabled
// control is aimed at too: the event carries only the window position, not the control it was
// meant for.
void TRandomInput::Click(std::vector<TInputEvent>& out)
{
    static const TTarget targets[] = {
        {[](TForm1& f) -> QWidget* { return f.Button1; }, "Start", 10},
        {[](TForm1& f) -> QWidget* { return f.Button3; }, "Pause", 12},
        {[](TForm1& f) -> QWidget* { return f.Button4; }, "Weiter", 12},
        {[](TForm1& f) -> QWidget* { return f.ScrollBar1; }, "voltage bar", 14},
        {[](TForm1& f) -> QWidget* { return f.ScrollBar2; }, "speed bar", 14},
        {[](TForm1& f) -> QWidget* { return f.Edit1; }, "readout", 3},
        {[](TForm1& f) -> QWidget* { return f.Ende; }, "Ende", 0.3},
        {[](TForm1& f) -> QWidget* { return f.Button5; }, "Info", 3},
        {[](TForm1& f) -> QWidget* { return f.Button6; }, "Zur Simulation", 5},
        {[](TForm1& f) -> QWidget* { return f.CheckBox1; }, "linke Seite", 3},
        {[](TForm1& f) -> QWidget* { return f.CheckBox2; }, "rechte Seite", 3},
    };
    std::array<double, std::size(targets)> weights{};
    for (std::size_t i = 0; i < std::size(targets); ++i)
        weights[i] = targets[i].Weight;
    const TTarget& target = targets[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_)];
    QWidget* control = target.Control(form_);
    const QPoint at = PointIn(*control);
    // Describes the control as it is while the action is made; it can have changed by the time the
    // event is delivered.
    const std::string where = std::string(" on ") + target.Name + (control->isHidden() ? " (hidden)" : "") +
                              (control->isEnabled() ? "" : " (disabled)");
    out.push_back(TInputEvent::Mouse(TKind::MousePress, "press" + where, at));
    out.push_back(TInputEvent::Mouse(TKind::MouseRelease, "release" + where, at, Uniform(30, 200)));
}

// Unlike Click, this names the receiving control in Target and gives the position in that
// control's own coordinates, so a hidden control can be addressed. All nine are equally likely;
// "Ende" and the readout are not among them.
void TRandomInput::ClickDirectly(std::vector<TInputEvent>& out)
{
    QWidget* controls[] = {form_.Button1, form_.Button3, form_.Button4,   form_.ScrollBar1, form_.ScrollBar2,
                           form_.Button5, form_.Button6, form_.CheckBox1, form_.CheckBox2};
    QWidget* control = controls[Uniform(0, static_cast<int>(std::size(controls)) - 1)];
    const QPoint at(Uniform(1, control->width() - 2), Uniform(1, control->height() - 2));
    TInputEvent click = TInputEvent::Mouse(
        TKind::ClickDirectly,
        "click handed to " + control->objectName().toStdString() + (control->isHidden() ? " (hidden)" : ""), at);
    click.Target = control;
    out.push_back(click);
}

void TRandomInput::Drag(std::vector<TInputEvent>& out)
{
    TScrollBar* bar = Chance(0.5) ? form_.ScrollBar1 : form_.ScrollBar2;
    const std::string name = bar->objectName().toStdString();
    // Pressed where the thumb is, or near it: a drag, or a press on the track or an arrow.
    const double share = static_cast<double>(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum());
    // Maps the bar's value onto 12 to width - 12. With a width of 200 and a value a quarter of the
    // way up, that is 12 + 0.25 * 176 = 56, and the press falls between 50 and 62.
    const int thumbX = 12 + static_cast<int>(share * (bar->width() - 24));
    const int y = bar->height() / 2;
    QPoint local(std::clamp(thumbX + Uniform(-6, 6), 1, bar->width() - 2), y);
    out.push_back(TInputEvent::Mouse(TKind::MousePress, "drag press on " + name, InWindow(*bar, local)));
    const int moves = Uniform(1, 12);
    for (int i = 0; i < moves; ++i) {
        // Each move starts from the last position, so the pointer wanders, and it may go up to 20
        // pixels past either end of the bar.
        local.setX(std::clamp(local.x() + Uniform(-40, 40), -20, bar->width() + 20));
        out.push_back(
            TInputEvent::Mouse(TKind::MouseMove, "drag move on " + name, InWindow(*bar, local), Uniform(5, 40)));
    }
    // Released where the last move ended, which can be outside the bar.
    out.push_back(TInputEvent::Mouse(TKind::MouseRelease, "drag release on " + name, InWindow(*bar, local)));
}

void TRandomInput::HoldArrow(std::vector<TInputEvent>& out)
{
    TScrollBar* bar = Chance(0.5) ? form_.ScrollBar1 : form_.ScrollBar2;
    // The same distance from either end: 4 from the left, or width - 5, which is its mirror image.
    const QPoint local(Chance(0.5) ? 4 : bar->width() - 5, bar->height() / 2);
    const std::string what = "arrow of " + bar->objectName().toStdString();
    out.push_back(TInputEvent::Mouse(TKind::MousePress, "press on " + what, InWindow(*bar, local)));
    // Long enough for the bar's own repeat to set in.
    out.push_back(TInputEvent::Other(TKind::Hold, "hold", Uniform(550, 800)));
    out.push_back(TInputEvent::Mouse(TKind::MouseRelease, "release on " + what, InWindow(*bar, local)));
}

void TRandomInput::Tab(std::vector<TInputEvent>& out)
{
    const bool back = Chance(0.3);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    const int key = back ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers modifiers = back ? Qt::ShiftModifier : Qt::NoModifier;
    out.push_back(TInputEvent::KeyEvent(TKind::KeyPress, back ? "Shift+Tab" : "Tab", key, modifiers, "\t"));
    out.push_back(
        TInputEvent::KeyEvent(TKind::KeyRelease, back ? "Shift+Tab release" : "Tab release", key, modifiers, "\t"));
}

// One press, then the repeats as further presses marked as autorepeat, then a single release: 3
// repeats make 5 events. Nothing names a receiver, so the events say nothing of which control is
// meant.
void TRandomInput::PressKey(std::vector<TInputEvent>& out, int key, const QString& text, int repeats)
{
    const std::string name = text == " " ? "Space" : text == "\r" ? "Enter" : "key " + std::to_string(key);
    out.push_back(TInputEvent::KeyEvent(TKind::KeyPress, name + " press", key, Qt::NoModifier, text));
    for (int i = 0; i < repeats; ++i) {
        out.push_back(
            TInputEvent::KeyEvent(TKind::KeyPress, name + " held (autorepeat)", key, Qt::NoModifier, text, true));
        // Spaces the repeats evenly at 33, in place of the default advance.
        out.back().ClockAdvance = 33;
    }
    out.push_back(TInputEvent::KeyEvent(TKind::KeyRelease, name + " release", key, Qt::NoModifier, text));
}

void TRandomInput::ButtonKey(std::vector<TInputEvent>& out)
{
    const bool enter = Chance(0.5);
    // One time in five the key is held, for 1 to 30 repeats; otherwise it is a plain press and
    // release.
    const int repeats = Chance(0.2) ? Uniform(1, 30) : 0;
    PressKey(out, enter ? Qt::Key_Return : Qt::Key_Space, enter ? "\r" : " ", repeats);
}

void TRandomInput::BarKey(std::vector<TInputEvent>& out)
{
    static const int keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                               Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    const int key = keys[Uniform(0, static_cast<int>(std::size(keys)) - 1)];
    // These keys produce no characters, so the text is empty and the label falls back to the key's
    // number.
    PressKey(out, key, {}, Chance(0.15) ? Uniform(1, 25) : 0);
}

void TRandomInput::Type(std::vector<TInputEvent>& out)
{
    static const char characters[] = "0123456789,.-aeZ ";
    if (Chance(0.2)) {
        PressKey(out, Chance(0.5) ? Qt::Key_Backspace : Qt::Key_Delete, {}, 0);
        return;
    }
    // The array's size includes the terminating zero, hence - 2: of 18 elements, indices 0 to 16
    // are drawn and the last is the space.
    const char c = characters[Uniform(0, static_cast<int>(std::size(characters)) - 2)];
    // Qt's codes for letters are those of the capitals, so 'a' (97) becomes 65. Digits, the
    // punctuation used here and the space have their character code as key code.
    const int key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    PressKey(out, key, QString(QChar(c)), 0);
}

void TRandomInput::Wheel(std::vector<TInputEvent>& out)
{
    QWidget* over = Chance(0.3) ? static_cast<QWidget*>(&form_)
                                : static_cast<QWidget*>(Chance(0.5) ? form_.ScrollBar1 : form_.ScrollBar2);
    static const int angles[] = {-360, -120, -15, 15, 120, 360};
    out.push_back(TInputEvent::Mouse(TKind::Wheel, "wheel over " + over->objectName().toStdString(), PointIn(*over)));
    // Set afterwards because the mouse builder takes no amount. The sign gives the direction, and
    // each size occurs both ways.
    out.back().Amount = angles[Uniform(0, static_cast<int>(std::size(angles)) - 1)];
}

// Both switches are in one action, so no action leaves the other window active; the pause between
// them lets the run go on for 1 to 20 passes while it is.
void TRandomInput::SwitchWindows(std::vector<TInputEvent>& out)
{
    out.push_back(TInputEvent::Other(TKind::SwitchAway, "another window activated"));
    out.push_back(TInputEvent::Other(TKind::Pause, "pause", Uniform(1, 20)));
    out.push_back(TInputEvent::Other(TKind::SwitchBack, "window activated again"));
}

void TRandomInput::Close(std::vector<TInputEvent>& out)
{
    if (Chance(0.7))
        out.push_back(TInputEvent::Other(TKind::CloseFromWindowSystem, "close request from the window system"));
    else
        out.push_back(TInputEvent::Other(TKind::CloseWindow, "window closed"));
}

}  // namespace keilfeld::testing
