// The screen seen face on ("Schirmbild"): a panel beside the control panel while "Intensität
// am Schirm" or "Einzelelektronen" is on. The core paints its pictures (the face, the histogram,
// the build-up's copies) into the canvas's pixels, shown unsmoothed at the window's zoom; the
// texts and controls lie over it at the places the core gives. Repainted only when the core
// says the panel changed; hidden, it costs nothing.

// The screen reader hears the count at most this often while electrons arrive.
const DescriptionIntervalMs = 1000;

export class ScreenFaceView {
    // elements: panel, canvas, description, title, count, fringes, measurement, rate, rateBar, clear, stages,
    // stageLabels (a container for the five labels). shownChanged() is told when the panel
    // appears or goes (the window's layout grows or shrinks by it).
    constructor(core, elements, { shownChanged }) {
        this.core = core;
        this.e = elements;
        this.shownChanged = shownChanged;
        this.shown = false;
        this.lastDescription = -Infinity;
        this.descriptionTimer = 0;
        this.context = elements.canvas.getContext("2d");
        this.stageLabels = [];
        this.layOut();
        // The rate's label follows its bar at once, with or without arrivals.
        core.addEventListener("state", (event) => {
            if (event.detail.action === "rate")
                setText(elements.rate, core.electronRateText);
        });
    }

    // Every part at the core's place for it, in the panel's pixels.
    layOut() {
        const g = this.core.screenFace, e = this.e;
        const place = (element, rect) => {
            Object.assign(element.style, { left: `${rect.left}px`, top: `${rect.top}px`, width: `${rect.width}px`,
                                           height: `${rect.height}px` });
        };
        document.documentElement.style.setProperty("--face-left", `${g.left}px`);
        document.documentElement.style.setProperty("--face-width", `${g.panel.width}px`);
        document.documentElement.style.setProperty("--face-height", `${g.panel.height}px`);
        e.canvas.width = g.panel.width;
        e.canvas.height = g.panel.height;
        for (const [element, rect] of [[e.title, g.title], [e.count, g.title], [e.fringes, g.fringeText],
                                       [e.measurement, g.measurement],
                                       [e.rate, g.rateLabel], [e.rateBar, g.rateBar], [e.clear, g.clearButton],
                                       [e.stages, g.stagesTitle]])
            place(element, rect);
        this.stageLabels = g.stageLabels.map((rect, i) => {
            const label = document.createElement("span");
            label.className = "label stage-label";
            label.textContent = g.stageTexts[i];
            place(label, rect);
            e.stageLabels.append(label);
            return label;
        });
    }

    // Shows what changed: the panel itself when it appears or goes, its pixels and texts when
    // the core repainted them.
    show() {
        // From the page's own copy of the boxes, as the core decides it: nothing asked of the
        // core per frame while the panel is hidden.
        const shown = this.core.fringesShown || this.core.electronsShown;
        if (shown !== this.shown) {
            this.shown = shown;
            this.e.panel.hidden = !shown;
            document.body.classList.toggle("screen-face", shown);
            this.shownChanged();
        }
        if (!shown || !this.core.takeScreenFaceChanged())
            return;
        const image = this.core.screenFaceImage();
        if (image)
            this.context.putImageData(image, 0, 0);
        this.showTexts();
        this.describe();
    }

    showTexts() {
        const core = this.core, e = this.e;
        const electrons = core.electronsShown;
        e.panel.classList.toggle("electrons", electrons);
        setText(e.count, electrons ? core.electronCountText : "");
        setText(e.fringes, core.fringesShown ? core.fringeCaption() : "");
        setText(e.measurement, core.fringesShown ? core.screenFaceMeasurement : "");
        if (electrons) {
            setText(e.rate, core.electronRateText);
            const reached = core.electronStagesReached;
            this.stageLabels.forEach((label, i) => label.classList.toggle("reached", i < reached));
        }
    }

    // The panel in words: at once the first time, then at most once a second, the last change
    // told in any case.
    describe() {
        const wait = this.lastDescription + DescriptionIntervalMs - performance.now();
        if (wait > 0) {
            if (!this.descriptionTimer)
                this.descriptionTimer = setTimeout(() => {
                    this.descriptionTimer = 0;
                    this.describe();
                }, wait);
            return;
        }
        this.lastDescription = performance.now();
        setText(this.e.description, this.core.screenFaceDescription);
    }
}

function setText(element, text) {
    if (element.textContent !== text)
        element.textContent = text;
}
