// The scene on the page. The core's picture (the layout's own pixels, as the desktop computes
// them) is kept at 1x in a canvas of its own; the canvas on the page has the screen's device
// pixels and shows it enlarged by a whole number, never smoothed, centred in what is left.
// Enlarged, the scene's text labels are drawn again by the browser at the screen's resolution,
// and the fringes are painted over the scene, never into its picture.
"use strict";

window.KeilfeldSceneView = class {
    constructor(core, canvas, labels) {
        this.core = core;
        this.canvas = canvas;
        this.context = canvas.getContext("2d", { alpha: false });
        this.width = core._kf_width();
        this.height = core._kf_height();
        this.pixels = core._kf_pixels();
        this.image = null;
        this.picture = document.createElement("canvas");
        this.picture.width = this.width;
        this.picture.height = this.height;
        this.pictureContext = this.picture.getContext("2d", { alpha: false, willReadFrequently: true });
        this.labels = (labels || []).map((label) => ({ ...label, scratch: null }));
        this.scale = 1;
        this.offsetX = 0;
        this.offsetY = 0;
        // { area: [left, top, width, height], update(), paint(context, scale) } in the scene's pixels
        this.overlay = null;
    }

    // The core's buffer seen as image data; made again if the core's memory has grown.
    imageData() {
        if (!this.image || this.image.data.buffer !== this.core.HEAPU8.buffer) {
            const bytes = new Uint8ClampedArray(this.core.HEAPU8.buffer, this.pixels, this.width * this.height * 4);
            this.image = new ImageData(bytes, this.width, this.height);
        }
        return this.image;
    }

    // The canvas's backing store in device pixels, deviceWidth x deviceHeight; below 1x the
    // picture is shown as it is and the browser shrinks it. Returns the whole-number scale.
    resize(deviceWidth, deviceHeight) {
        const scale = Math.floor(Math.min(deviceWidth / this.width, deviceHeight / this.height));
        if (scale < 1) {
            deviceWidth = this.width;
            deviceHeight = this.height;
        }
        this.scale = Math.max(1, scale);
        if (this.canvas.width !== deviceWidth || this.canvas.height !== deviceHeight) {
            this.canvas.width = deviceWidth;
            this.canvas.height = deviceHeight;
        }
        this.offsetX = Math.floor((deviceWidth - this.width * this.scale) / 2);
        this.offsetY = Math.floor((deviceHeight - this.height * this.scale) / 2);
        this.context.imageSmoothingEnabled = false;
        this.context.fillStyle = "#000";
        this.context.fillRect(0, 0, deviceWidth, deviceHeight);
        this.paint(0, 0, this.width, this.height);
        return this.scale;
    }

    // Copies what the core changed since the last call onto the picture, and shows it.
    show() {
        const dirty = this.core._kf_take_dirty() >> 2;
        const heap = this.core.HEAP32;
        const [left, top, width, height] = [heap[dirty], heap[dirty + 1], heap[dirty + 2], heap[dirty + 3]];
        if (width > 0 && height > 0) {
            this.pictureContext.putImageData(this.imageData(), 0, 0, left, top, width, height);
            this.paint(left, top, width, height);
        }
        if (this.core._kf_fringes_changed() && this.overlay) {
            this.overlay.update();
            this.paint(...this.overlay.area);
        }
    }

    // Shows the overlay over the scene, or none; the scene under the old one shown again.
    setOverlay(overlay) {
        const area = (overlay || this.overlay)?.area;
        this.overlay = overlay;
        overlay?.update();
        if (area)
            this.paint(...area);
    }

    // Shows the scene's area (in its own pixels) on the page's canvas.
    paint(left, top, width, height) {
        const context = this.context;
        context.save();
        context.setTransform(this.scale, 0, 0, this.scale, this.offsetX, this.offsetY);
        context.imageSmoothingEnabled = false;
        context.beginPath();
        context.rect(left, top, width, height);
        context.clip();
        context.drawImage(this.picture, left, top, width, height, left, top, width, height);
        if (this.scale !== 1)
            for (const label of this.labels)
                if (intersects(label, left, top, width, height))
                    this.paintLabel(label);
        if (this.overlay && intersects(areaBox(this.overlay.area), left, top, width, height))
            this.overlay.paint(context, this.scale);
        context.restore();
    }

    // The label's caption at the screen's resolution over its enlarged 1x caption: the label's
    // own pixels give way to its background, what the run drew over them stays.
    paintLabel(label) {
        if (label.sign && !this.core._kf_signs_shown())
            return;  // blanked at 0 V: the picture shows the plain background
        const { left, top, width, height } = label;
        if (!label.scratch) {
            label.scratch = document.createElement("canvas");
            label.scratch.width = width;
            label.scratch.height = height;
        }
        const shown = this.pictureContext.getImageData(left, top, width, height);
        const fixed = new Uint32Array(this.core.HEAPU8.buffer, this.core._kf_fixed_pixels(), this.width * this.height);
        const own = new Uint32Array(shown.data.buffer);
        const background = rgbaWord(label.background);
        for (let y = 0; y < height; ++y)
            for (let x = 0; x < width; ++x) {
                const i = y * width + x;
                if (own[i] === fixed[(top + y) * this.width + left + x])
                    own[i] = background;
            }
        // On the processor: a small picture written once per paint, drawn at once.
        const scratch = label.scratch.getContext("2d", { willReadFrequently: true });
        scratch.putImageData(shown, 0, 0);
        const context = this.context;
        context.drawImage(label.scratch, left, top);
        context.font = `${label.bold ? "bold " : ""}${label.pixelHeight}px ${fontFamilies(label.family)}`;
        // A face wider than the layout's is made narrower rather than run past the label.
        const measured = context.measureText(label.caption).width;
        const squeeze = measured > width ? width / measured : 1;
        context.fillStyle = label.color;
        context.textBaseline = "alphabetic";
        context.save();
        context.translate(left, top + label.ascent);
        context.scale(squeeze, 1);
        context.fillText(label.caption, 0, 0);
        context.restore();
    }

    // The 1x picture as a PNG, for the clipboard.
    toPngBlob() {
        return new Promise((resolve) => this.picture.toBlob(resolve, "image/png"));
    }
};

function areaBox([left, top, width, height]) {
    return { left, top, width, height };
}

function intersects(box, left, top, width, height) {
    return box.left < left + width && left < box.left + box.width && box.top < top + height && top < box.top + box.height;
}

// "#rrggbb" as the 32-bit word image data holds in memory (red first, opaque).
function rgbaWord(css) {
    const value = parseInt(css.slice(1), 16);
    return (((0xff << 24) | ((value & 0xff) << 16) | (value & 0xff00) | (value >> 16)) >>> 0);
}

// The face the native build drew with, then look-alikes a school computer has.
function fontFamilies(family) {
    const lookAlikes = /sans/i.test(family) && !/liberation/i.test(family)
        ? "Verdana, \"Liberation Sans\", Arial, sans-serif" : "Arial, \"Liberation Sans\", Helvetica, sans-serif";
    return `"${family}", ${lookAlikes}`;
}
