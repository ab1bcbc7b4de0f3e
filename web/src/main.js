// The page: loads the core and wires its parts around it. The one global it leaves is
// window.keilfeld, for tests and worksheets.
import { Core } from "./core.js";
import { SceneView } from "./scene_view.js";
import { FringeOverlay } from "./fringe_view.js";
import { ScreenFaceView } from "./screen_face_view.js";
import { Controls } from "./controls.js";
import { InfoPanel } from "./info_panel.js";
import { WindowFit } from "./fit.js";
import { SceneDescription } from "./scene_description.js";
import { SliceRunner } from "./slice_runner.js";
import { listenToKeys } from "./keys.js";
import { showError } from "./error_box.js";
import { toggleFullScreen } from "./full_screen.js";
import { copyScene } from "./scene_copy.js";
import { Notice } from "./notice.js";
import { LinkAddress } from "./link_address.js";
import { SeriesPanel } from "./series_panel.js";
import { RulerView } from "./ruler_view.js";
import { copyTable, copyPlot, saveCsv } from "./series_export.js";

async function main() {
    const byId = (id) => document.getElementById(id);
    // Written at build time from the desktop's drawing (scene-labels.js, info-text.js).
    const labels = window.KeilfeldSceneLabels;
    const core = new Core(await window.createKeilfeld(), navigator.language);
    // Read before anything runs, by the core: a worksheet's settings and run are set up below.
    const link = core.readSettings(location.search);

    const notice = new Notice(byId("notice"));
    const view = new SceneView(core, byId("scene"), labels);
    const fringes = new FringeOverlay(core, labels);
    // Before the runner's: the overlay is in place when the change is shown.
    core.addEventListener("state", () => view.setOverlay(core.fringesShown ? fringes : null));

    let runner = null;
    const changed = () => runner?.changed();
    let controls = null;
    const info = new InfoPanel({
        panel: byId("panel3"), back: byId("button6"), picture: byId("image1"), text: byId("info-text"),
        errorBox: byId("error-box"),
    }, window.KeilfeldInfoText.paragraphs, { afterHide: () => controls.focusStart(), changed });
    controls = new Controls(core, {
        start: byId("button1"), pause: byId("button3"), resume: byId("button4"), ahead: byId("button7"),
        voltage: byId("scrollbar1"), readout: byId("edit1"), speed: byId("scrollbar2"),
        left: byId("checkbox1").querySelector("input"), right: byId("checkbox2").querySelector("input"),
        fringes: byId("checkbox3").querySelector("input"), light: byId("checkbox4").querySelector("input"),
        electrons: byId("checkbox5").querySelector("input"), rate: byId("scrollbar3"), clear: byId("button8"),
        info: byId("button5"), end: byId("ende"), fullScreen: byId("fullscreen"),
    }, { showInfo: () => info.show(), toggleFullScreen });
    const copyLink = byId("copy-link");

    const description = new SceneDescription(core, byId("scene-description"));
    let fit = null;
    const face = new ScreenFaceView(core, {
        panel: byId("panel4"), canvas: byId("screen-face"), description: byId("screen-face-description"),
        title: byId("face-title"), count: byId("face-count"), fringes: byId("face-fringes"),
        measurement: byId("face-measurement"), rate: byId("face-rate"),
        rateBar: byId("scrollbar3"), clear: byId("button8"), stages: byId("face-stages"),
        stageLabels: byId("face-stage-labels"),
    }, { shownChanged: () => fit?.fit() });
    const reportError = (message) => showError(byId("error-box"), byId("error-text"), message);
    const series = new SeriesPanel(core, {
        panel: byId("panel-series"), toggle: byId("checkbox-series").querySelector("input"), title: byId("series-title"),
        take: byId("series-take"), remove: byId("series-remove"), clear: byId("series-clear"), copy: byId("series-copy"),
        save: byId("series-save"), confirm: byId("series-confirm"), confirmText: byId("series-confirm-text"),
        discard: byId("series-discard"), cancel: byId("series-cancel"), table: byId("series-table"),
        plot: byId("series-plot"), views: byId("series-views"), status: byId("series-status"),
    }, {
        copyTable: () => copyTable(core, tell),
        saveCsv: () => saveCsv(core),
        showError: (message) => {
            core.pause();
            reportError(message);
        },
        shownChanged: () => fit?.fit(),
    });
    // A confirmation or refusal in the series' status line while it is shown, else in the notice.
    const tell = (text) => series.say(text) || notice.show(text);
    const ruler = new RulerView(core, { svg: byId("ruler-overlay"), toggle: byId("checkbox-ruler").querySelector("input") });
    runner = new SliceRunner(core, {
        show: () => {
            view.show();
            face.show();
            // The reading follows the wavelength as the run goes on.
            ruler.show();
        },
        describe: () => description.update(),
        refresh: () => description.refresh(),
        showError: reportError,
    });

    fit = new WindowFit({ form: byId("form"), scenePanel: byId("panel1"), canvas: byId("scene"),
                         facePanel: byId("panel4"), seriesPanel: byId("panel-series") }, {
        resizeScene: (deviceWidth, deviceHeight) => view.resize(deviceWidth, deviceHeight),
        fitPicture: (devicePixelsPerPixel) => info.fitPicture(devicePixelsPerPixel),
        wideWidth: () => core.screenFace.left + core.screenFace.panel.width,
        faceShown: () => core.screenFaceShown,
        seriesWidth: () => (series.shown ? byId("panel-series").offsetWidth : 0),
        fitSeries: (devicePixelsPerPixel) => series.fit(devicePixelsPerPixel),
    });
    fit.fit();
    const plot = byId("series-plot");
    listenToKeys(core, info, {
        toggleFullScreen, copyScene: () => copyScene(view, notice),
        measuring: {
            takeReading: () => series.takeReading(),
            toggleSeries: () => series.setShown(!series.shown),
            toggleRuler: () => core.setRulerShown(!core.rulerShown),
            copyTable: () => copyTable(core, tell),
            plotFocused: () => document.activeElement === plot,
            copyPlot: () => copyPlot(series.plot, tell),
        },
    });
    // The light view at once, also while a run is held.
    core.addEventListener("state", (event) => {
        if (event.detail.action === "light")
            view.refresh();
    });

    // Tests and worksheets: the trace's hash and the step count.
    window.keilfeld = {
        steps: () => core.steps,
        traceHash: () => core.traceHash,
        // The core alone for ms milliseconds, no frames between: the benchmark's measure.
        runFor: (ms) => core.runAlone(ms),
        // The scene's 1x picture, as the core computed it (the page shows it at the screen's resolution).
        scenePicture: () => view.modelPicture(),
        // The scene as Ctrl+C copies it: the view shown and the fringes, at 1x.
        copiedPicture: () => view.pictureAsShown(),
        sceneView: () => ({ scale: view.scale, offsetX: view.offsetX, offsetY: view.offsetY }),
        // "Intensität am Schirm" as computed last: the maxima and their mean spacing.
        fringes: () => ({ count: core.fringeMaximumCount, spacing: core.fringeSpacing }),
        // "Einzelelektronen": the count, the stages passed, the hash of the trace tool's electron
        // lines, the run's seed; count electrons landed at once on the fronts as they are.
        electrons: () => ({ count: core.electronCount, stages: core.electronStagesReached,
                            hash: core.electronHash, seed: core.electronSeed }),
        landElectrons: (count) => core.landElectronsNow(count),
        // "Messreihe": the table as Ctrl+Shift+C copies it, the plot's store and its scale, each
        // row's points in the plot's pixels; "Lineal": its ends and its reading.
        seriesTabText: () => core.seriesTabText,
        seriesPlot: () => ({ canvas: plot, scale: plot.width / 300, points: core.seriesPlotPoints() }),
        ruler: () => ruler.reading(),
        runHeldTo: (steps) => {
            delete document.body.dataset.step;
            core.start(steps);
        },
        // The messages the page shows its user, if any.
        notice: () => (notice.shown ? notice.lines : []),
    };

    // Each setting the link gives on its own; what it refused the notice says. With a step
    // count the run goes to that step and holds; without, the info panel opens as always.
    notice.show(link.messages);
    if (link.voltage !== null)
        core.setVoltage(link.voltage);
    if (link.speed !== null)
        core.setSpeed(link.speed);
    if (link.sides)
        core.setSides(...link.sides);
    if (link.fringes !== null)
        core.setFringes(link.fringes);
    if (link.electrons !== null)
        core.setElectrons(link.electrons);
    if (link.seed !== null)
        core.setElectronSeed(link.seed);
    if (link.steps !== null) {
        info.hide(false);
        core.start(link.steps);
    } else {
        info.takeFocus();
    }
    const address = new LinkAddress(core, link.steps);
    if (location.search)
        address.write();
    copyLink.addEventListener("click", async () => {
        if (!await address.copy())
            notice.show("Link nicht kopiert: Der Browser erlaubt das Kopieren nicht. Die Adresse steht in der Adresszeile.");
    });
    document.body.dataset.ready = "true";
    runner.changed();
}

main();
