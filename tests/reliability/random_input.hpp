#pragma once
// Random user actions on the window, reproducible from a seed: clicks aimed at every
// control (hidden and disabled ones too), clicks handed to a control directly, drags and
// held arrows on the bars, keys (Tab, Enter and Space, held with autorepeat, the bars'
// keys, typing), the wheel, switching to another window and back, and close requests.
// Each action is a short list of input events followed by a pause of some run steps.

#include <QEvent>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class QWidget;

namespace keilfeld {
class TForm1;
}

namespace keilfeld::testing {

struct TInputEvent {
    enum class TKind {
        MousePress,
        MouseMove,
        MouseRelease,  // At: window coordinates
        KeyPress,
        KeyRelease,
        Wheel,
        ClickDirectly,  // Target, At: the target's coordinates
        SwitchAway,
        SwitchBack,  // another window becomes active, then this one again
        CloseFromWindowSystem,
        CloseWindow,
        // Not input: let the run go on for Amount event-loop passes, or Amount milliseconds
        // with the mouse button held.
        Pause,
        Hold,
    };
    TKind Kind = TKind::Pause;
    std::string What;
    QPoint At;
    QWidget* Target = nullptr;
    int Key = 0;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
    bool AutoRepeat = false;
    int Amount = 0;        // wheel angle, pause passes, hold milliseconds
    int ClockAdvance = 0;  // milliseconds of the input clock before this event

    static TInputEvent Mouse(TKind kind, std::string what, QPoint at, int clockAdvance = 0);
    static TInputEvent KeyEvent(TKind kind, std::string what, int key, Qt::KeyboardModifiers modifiers, QString text,
                                bool autoRepeat = false);
    static TInputEvent Other(TKind kind, std::string what, int amount = 0);
};

class TRandomInput {
public:
    TRandomInput(std::uint64_t seed, TForm1& form);

    std::vector<TInputEvent> NextAction();
    // A click on "Start": how the program is taken up again after a close was answered.
    std::vector<TInputEvent> ClickStart();

private:
    int Uniform(int low, int high);
    bool Chance(double p);
    QPoint PointIn(const QWidget& control);

    void Click(std::vector<TInputEvent>& out);
    void ClickDirectly(std::vector<TInputEvent>& out);
    void Drag(std::vector<TInputEvent>& out);
    void HoldArrow(std::vector<TInputEvent>& out);
    void Tab(std::vector<TInputEvent>& out);
    void PressKey(std::vector<TInputEvent>& out, int key, const QString& text, int repeats);
    void ButtonKey(std::vector<TInputEvent>& out);
    void BarKey(std::vector<TInputEvent>& out);
    void Type(std::vector<TInputEvent>& out);
    void Wheel(std::vector<TInputEvent>& out);
    void SwitchWindows(std::vector<TInputEvent>& out);
    void Close(std::vector<TInputEvent>& out);
    void PauseAfter(std::vector<TInputEvent>& out);

    std::mt19937_64 random_;
    TForm1& form_;
};

}  // namespace keilfeld::testing
