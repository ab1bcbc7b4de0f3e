// keilfeld-trace: runs the simulation headless and prints its recycling, its active counts
// and the final state of every wave front; on request it also writes the scene as a PNG.

#include "draw_wave_front.hpp"
#include "fpu_errors.hpp"
#include "png_file.hpp"
#include "run_loop.hpp"
#include "scene_surface.hpp"
#include "standard_output.hpp"
#include "trace_options.hpp"
#include "version.hpp"
#include "wave_fronts.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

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
    TTraceHost(const trace::TTraceOptions& options, TSceneSurface* scene, TStandardOutput& out)
        : options_(options),
          out_(out),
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
        out_.Print("recycle %lld %d\n", static_cast<long long>(step), index);
    }

    void StepEnded(std::int64_t step, int activeCount) override
    {
        if (activeCount != lastActive_) {
            out_.Print("active %lld %d\n", static_cast<long long>(step), activeCount);
            lastActive_ = activeCount;
        }
        if (step >= options_.Steps)
            Stopped = true;
    }

private:
    const trace::TTraceOptions& options_;
    TStandardOutput& out_;
    TSceneSurface* scene_;
    QImage bareImage_;
    TCanvas bareCanvas_;
    int lastActive_ = 1;
};

void PrintTable(TStandardOutput& out)
{
    for (int k = 1; k <= WaveFrontCount; ++k)
        for (int p = 0; p < 4; ++p) {
            const TWavePoint& w = WaveFronts[k][p];
            char x[32], y[32], vx[32], vy[32];
            FormatHexadecimal(w.X, x);
            FormatHexadecimal(w.Y, y);
            FormatHexadecimal(w.VX, vx);
            FormatHexadecimal(w.VY, vy);
            out.Print("wavefront %d %d %s %s %s %s %d %d %d\n", k, p, x, y, vx, vy, w.ScreenX, w.ScreenY, w.Ticks);
        }
}

// Qt's notes about its surroundings (an unset runtime directory and the like) are no concern
// of the tool's users; its critical errors still reach stderr.
void ForwardCriticalQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "keilfeld-trace: %s\n", qPrintable(message));
}

// The scene panel as a 24-bit PNG, or empty when Qt cannot encode it.
QByteArray EncodePng(const QImage& scene)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!scene.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG"))
        return {};
    return bytes;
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
    TStandardOutput out;
    if (options.Help || options.Version) {
        out.Write(options.Help ? trace::TraceUsage() : VersionLine("keilfeld-trace"));
        return out.Finish("keilfeld-trace") ? 0 : 1;
    }

    // Text on the scene needs Qt's font system; the tool shows no window, so it never needs
    // a display and renders off screen.
    int qtArgc = 3;
    char qtName[] = "keilfeld-trace", qtPlatformOption[] = "-platform", qtPlatform[] = "offscreen";
    char* qtArgv[] = {qtName, qtPlatformOption, qtPlatform, nullptr};
    std::optional<QGuiApplication> application;
    std::optional<TSceneSurface> scene;
    trace::TPngFile png;
    if (options.Png) {
        qInstallMessageHandler(ForwardCriticalQtMessages);
        application.emplace(qtArgc, qtArgv);
        // Opened before the run, so that a path that cannot be written fails at once.
        if (!png.Open(*options.Png)) {
            std::fprintf(stderr, "%s\n", png.Error().c_str());
            return 1;
        }
        scene.emplace();
    }

    InitFloatingPointEnvironment();
    SpeedSetting = options.Speed;
    try {
        TTraceHost host(options, scene ? &*scene : nullptr, out);
        RunSimulation(host, TRunOptions{.Pacing = false});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "keilfeld-trace: %s\n", error.what());
        return 1;
    }
    if (scene) {
        const QByteArray bytes = EncodePng(scene->Image());
        if (bytes.isEmpty() || !png.Commit({bytes.constData(), static_cast<std::size_t>(bytes.size())})) {
            std::fprintf(stderr, "%s\n", bytes.isEmpty() ? "keilfeld-trace: cannot encode the picture as PNG"
                                                          : png.Error().c_str());
            return 1;
        }
    }
    PrintTable(out);
    return out.Finish("keilfeld-trace") ? 0 : 1;
}
