#pragma once
// Random input for the real window inside the program's own main loop: every event is sent
// from the event loop, and the next one is scheduled before an event is sent, so events go
// on arriving while a "Start" holds its handler inside the run. After every event the
// window is checked against the control panel's state table. A close request or "Ende" is
// answered as the program answers it: the run completes its step and the main loop ends;
// the session then checks that state, enters the main loop again and clicks "Start".

#include "tests/reliability/control_panel_model.hpp"
#include "tests/reliability/random_input.hpp"
#include "tests/reliability/real_input.hpp"

#include <QElapsedTimer>
#include <QObject>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace keilfeld::testing {

class TObservedForm;

struct TRandomInputReport {
    std::int64_t Events = 0;
    std::int64_t EventsDuringRuns = 0;
    std::int64_t Steps = 0;
    int RunsBegun = 0;  // every run and every restart begins with its step 1
    int ClosesAnswered = 0;
    int EndeRequests = 0;
    int MaxActiveCount = 0;
    THandlerCounts Handlers;
    std::string Failure;  // empty, or the seed, the event index and what was wrong
};

class TRandomInputSession : public QObject {
public:
    TRandomInputSession(TObservedForm& form, std::uint64_t seed, std::int64_t events);
    ~TRandomInputSession() override;

    TRandomInputReport Run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TFrame {
        bool RunWasExecuting;
    };

    void Schedule();
    void Tick();
    bool NestedOutsideARun() const;
    void Send(const TInputEvent& event);
    void Fail(const std::string& what);
    void AfterMainLoop(int exitCode);

    TObservedForm& form_;
    std::uint64_t seed_;
    std::int64_t target_;
    TRandomInput random_;
    TRealInput input_;
    TControlPanelModel model_;
    QWidget otherWindow_;

    std::deque<TInputEvent> queue_;
    std::vector<TFrame> frames_;
    std::deque<std::string> recent_;  // the last events, for the failure report
    int pausePasses_ = 0;
    QElapsedTimer clock_;
    qint64 holdUntil_ = -1;
    bool scheduled_ = false;
    bool closing_ = false;    // a close request was made; the main loop is ending
    bool finishing_ = false;  // enough events, or a failure: the last close comes next
    TRandomInputReport report_;
};

}  // namespace keilfeld::testing
