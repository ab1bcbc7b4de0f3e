// The scene on the page. The canvas on the page has the screen's device pixels; the core keeps
// the scene at the scale that fills it (the desktop's display copy, the wave fronts drawn at
// the screen's resolution), and the page puts what changed onto the canvas as it is, never
// resampled. At another scale than 1 the scene's captions are drawn by the browser once, into
// the core's picture of the fixed elements. Below 1 the scene is shown at 1 and the browser
// shrinks it. The fringes are painted over the scene, never into its picture.
"use strict";

window.KeilfeldSceneView = class {
    constructor(core, canvas, labels) {
        this.core = core;
        this.canvas = canvas;
        this.context = canvas.getContext("2d", { alpha: false });
        this.width = core._kf_width();
        this.height = core._kf_height();
        this.labels = labels || [];
        this.image = null;
        this.scale = 1;
        this.offsetX = 0;
        this.offsetY = 0;
        // { area: [left, top, width, height], update(), paint(context, scale) } in the scene's pixels
        this.overlay = null;
    }

    // The shown picture's pixels seen as image data; made again when the core's memory has
    // grown or the picture has changed.
    imageData() {
        const at = this.core._kf_shown_pixels();
        const width = this.core._kf_shown_width(), height = this.core._kf_shown_height();
        const image = this.image;
        if (!image || image.data.buffer !== this.core.HEAPU8.buffer || image.data.byteOffset !== at ||
            image.width !== width || image.height !== height) {
            const bytes = new Uint8ClampedArray(this.core.HEAPU8.buffer, at, width * height * 4);
            this.image = new ImageData(bytes, width, height);
        }
        return this.image;
    }

    // The first device pixel of the scene's pixel k at the view's scale (as the core has it).
    edge(k) {
        return Math.ceil(k * this.scale - 0.5);
    }

    // The canvas's backing store in device pixels, deviceWidth x deviceHeight, the scene filling
    // it at the largest scale that fits; below 1x the picture is shown as it is and the browser
    // shrinks it. Returns the scale.
    resize(deviceWidth, deviceHeight) {
        const fit = Math.min(deviceWidth / this.width, deviceHeight / this.height);
        if (fit < 1) {
            deviceWidth = this.width;
            deviceHeight = this.height;
        }
        const scale = Math.max(1, fit);
        if (scale !== this.scale) {
            this.scale = this.core._kf_set_display_scale(scale) ? scale : 1;
            if (this.scale !== 1)
                this.drawCaptions();
            this.core._kf_show_display();
            this.image = null;
        }
        if (this.canvas.width !== deviceWidth || this.canvas.height !== deviceHeight) {
            this.canvas.width = deviceWidth;
            this.canvas.height = deviceHeight;
        }
        const shown = this.imageData();
        this.offsetX = Math.floor((deviceWidth - shown.width) / 2);
        this.offsetY = Math.floor((deviceHeight - shown.height) / 2);
        this.context.fillStyle = "#000";
        this.context.fillRect(0, 0, deviceWidth, deviceHeight);
        this.core._kf_take_dirty();
        this.paint(0, 0, shown.width, shown.height);
        return this.scale;
    }

    // The scene's captions at the screen's resolution, each over its label's background, into
    // the core's pixels for them; the core paints the fixed elements around them.
    drawCaptions() {
        const scratch = document.createElement("canvas");
        const context = scratch.getContext("2d", { willReadFrequently: true });
        this.labels.forEach((label, index) => {
            const at = this.core._kf_display_label_area(index) >> 2;
            const width = this.core.HEAP32[at + 2], height = this.core.HEAP32[at + 3];
            if (width <= 0 || height <= 0)
                return;
            scratch.width = width;
            scratch.height = height;
            context.fillStyle = label.background;
            context.fillRect(0, 0, width, height);
            context.font = `${label.bold ? "bold " : ""}${Math.max(1, Math.round(label.pixelHeight * this.scale))}px ${fontFamilies(label.family)}`;
            // A face wider than the layout's is made narrower rather than run past the label.
            const measured = context.measureText(label.caption).width;
            const squeeze = measured > width ? width / measured : 1;
            context.fillStyle = label.color;
            context.textBaseline = "alphabetic";
            context.save();
            context.translate(0, Math.round(label.ascent * this.scale));
            context.scale(squeeze, 1);
            context.fillText(label.caption, 0, 0);
            context.restore();
            const pixels = context.getImageData(0, 0, width, height).data;
            new Uint8Array(this.core.HEAPU8.buffer, this.core._kf_display_label_pixels(index), pixels.length).set(pixels);
        });
    }

    // Puts what the core changed since the last call onto the canvas.
    show() {
        const dirty = this.core._kf_take_dirty() >> 2;
        const heap = this.core.HEAP32;
        const [left, top, width, height] = [heap[dirty], heap[dirty + 1], heap[dirty + 2], heap[dirty + 3]];
        if (width > 0 && height > 0)
            this.paint(left, top, width, height);
        if (this.core._kf_fringes_changed() && this.overlay) {
            this.overlay.update();
            this.paintScene(this.overlay.area);
        }
    }

    // Shows the overlay over the scene, or none; the scene under the old one shown again.
    setOverlay(overlay) {
        const area = (overlay || this.overlay)?.area;
        this.overlay = overlay;
        overlay?.update();
        if (area)
            this.paintScene(area);
    }

    // Shows an area given in the scene's own pixels.
    paintScene([left, top, width, height]) {
        const x = this.edge(left), y = this.edge(top);
        this.paint(x, y, this.edge(left + width) - x, this.edge(top + height) - y);
    }

    // Shows an area of the shown picture (its device pixels) on the page's canvas, with the
    // overlay over it.
    paint(left, top, width, height) {
        this.context.putImageData(this.imageData(), this.offsetX, this.offsetY, left, top, width, height);
        if (!this.overlay)
            return;
        const [oLeft, oTop, oWidth, oHeight] = this.overlay.area;
        const x = this.edge(oLeft), y = this.edge(oTop);
        if (!(x < left + width && left < this.edge(oLeft + oWidth) && y < top + height && top < this.edge(oTop + oHeight)))
            return;
        const context = this.context;
        context.save();
        context.beginPath();
        context.rect(this.offsetX + left, this.offsetY + top, width, height);
        context.clip();
        context.setTransform(this.scale, 0, 0, this.scale, this.offsetX, this.offsetY);
        this.overlay.paint(context, this.scale);
        context.restore();
    }

    // The scene's 1x picture, the model the core computes, in a canvas of its own.
    modelPicture() {
        const canvas = document.createElement("canvas");
        canvas.width = this.width;
        canvas.height = this.height;
        const context = canvas.getContext("2d", { willReadFrequently: true });
        const bytes = new Uint8ClampedArray(this.core.HEAPU8.buffer, this.core._kf_pixels(), this.width * this.height * 4);
        context.putImageData(new ImageData(bytes.slice(), this.width, this.height), 0, 0);
        return context;
    }

    // The 1x picture as a PNG, for the clipboard.
    toPngBlob() {
        return new Promise((resolve) => this.modelPicture().canvas.toBlob(resolve, "image/png"));
    }
};

// The face the native build drew with, then look-alikes a school computer has.
function fontFamilies(family) {
    const lookAlikes = /sans/i.test(family) && !/liberation/i.test(family)
        ? "Verdana, \"Liberation Sans\", Arial, sans-serif" : "Arial, \"Liberation Sans\", Helvetica, sans-serif";
    return `"${family}", ${lookAlikes}`;
}
