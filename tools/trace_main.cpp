// keilfeld-trace: runs the simulation headless and prints its recycling, its active counts
// and the final state of every wave front; on request it also writes the scene as a PNG.

#include "draw_wave_front.hpp"
#include "fpu_errors.hpp"
#include "run_loop.hpp"
#include "scene_surface.hpp"
#include "trace_options.hpp"
#include "wave_fronts.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {
using namespace keilfeld;

// The run draws as the window's would: on the scene panel when a picture is wanted, else on
// a bare paint box, which needs no fonts and so no display. Either way the drawing stores the
// pixel positions that the table prints.
class TTraceHost : public TRunHost, public TDrawHost {
public:
    TTraceHost(const trace::TTraceOptions& options, TSceneSurface* scene)
        : options_(options),
          scene_(scene),
          bareImage_(scene ? QImage() : QImage(TSceneSurface::PaintBoxRect.size(), QImage::Format_RGB32)),
          bareCanvas_(bareImage_, bareImage_.rect())
    {
    }

    void DrawWaveFront(int Index) override { keilfeld::DrawWaveFront(Index, *this); }
    int VoltagePosition() override { return options_.Voltage; }
    void RefreshPaintBox() override
    {
        if (scene_)
            scene_->Repaint(TSceneSurface::PaintBoxRect);
        else
            bareImage_.fill(ToRgb32(clBlack));
    }
    void ProcessMessages() override {}

    bool LeftSideChecked() override { return options_.LeftSide(); }
    bool RightSideChecked() override { return options_.RightSide(); }
    TCanvas& PaintBoxCanvas() override { return scene_ ? scene_->Canvas() : bareCanvas_; }

    void WaveFrontRecycled(std::int64_t step, int index) override
    {
        std::printf("recycle %lld %d\n", static_cast<long long>(step), index);
    }

    void StepEnded(std::int64_t step, int activeCount) override
    {
        if (activeCount != lastActive_) {
            std::printf("active %lld %d\n", static_cast<long long>(step), activeCount);
            lastActive_ = activeCount;
        }
        if (step >= options_.Steps)
            Stopped = true;
    }

private:
    const trace::TTraceOptions& options_;
    TSceneSurface* scene_;
    QImage bareImage_;
    TCanvas bareCanvas_;
    int lastActive_ = 1;
};

void PrintTable()
{
    for (int k = 1; k <= WaveFrontCount; ++k)
        for (int p = 0; p < 4; ++p) {
            const TWavePoint& w = WaveFronts[k][p];
            char x[32], y[32], vx[32], vy[32];
            FormatHexadecimal(w.X, x);
            FormatHexadecimal(w.Y, y);
            FormatHexadecimal(w.VX, vx);
            FormatHexadecimal(w.VY, vy);
            std::printf("wavefront %d %d %s %s %s %s %d %d %d\n", k, p, x, y, vx, vy, w.ScreenX, w.ScreenY, w.Ticks);
        }
}

// Qt's notes about its surroundings (an unset runtime directory and the like) are no concern
// of the tool's users; its critical errors still reach stderr.
void ForwardCriticalQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "keilfeld-trace: %s\n", qPrintable(message));
}

std::string PngError(const std::string& path, const QSaveFile& file)
{
    return "keilfeld-trace: cannot write '" + path + "': " + file.errorString().toStdString();
}

// The picture goes to a temporary file beside its path, renamed into place once complete; a
// failure, or a run that ends in an error, leaves nothing at the path.
bool FinishPng(QSaveFile& file, const QImage& scene)
{
    if (scene.convertToFormat(QImage::Format_RGB888).save(&file, "PNG") && file.commit())
        return true;
    file.cancelWriting();
    return false;
}
}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const trace::TParseResult parsed = trace::ParseTraceOptions(args);
    if (!parsed.Options) {
        std::fprintf(stderr, "%s\n", parsed.Error.c_str());
        return 2;
    }
    const trace::TTraceOptions& options = *parsed.Options;
    if (options.Help) {
        std::fputs(trace::TraceUsage().c_str(), stdout);
        return 0;
    }

    // Text on the scene needs Qt's font system; the tool shows no window, so it never needs
    // a display and renders off screen.
    int qtArgc = 3;
    char qtName[] = "keilfeld-trace", qtPlatformOption[] = "-platform", qtPlatform[] = "offscreen";
    char* qtArgv[] = {qtName, qtPlatformOption, qtPlatform, nullptr};
    std::optional<QGuiApplication> application;
    std::optional<TSceneSurface> scene;
    std::optional<QSaveFile> png;
    if (options.Png) {
        qInstallMessageHandler(ForwardCriticalQtMessages);
        application.emplace(qtArgc, qtArgv);
        // Opened before the run, so that a path that cannot be written fails at once.
        png.emplace(QFile::decodeName(options.Png->c_str()));
        if (!png->open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "%s\n", PngError(*options.Png, *png).c_str());
            return 1;
        }
        scene.emplace();
    }

    InitFloatingPointEnvironment();
    SpeedSetting = options.Speed;
    try {
        TTraceHost host(options, scene ? &*scene : nullptr);
        RunSimulation(host, TRunOptions{.Pacing = false});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "keilfeld-trace: %s\n", error.what());
        return 1;
    }
    if (png && !FinishPng(*png, scene->Image())) {
        std::fprintf(stderr, "%s\n", PngError(*options.Png, *png).c_str());
        return 1;
    }
    PrintTable();
    return 0;
}
