// The scene on the page: the core's picture brought to the canvas, changed areas only.
"use strict";

window.KeilfeldSceneView = class {
    constructor(core, canvas) {
        this.core = core;
        this.context = canvas.getContext("2d", { alpha: false });
        this.width = core._kf_width();
        this.height = core._kf_height();
        this.pixels = core._kf_pixels();
        this.image = null;
    }

    // The core's buffer seen as image data; made again if the core's memory has grown.
    imageData() {
        if (!this.image || this.image.data.buffer !== this.core.HEAPU8.buffer) {
            const bytes = new Uint8ClampedArray(this.core.HEAPU8.buffer, this.pixels, this.width * this.height * 4);
            this.image = new ImageData(bytes, this.width, this.height);
        }
        return this.image;
    }

    // Copies what the core changed since the last call onto the canvas.
    show() {
        const dirty = this.core._kf_take_dirty() >> 2;
        const heap = this.core.HEAP32;
        const [left, top, width, height] = [heap[dirty], heap[dirty + 1], heap[dirty + 2], heap[dirty + 3]];
        if (width > 0 && height > 0)
            this.context.putImageData(this.imageData(), 0, 0, left, top, width, height);
    }

    // The scene as a PNG, for the clipboard.
    toPngBlob() {
        return new Promise((resolve) => this.context.canvas.toBlob(resolve, "image/png"));
    }
};
