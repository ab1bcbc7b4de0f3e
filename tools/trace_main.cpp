// keilfeld-trace: runs the simulation headless and prints its recycling, its active counts
// and the final state of every wave front; on request it also writes the scene as a PNG.

#include "app/standard_output.hpp"
#include "app/version.hpp"
#include "scene/fringe_drawing.hpp"
#include "scene/headless_scene_run.hpp"
#include "scene/screen_face_picture.hpp"
#include "scene/session_texts.hpp"
#include "simulation/fpu_errors.hpp"
#include "simulation/fringes.hpp"
#include "simulation/run_loop.hpp"
#include "simulation/table_text.hpp"
#include "simulation/wave_fronts.hpp"
#include "texts/fault_texts.hpp"
#include "tools/png_file.hpp"
#include "tools/progress_line.hpp"
#include "tools/series_run.hpp"
#include "tools/trace_options.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
using namespace keilfeld;

void PrintTable(const TWaveFrontTable& fronts, TStandardOutput& out)
{
    char line[WavePointLineSize];
    for (int k = 1; k <= WaveFrontCount; ++k)
        for (int p = 0; p < 4; ++p) {
            FormatWavePointLine(k, p, fronts[k][p], line);
            out.Print("%s", line);
        }
}

// The intensity at every column, the maxima, and their count and mean spacing.
void PrintFringes(const TFringeProfile& profile, TStandardOutput& out)
{
    for (int c = 0; c < TFringeProfile::Columns; ++c)
        out.Print("intensity %d %.6f\n", c, static_cast<double>(profile.Intensity()[static_cast<std::size_t>(c)]));
    for (int i = 0; i < profile.MaximumCount(); ++i)
        out.Print("maximum %.3f\n", profile.Maximum(i));
    out.Print("fringes %d %.3f\n", profile.MaximumCount(), profile.MeanSpacing());
}

// Qt's notes about its surroundings (an unset runtime directory and the like) are no concern
// of the tool's users; its critical errors still reach stderr.
void ForwardCriticalQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "keilfeld-trace: %s\n", qPrintable(message));
}

// The face-on screen the electrons exposed, as the panel paints it.
QImage ElectronFace(const TSceneSession& session)
{
    TPixelImage panel(ScreenFacePanelWidth, ScreenFacePanelHeight, Rgb32Of);
    PaintScreenFace(panel, {.Landing = session.Landing(),
                            .Electrons = session.Electrons(),
                            .FringesShown = false,
                            .ElectronsShown = true});
    const QImage whole(reinterpret_cast<const uchar*>(panel.Data()), panel.Width(), panel.Height(), panel.Width() * 4,
                       QImage::Format_RGB32);
    return whole.copy(ScreenFaceRect.Left, ScreenFaceRect.Top, ScreenFaceRect.Width, ScreenFaceRect.Height);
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
    if (const std::string warning = trace::IneffectiveOptionsWarning(args, options); !warning.empty())
        std::fprintf(stderr, "%s\n", warning.c_str());
    if (!options.Series.empty())
        return trace::RunSeries(options, out);
    // The picture on standard output leaves no room for the text there.
    const bool textShown = !options.PngToStandardOutput() && !(options.ElectronPng && *options.ElectronPng == "-");
    if (!textShown && isatty(STDOUT_FILENO) == 1) {
        std::fprintf(stderr, "keilfeld-trace: --png - schreibt das Bild nicht auf ein Terminal: bitte umleiten "
                             "(> bild.png)\n");
        return 2;
    }

    // Text on the scene needs Qt's font system; the tool shows no window, so it never needs
    // a display and renders off screen.
    int qtArgc = 3;
    char qtName[] = "keilfeld-trace", qtPlatformOption[] = "-platform", qtPlatform[] = "offscreen";
    char* qtArgv[] = {qtName, qtPlatformOption, qtPlatform, nullptr};
    std::optional<QGuiApplication> application;
    trace::TPngFile png;
    if (options.Png || options.ElectronPng) {
        qInstallMessageHandler(ForwardCriticalQtMessages);
        application.emplace(qtArgc, qtArgv);
    }
    if (options.Png) {
        // Opened before the run, so that a path that cannot be written fails at once.
        if (!options.PngToStandardOutput() && !png.Open(*options.Png)) {
            std::fprintf(stderr, "%s\n", png.Error().c_str());
            return 1;
        }
    }
    trace::TPngFile electronPng;
    if (options.ElectronPng && *options.ElectronPng != "-" && !electronPng.Open(*options.ElectronPng)) {
        std::fprintf(stderr, "%s\n", electronPng.Error().c_str());
        return 1;
    }
    // The run draws as the window's would: on the scene panel when a picture is wanted, else
    // on a bare paint box, which needs no fonts and so no display.
    THeadlessSceneRun scene(options.Png ? THeadlessSceneRun::TBackground::ScenePanel
                                        : THeadlessSceneRun::TBackground::BarePaintBox);
    TSceneSession& session = scene.Session;
    session.LeftSide = options.LeftSide();
    session.RightSide = options.RightSide();
    if (options.Png) {
        scene.Surface().SetDisplayScale(options.DisplayScale);
        scene.Surface().SetLightView(options.Light);
    }
    session.SetVoltage(options.Voltage);
    session.SetSpeed(options.Speed);
    session.StopAfter = options.Steps;
    session.SetElectronSeed(options.Seed);
    // Every recycling, and the active count whenever it changes.
    if (textShown)
        session.OnEventLine = [&out](const char* line) { out.Print("%s", line); };
    trace::TProgressLine progress(options.Steps);
    if (progress.OnTerminal())
        session.OnStepEnded = [&progress](std::int64_t step, int) { progress.StepEnded(step); };

    InitFloatingPointEnvironment();
    try {
        session.StartOrRestart(TRunOptions{.Pacing = false});
        progress.Clear();
    } catch (const EFault& fault) {
        progress.Clear();
        const std::string_view text = FaultText(fault.Kind());
        std::fprintf(stderr, "keilfeld-trace: %.*s\n", static_cast<int>(text.size()), text.data());
        return 1;
    } catch (const std::exception& error) {
        progress.Clear();
        std::fprintf(stderr, "keilfeld-trace: %s\n", error.what());
        return 1;
    }
    if (options.Fringes)
        session.SetFringesShown(true);
    const TFringeProfile& fringes = session.Fringes();
    if (options.Png) {
        scene.Surface().Picture().ShownNow();
        QImage picture = scene.Surface().DisplayImage().copy();
        if (options.Fringes) {
            QPainter painter(&picture);
            PaintFringes(painter, fringes, QString::fromStdString(FringeCaptionOf(session, U',')), options.Light);
        }
        const QByteArray bytes = EncodePng(picture);
        const std::string_view encoded(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (options.PngToStandardOutput() && !bytes.isEmpty()) {
            out.Write(encoded);
            return out.Finish("keilfeld-trace") ? 0 : 1;
        }
        if (bytes.isEmpty() || !png.Commit(encoded)) {
            std::fprintf(stderr, "%s\n",
                         bytes.isEmpty() ? "keilfeld-trace: cannot encode the picture as PNG" : png.Error().c_str());
            return 1;
        }
    }
    if (textShown) {
        PrintTable(session.Simulation.WaveFronts, out);
        if (options.Fringes)
            PrintFringes(fringes, out);
    }
    if (options.Electrons > 0) {
        if (textShown)
            session.OnElectronLanded = [&out](std::uint64_t number, int column, int row) {
                out.Print("electron %llu %d %d\n", static_cast<unsigned long long>(number), column, row);
            };
        session.LandElectronsNow(options.Electrons);
        if (session.Landing().Empty())
            std::fprintf(stderr, "keilfeld-trace: noch keine Welle am Schirm: kein Elektron gelandet\n");
        if (options.ElectronPng) {
            const QByteArray bytes = EncodePng(ElectronFace(session));
            const std::string_view encoded(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            if (*options.ElectronPng == "-" && !bytes.isEmpty())
                out.Write(encoded);
            else if (bytes.isEmpty() || !electronPng.Commit(encoded)) {
                std::fprintf(stderr, "%s\n",
                             bytes.isEmpty() ? "keilfeld-trace: cannot encode the picture as PNG"
                                             : electronPng.Error().c_str());
                return 1;
            }
        }
    }
    return out.Finish("keilfeld-trace") ? 0 : 1;
}
