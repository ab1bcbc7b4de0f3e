// The scene on the page. The canvas on the page has the screen's device pixels; the core keeps
// the scene at the scale that fills it (the desktop's display copy, the wave fronts drawn at
// the screen's resolution), and the page puts what changed onto the canvas as it is, never
// resampled. At another scale than 1 the scene's captions are drawn by the browser once, into
// the core's picture of the fixed elements. Below 1 the scene is shown at 1 and the browser
// shrinks it. The fringes are painted over the scene, never into its picture.

export class SceneView {
    // labels: the scene's captions as the native build laid them out (scene-labels.js).
    constructor(core, canvas, labels) {
        this.core = core;
        this.canvas = canvas;
        this.context = canvas.getContext("2d", { alpha: false });
        this.width = core.sceneWidth;
        this.height = core.sceneHeight;
        this.labels = labels || [];
        this.scale = 1;
        this.offsetX = 0;
        this.offsetY = 0;
        // { area: [left, top, width, height], update(), paint(context, scale) } in the scene's pixels
        this.overlay = null;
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
        this.canvas.classList.toggle("shrunk", fit < 1);
        if (fit < 1) {
            deviceWidth = this.width;
            deviceHeight = this.height;
        }
        const scale = Math.max(1, fit);
        if (scale !== this.scale) {
            this.scale = this.core.setDisplayScale(scale) ? scale : 1;
            if (this.scale !== 1)
                this.drawCaptions();
            this.core.showDisplay();
        }
        if (this.canvas.width !== deviceWidth || this.canvas.height !== deviceHeight) {
            this.canvas.width = deviceWidth;
            this.canvas.height = deviceHeight;
        }
        const shown = this.core.shownImage();
        this.offsetX = Math.floor((deviceWidth - shown.width) / 2);
        this.offsetY = Math.floor((deviceHeight - shown.height) / 2);
        this.context.fillStyle = this.core.lightView ? "#fff" : "#000";
        this.context.fillRect(0, 0, deviceWidth, deviceHeight);
        this.core.takeDirty();
        this.paint(0, 0, shown.width, shown.height);
        return this.scale;
    }

    // The scene's captions at the screen's resolution, each over its label's background, into
    // the core's pixels for them; the core paints the fixed elements around them.
    drawCaptions() {
        const scratch = document.createElement("canvas");
        const context = scratch.getContext("2d", { willReadFrequently: true });
        this.labels.forEach((label, index) => {
            const [, , width, height] = this.core.labelArea(index);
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
            this.core.setLabelPixels(index, pixels);
        });
    }

    // Puts what the core changed since the last call onto the canvas.
    show() {
        const [left, top, width, height] = this.core.takeDirty();
        if (width > 0 && height > 0)
            this.paint(left, top, width, height);
        if (this.core.takeFringesChanged() && this.overlay) {
            this.overlay.update();
            this.paintScene(this.overlay.area);
        }
    }

    // Shows the overlay over the scene, or none; the scene under the old one shown again.
    setOverlay(overlay) {
        if (overlay === this.overlay)
            return;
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
        this.context.putImageData(this.core.shownImage(), this.offsetX, this.offsetY, left, top, width, height);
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
        context.putImageData(new ImageData(this.core.modelPixels(), this.width, this.height), 0, 0);
        return context;
    }

    // The scene as shown, at 1x, in a canvas of its own: the view (dark or light) and the
    // overlay over it. What Ctrl+C copies.
    pictureAsShown() {
        const canvas = document.createElement("canvas");
        canvas.width = this.width;
        canvas.height = this.height;
        const context = canvas.getContext("2d", { willReadFrequently: true });
        context.putImageData(new ImageData(this.core.modelPixelsAsShown(), this.width, this.height), 0, 0);
        this.overlay?.paint(context, 1);
        return context;
    }

    // The picture as shown as a PNG, for the clipboard.
    toPngBlob() {
        return new Promise((resolve, reject) => this.pictureAsShown().canvas.toBlob(
            (blob) => (blob ? resolve(blob) : reject(new Error("no PNG"))), "image/png"));
    }

    // Everything shown again (the light view switched): the shown picture and the overlay.
    refresh() {
        this.overlay?.update();
        const shown = this.core.shownImage();
        this.context.fillStyle = this.core.lightView ? "#fff" : "#000";
        this.context.fillRect(0, 0, this.canvas.width, this.canvas.height);
        this.core.takeDirty();
        this.paint(0, 0, shown.width, shown.height);
    }
}

// The face the native build drew with, then look-alikes a school computer has.
function fontFamilies(family) {
    const lookAlikes = /sans/i.test(family) && !/liberation/i.test(family)
        ? "Verdana, \"Liberation Sans\", Arial, sans-serif" : "Arial, \"Liberation Sans\", Helvetica, sans-serif";
    return `"${family}", ${lookAlikes}`;
}
