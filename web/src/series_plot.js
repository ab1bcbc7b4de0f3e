// The measurement series' plot: the core paints it (grid, axes, points, legend's markers),
// the page scales those pixels unsmoothed to the screen's resolution and writes the texts the
// core places over them, light on the dark ground, so that tick labels stay sharp at any zoom.

const Align = ["left", "center", "right"];
const Baseline = ["top", "middle", "bottom"];
const TextColor = "rgb(235, 235, 235)";
const FontPixels = 11;

export class SeriesPlot {
    constructor(core, canvas) {
        this.core = core;
        this.canvas = canvas;
        this.width = 0;
        this.height = 0;
        // The core's 1x pixels, drawn scaled from here.
        this.source = document.createElement("canvas");
        this.scale = 1;
        this.drawnScale = 0;
    }

    // The canvas's store at devicePixelsPerPixel of the plot's own (the window's zoom times
    // the screen's ratio), never below its own size; drawn so at the next draw().
    fit(devicePixelsPerPixel) {
        this.scale = Math.max(1, devicePixelsPerPixel);
    }

    // Whether the canvas shows an older scale than fit() gave.
    get stale() { return this.drawnScale !== this.scale; }

    draw() {
        const image = this.core.seriesPlotImage();
        if (!image)
            return;
        if (image.width !== this.width || image.height !== this.height) {
            this.width = image.width;
            this.height = image.height;
            this.source.width = image.width;
            this.source.height = image.height;
        }
        const canvas = this.canvas;
        const storeWidth = Math.round(this.width * this.scale), storeHeight = Math.round(this.height * this.scale);
        if (canvas.width !== storeWidth || canvas.height !== storeHeight) {
            canvas.width = storeWidth;
            canvas.height = storeHeight;
        }
        this.source.getContext("2d").putImageData(image, 0, 0);
        const context = canvas.getContext("2d");
        context.imageSmoothingEnabled = false;
        context.drawImage(this.source, 0, 0, storeWidth, storeHeight);
        this.drawnScale = this.scale;
        const k = storeWidth / this.width;
        context.fillStyle = TextColor;
        context.font = `${FontPixels * k}px "DejaVu Sans", Verdana, "Liberation Sans", Arial, sans-serif`;
        for (const text of this.core.seriesPlotTexts()) {
            context.textAlign = Align[text.h];
            context.textBaseline = Baseline[text.v];
            context.fillText(text.text, text.x * k, text.y * k);
        }
    }

    // The plot as shown, texts and all, as a PNG.
    toPngBlob() {
        return new Promise((done, fail) =>
            this.canvas.toBlob((blob) => (blob ? done(blob) : fail(new Error("no PNG"))), "image/png"));
    }
}
