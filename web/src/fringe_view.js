// "Intensität am Schirm" over the scene, as the desktop paints it: the brightness along the
// observation screen's bar, a small curve of the intensity above it and the number of maxima
// with their mean spacing, in the dark or the light view's colours. The core computes the profile; this paints it over the scene's
// picture (never into it), in the scene's pixels under the view's enlargement.

export class FringeOverlay {
    constructor(core, labels) {
        this.core = core;
        // The inside of the screen bar, and the strip above it with the curve and the caption.
        const geometry = core.geometry;
        this.screenBar = geometry.screenBar;
        const area = geometry.fringeArea;
        this.area = [area.left, area.top, area.width, area.height];
        this.curveBaseRow = geometry.curveBaseRow;  // intensity 0; the screen's edge is two rows lower
        this.curveHeight = geometry.curveHeight;    // rows for the two beams' brightest
        this.twoBeams = 2;
        // The caption's face is the scene's captions' ("Beobachtungsschirm").
        this.face = labels.find((label) => label.caption === "Beobachtungsschirm");
        this.columns = core.fringeColumns;
    }

    // Takes the profile as the core has it now: the bar's brightness as a one-row picture, the
    // curve as a path, the caption; painting them again during a run then costs little.
    update() {
        const intensity = this.core.fringeIntensity();
        const bar = this.screenBar;
        if (!this.bar) {
            this.bar = document.createElement("canvas");
            this.bar.width = bar.width;
            this.bar.height = 1;
        }
        this.palette = this.core.fringePalette();
        const { barNone, barFull } = this.palette;
        const row = new ImageData(bar.width, 1);
        for (let c = 0; c < bar.width; ++c) {
            const share = Math.min(1, Math.max(0, intensity[bar.left + c] / this.twoBeams));
            row.data.set([0, 1, 2].map((k) => Math.round(barNone[k] + (barFull[k] - barNone[k]) * share)).concat(255), c * 4);
        }
        this.bar.getContext("2d").putImageData(row, 0, 0);

        // The curve where any beam arrives, one line per stretch, through the pixels' centres.
        const y = (i) => this.curveBaseRow - Math.round(this.curveHeight * i / this.twoBeams) + 0.5;
        this.curve = new Path2D();
        this.dots = [];
        for (let c = 0; c < this.columns;) {
            if (intensity[c] <= 0) {
                ++c;
                continue;
            }
            let end = c;
            while (end + 1 < this.columns && intensity[end + 1] > 0)
                ++end;
            if (end === c) {
                this.dots.push([c, y(intensity[c]) - 0.5]);
            } else {
                this.curve.moveTo(c + 0.5, y(intensity[c]));
                for (let x = c + 1; x <= end; ++x)
                    this.curve.lineTo(x + 0.5, y(intensity[x]));
            }
            c = end + 1;
        }
        this.captionText = this.core.fringeCaption();
        this.captionBox = null;
    }

    // Paints onto context, whose coordinates are the scene's pixels; scale is the view's.
    paint(context, scale) {
        if (!this.curve)
            this.update();
        const bar = this.screenBar;
        context.drawImage(this.bar, bar.left, bar.top, bar.width, bar.height);
        const palette = this.palette;
        context.strokeStyle = context.fillStyle = palette.curve;
        context.lineWidth = Math.max(1, Math.round(scale * 0.75)) / scale;
        context.stroke(this.curve);
        for (const [x, y] of this.dots)
            context.fillRect(x, y, 1, 1);

        const caption = this.captionText;
        const face = this.face;
        context.font = `${face.bold ? "bold " : ""}${face.pixelHeight}px "${face.family}", Verdana, sans-serif`;
        // The core places it clear of the curve and of "Beobachtungsschirm", at its size here.
        // Asked once per profile: the search runs along the whole curve.
        const width = Math.ceil(context.measureText(caption).width);
        if (!this.captionBox || this.captionBox[2] !== width)
            this.captionBox = this.core.fringeCaptionBox(width, face.height);
        const [left, top, , height] = this.captionBox;
        context.fillStyle = palette.captionBackground;
        context.fillRect(left, top, width, height);
        context.fillStyle = palette.captionText;
        context.textBaseline = "alphabetic";
        context.fillText(caption, left, top + face.ascent);
    }
}
