// Fit: the whole window as large as the browser's allows, wider by the face-on screen's panel
// while it is shown; upright and narrow, the control panel goes below the scene, and the
// face-on screen and the series' panel below both (the page scrolls then). The scene canvas
// then covers the scene panel on whole device pixels.

// The height the controls take below the scene on a phone upright, in CSS pixels: seven rows of
// 44 px for a finger, two captions and the gaps (style.css, body.portrait).
const ControlsUpright = 388;
// Between the control panel (or the face-on screen) and the series' panel, as between the
// control panel and the face-on screen.
const SeriesGap = 8;

export class WindowFit {
    // elements: form, scenePanel, canvas, facePanel, seriesPanel. resizeScene(deviceWidth, deviceHeight) gives the
    // scene's scale; fitPicture(devicePixelsPerPixel) takes the info picture's; wideWidth() is
    // the window's layout width with the face-on screen, faceShown() whether it is shown;
    // seriesWidth() the "Messreihe" panel's width right of it (0 while hidden), fitSeries(
    // devicePixelsPerPixel) takes its plot's scale.
    constructor(elements, { resizeScene, fitPicture, wideWidth, faceShown, seriesWidth, fitSeries }) {
        this.e = elements;
        this.resizeScene = resizeScene;
        this.fitPicture = fitPicture;
        this.wideWidth = wideWidth;
        this.faceShown = faceShown;
        this.seriesWidth = seriesWidth;
        this.fitSeries = fitSeries;
        addEventListener("resize", () => this.fit());
        matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener?.("change", () => this.fit());
    }

    fit() {
        const portrait = innerHeight > innerWidth * 1.15;
        document.body.classList.toggle("portrait", portrait);
        // Upright, the face-on screen and the series' panel lie below the controls: the page
        // scrolls to them.
        document.documentElement.classList.toggle("scrolls", portrait && (this.faceShown() || this.seriesWidth() > 0));
        if (portrait)
            this.fitUpright();
        else
            this.fitWhole();
    }

    // The whole window scaled to the browser's, in the middle.
    fitWhole() {
        const form = this.e.form;
        // The series' panel, while shown, right of all the rest with the panels' gap.
        const base = this.faceShown() ? this.wideWidth() : 849, series = this.seriesWidth();
        const width = series > 0 ? base + SeriesGap + series : base, height = 713;
        form.style.setProperty("--series-left", `${base + SeriesGap}px`);
        form.style.width = `${width}px`;
        form.style.height = "";
        const scale = Math.min(innerWidth / width, innerHeight / height);
        const left = Math.max(0, (innerWidth - width * scale) / 2);
        const top = Math.max(0, (innerHeight - height * scale) / 2);
        // Zoomed rather than transformed: laid out at the scale, every box lands on whole device
        // pixels, and the scene canvas can be shown pixel for pixel.
        form.style.zoom = String(scale);
        form.style.left = `${left / scale}px`;
        form.style.top = `${top / scale}px`;
        this.fitPicture(scale * devicePixelRatio);
        this.fitSeries(scale * devicePixelRatio);
        this.fitScene(scale, width);
    }

    // A phone upright: nothing scaled; the scene as wide as the phone where the controls below
    // keep their room, narrower and in the middle where they would not.
    fitUpright() {
        const form = this.e.form;
        form.style.zoom = "1";
        form.style.width = "";
        form.style.left = "0px";
        form.style.top = "0px";
        const width = Math.floor(Math.min(innerWidth, Math.max(0, innerHeight - ControlsUpright) * 600 / 710));
        const height = Math.round(width * 710 / 600);
        form.style.setProperty("--scene-width", `${width}px`);
        form.style.setProperty("--scene-height", `${height}px`);
        form.style.setProperty("--scene-left", `${Math.floor((innerWidth - width) / 2)}px`);
        // The series' panel below the face-on screen when that is shown, the form down to its end.
        const below = this.faceShown() ? this.e.facePanel.offsetHeight + SeriesGap : 0;
        form.style.setProperty("--series-below", `${below}px`);
        form.style.height = this.seriesWidth() > 0 ? `calc(100vh + ${below + this.e.seriesPanel.offsetHeight + SeriesGap}px)` : "";
        // The picture is as wide as the phone, at most its own width.
        this.fitPicture(Math.min(1, innerWidth / 794) * devicePixelRatio);
        this.fitSeries(devicePixelRatio);
        this.fitScene(1, form.getBoundingClientRect().width);
    }

    // The scene canvas covers the scene panel with a box whose edges are whole CSS pixels and
    // whole device pixels alike (however the browser rounds boxes, it is drawn unscaled), and
    // its backing store has those device pixels.
    fitScene(zoom, formWidth) {
        const canvas = this.e.canvas;
        // Engines differ in the box a zoomed element reports: in the page's pixels (Chromium,
        // Firefox) or in the element's own, unzoomed (WebKit, Safari's engine). The form's
        // known width tells which.
        const toPage = zoom / (this.e.form.getBoundingClientRect().width / formWidth);
        const reported = this.e.scenePanel.getBoundingClientRect();
        // A page that scrolls (upright, with the face-on screen) places the canvas in the page.
        const x = scrollX, y = scrollY;
        const panel = { left: reported.left * toPage + x, top: reported.top * toPage + y,
                        right: reported.right * toPage + x, bottom: reported.bottom * toPage + y };
        const ratio = devicePixelRatio;
        let grid = 1;  // CSS pixels that are a whole number of device pixels
        while (grid < 8 && Math.abs(grid * ratio - Math.round(grid * ratio)) > 1e-6)
            ++grid;
        const snap = (at) => Math.round(at / grid) * grid;
        const left = snap(panel.left), top = snap(panel.top);
        const width = Math.max(grid, snap(panel.right) - left), height = Math.max(grid, snap(panel.bottom) - top);
        Object.assign(canvas.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
        const scale = this.resizeScene(Math.round(width * ratio), Math.round(height * ratio));
        document.body.dataset.sceneScale = String(scale);
    }
}
