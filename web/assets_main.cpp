// Writes what the browser edition takes from the desktop's drawing at build time, where Qt
// and the fonts are at hand: the scene panel's fixed picture with the charge signs shown and
// blanked (compiled into the browser's core), the sign labels' rectangles in both states, the
// scene's text labels (place, caption, face) for drawing at other scales, the
// info picture at the screen resolutions a page meets, and the info text as real text.
//
// keilfeld-web-assets OUTPUT_DIR

#include "info_picture/info_picture.hpp"
#include "info_picture/info_picture_text.hpp"
#include "scene/colors.hpp"
#include "scene/graphic_elements.hpp"
#include "scene/scene_layout.hpp"
#include "scene/scene_surface.hpp"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {
using namespace keilfeld;

// The picture's pixels as runs of one colour, each a pair (length, pixel), the pixel as the
// browser's image data holds it (red, green, blue, alpha in memory).
std::vector<std::uint32_t> Runs(const QImage& image)
{
    std::vector<std::uint32_t> runs;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t pixel = Rgba8Of(RGBColor(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
            if (!runs.empty() && runs[runs.size() - 1] == pixel)
                ++runs[runs.size() - 2];
            else {
                runs.push_back(1);
                runs.push_back(pixel);
            }
        }
    }
    return runs;
}

void WriteRuns(std::FILE* out, const char* name, const std::vector<std::uint32_t>& runs)
{
    std::fprintf(out, "const std::uint32_t %s[] = {", name);
    for (std::size_t i = 0; i < runs.size(); ++i)
        std::fprintf(out, "%s0x%x,", i % 12 == 0 ? "\n    " : " ", runs[i]);
    std::fprintf(out, "\n};\nconst std::size_t %sSize = %zu;\n\n", name, runs.size());
}

// The scene's text labels in the page's order: the charge signs first, then the captions.
constexpr TSceneLabel PageLabels[] = {&TSceneLayout::Label1, &TSceneLayout::Label4, &TSceneLayout::Label2,
                                      &TSceneLayout::Label9, &TSceneLayout::Label12};
constexpr bool IsSign(TSceneLabel field) { return field != &TSceneLayout::Label9 && field != &TSceneLayout::Label12; }

// A label's rectangle with its caption, or blanked as the window blanks a sign at 0 V.
QRect PageLabelBounds(TSceneLabel field, bool shown)
{
    TLabelSpec label = SceneLayout().*field;
    if (!shown && IsSign(field))
        label.Caption = QStringLiteral(" ");
    return LabelBounds(label);
}

void WriteArea(std::FILE* out, const QRect& r)
{
    std::fprintf(out, "{%d, %d, %d, %d}", r.x(), r.y(), r.width(), r.height());
}

void WriteFixedElements(std::FILE* out)
{
    constexpr TColor PanelColor = clBlack;
    std::fprintf(out, "const TSceneLabelArea SceneLabelAreas[SceneLabelCount] = {\n");
    for (const TSceneLabel field : PageLabels) {
        std::fprintf(out, "    {");
        WriteArea(out, PageLabelBounds(field, true));
        std::fprintf(out, ", ");
        WriteArea(out, PageLabelBounds(field, false));
        std::fprintf(out, ", 0x%06x, %s},\n", (SceneLayout().*field).Background.value_or(PanelColor),
                     IsSign(field) ? "true" : "false");
    }
    std::fprintf(out, "};\n\nconst TFixedElement SceneFixedElements[] = {\n");
    for (const TSceneElementField& element : ScenePaintOrder()) {
        if (const auto* shape = std::get_if<TShapeSpec TSceneLayout::*>(&element)) {
            const TShapeSpec& s = SceneLayout().**shape;
            std::fprintf(out, "    {{\"%s\", TShapeKind::%s, {%d, %d, %d, %d}, ", s.Name,
                         s.Kind == TShapeKind::stCircle ? "stCircle" : "stRectangle", s.Bounds.Left, s.Bounds.Top,
                         s.Bounds.Width, s.Bounds.Height);
            if (s.Brush)
                std::fprintf(out, "0x%06xu", *s.Brush);
            else
                std::fprintf(out, "std::nullopt");
            std::fprintf(out, ", 0x%06xu}, -1},\n", s.PenColor);
        } else {
            const TSceneLabel label = std::get<TSceneLabel>(element);
            const auto index = std::find(std::begin(PageLabels), std::end(PageLabels), label) - std::begin(PageLabels);
            std::fprintf(out, "    {{}, %d},  // %s\n", static_cast<int>(index), (SceneLayout().*label).Name);
        }
    }
    std::fprintf(out, "};\nconst std::size_t SceneFixedElementCount = std::size(SceneFixedElements);\n");
}

bool WriteScenePictures(const QString& path)
{
    TSceneSurface charged;
    TSceneSurface blank;
    blank.SetSignsShown(false);
    std::FILE* out = std::fopen(path.toLocal8Bit().constData(), "w");
    if (!out)
        return false;
    std::fprintf(out, "// Written by keilfeld-web-assets from the desktop's scene panel; do not edit.\n"
                      "#include \"web/scene_pictures.hpp\"\n\n#include <iterator>\n\nnamespace keilfeld::web {\n\n");
    WriteRuns(out, "ChargedSceneRuns", Runs(charged.Image()));
    WriteRuns(out, "BlankSceneRuns", Runs(blank.Image()));
    WriteFixedElements(out);
    std::fprintf(out, "\n}  // namespace keilfeld::web\n");
    return std::fclose(out) == 0;
}

QString CssColor(TColor color) { return ToQColor(color).name(); }

// The scene's text labels as the page draws them over an enlarged scene: where and in what
// face, so that the browser's text at the screen's resolution takes the 1x caption's place.
// A classic script that gives the page a value (pages opened from disk may not load JSON).
bool WriteScript(const QString& path, const char* source, const char* name, const QJsonDocument& value)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("// Written by keilfeld-web-assets from %1; do not edit.\nwindow.%2 = ")
                   .arg(QString::fromUtf8(source), QString::fromUtf8(name))
                   .toUtf8());
    file.write(value.toJson(QJsonDocument::Indented));
    file.write(";\n");
    return file.flush();
}

bool WriteSceneLabels(const QString& path)
{
    constexpr TColor PanelColor = clBlack;
    QJsonArray labels;
    for (const TSceneLabel field : PageLabels) {
        const TLabelSpec& label = SceneLayout().*field;
        const QRect bounds = LabelBounds(label);
        const QFont font = ToQFont(label.Font);
        labels.append(QJsonObject{
            {"caption", label.Caption},
            {"left", bounds.x()},
            {"top", bounds.y()},
            {"width", bounds.width()},
            {"height", bounds.height()},
            {"ascent", QFontMetrics(font).ascent()},
            {"family", font.family()},
            {"pixelHeight", label.Font.PixelHeight},
            {"bold", label.Font.Bold},
            {"color", CssColor(label.Font.Color)},
            {"background", CssColor(label.Background.value_or(PanelColor))},
            // The charge signs are blanked at 0 V.
            {"sign", IsSign(field)},
        });
    }
    return WriteScript(path, "the scene's layout", "KeilfeldSceneLabels", QJsonDocument(labels));
}

bool WriteInfoText(const QString& path)
{
    QJsonArray paragraphs;
    for (const QString& text : info_picture::ParagraphTexts())
        paragraphs.append(text);
    const QJsonObject text{{"title", info_picture::TitleText()}, {"paragraphs", paragraphs}};
    return WriteScript(path, "the info picture's wording", "KeilfeldInfoText", QJsonDocument(text));
}

// Qt's notes about its surroundings (an unset runtime directory) are no concern here.
void CriticalQtMessagesOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "keilfeld-web-assets: %s\n", qPrintable(message));
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: keilfeld-web-assets OUTPUT_DIR\n");
        return 2;
    }
    char name[] = "keilfeld-web-assets", platformOption[] = "-platform", platform[] = "offscreen";
    char* qtArguments[] = {name, platformOption, platform, nullptr};
    int qtCount = 3;
    qInstallMessageHandler(CriticalQtMessagesOnly);
    QGuiApplication application(qtCount, qtArguments);

    const QString dir = QString::fromLocal8Bit(argv[1]);
    bool ok = WriteScenePictures(dir + "/scene_pictures.cpp") && WriteInfoText(dir + "/info-text.js") &&
              WriteSceneLabels(dir + "/scene-labels.js");
    // The info picture at the device pixel ratios pages are shown at: drawn at each, so that
    // text and lines are the screen's own, not an enlargement.
    for (const auto& [scale, suffix] : {std::pair{1.0, "1x"}, {2.0, "2x"}})
        ok = ok && RenderInfoPicture(scale).save(dir + "/info-" + suffix + ".png", "PNG", 9);
    if (!ok) {
        std::fprintf(stderr, "keilfeld-web-assets: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
