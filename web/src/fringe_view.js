// "Intensität am Schirm" over the scene, as the desktop paints it: the brightness along the
// observation screen's bar, a small curve of the intensity above it and the number of maxima
// with their mean spacing. The core computes the profile; this paints it over the scene's
// picture (never into it), in the scene's pixels under the view's enlargement.
"use strict";

window.KeilfeldFringes = class {
    constructor(core, labels) {
        this.core = core;
        // The inside of the screen bar, and the strip above it with the curve and the caption.
        this.screenBar = { left: 9, top: 703, width: 583, height: 7 };
        this.area = [0, 650, 600, 60];
        this.curveBaseRow = 700;  // intensity 0; the screen's edge is two rows lower
        this.curveHeight = 46;    // rows for the two beams' brightest
        this.twoBeams = 2;
        this.captionLeft = 12;
        this.captionTop = 680;
        // The caption's face is the scene's captions' ("Beobachtungsschirm").
        this.face = labels.find((label) => label.caption === "Beobachtungsschirm");
        this.columns = core._kf_fringe_columns();
    }

    intensity() {
        return new Float32Array(this.core.HEAPU8.buffer, this.core._kf_fringe_intensity(), this.columns);
    }

    // "7 Maxima, Abstand 23 px", "1 Maximum", "Keine Interferenzstreifen", or "Noch keine Welle am
    // Schirm" before any drawn half reaches it.
    caption() {
        if (!this.core._kf_fringe_reached())
            return "Noch keine Welle am Schirm";
        const count = this.core._kf_fringe_maximum_count();
        if (count === 0)
            return "Keine Interferenzstreifen";
        if (count === 1)
            return "1 Maximum";
        // Rounded half away from zero, as the desktop's caption rounds.
        return `${count} Maxima, Abstand ${Math.round(this.core._kf_fringe_spacing())} px`;
    }

    // Paints onto context, whose coordinates are the scene's pixels; scale is the view's.
    paint(context, scale) {
        const intensity = this.intensity();
        const grey = (i) => Math.round(255 * Math.min(1, Math.max(0, i / this.twoBeams)));
        const bar = this.screenBar;
        for (let c = bar.left; c < bar.left + bar.width; ++c) {
            const g = grey(intensity[c]);
            context.fillStyle = `rgb(${g}, ${g}, ${g})`;
            context.fillRect(c, bar.top, 1, bar.height);
        }

        // The curve where any beam arrives, one line per stretch, through the pixels' centres.
        const row = (i) => this.curveBaseRow - Math.round(this.curveHeight * i / this.twoBeams) + 0.5;
        context.strokeStyle = "rgb(255, 215, 0)";
        context.fillStyle = "rgb(255, 215, 0)";
        context.lineWidth = Math.max(1, Math.round(scale * 0.75)) / scale;
        for (let c = 0; c < this.columns;) {
            if (intensity[c] <= 0) {
                ++c;
                continue;
            }
            let end = c;
            while (end + 1 < this.columns && intensity[end + 1] > 0)
                ++end;
            if (end === c) {
                context.fillRect(c, row(intensity[c]) - 0.5, 1, 1);
            } else {
                context.beginPath();
                context.moveTo(c + 0.5, row(intensity[c]));
                for (let x = c + 1; x <= end; ++x)
                    context.lineTo(x + 0.5, row(intensity[x]));
                context.stroke();
            }
            c = end + 1;
        }

        const caption = this.caption();
        const face = this.face;
        context.font = `${face.bold ? "bold " : ""}${face.pixelHeight}px "${face.family}", Verdana, sans-serif`;
        const width = Math.ceil(context.measureText(caption).width);
        context.fillStyle = "#000";
        context.fillRect(this.captionLeft, this.captionTop, width, face.height);
        context.fillStyle = "#fff";
        context.textBaseline = "alphabetic";
        context.fillText(caption, this.captionLeft, this.captionTop + face.ascent);
    }
};
