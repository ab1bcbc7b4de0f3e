// Steps run in slices of a few milliseconds, each a task of its own, back to back while the
// run steps and the page is seen; an animation frame shows what they drew. Between two slices
// the browser takes input and paints, so a click takes effect within a frame; no time is lost
// waiting for the next frame. Paused or hidden, nothing runs.

const SliceMs = 8;
// A run ahead shows its progress a few times a second: longer slices, fewer frames.
const AheadSliceMs = 50;
const Unbounded = 1 << 30;

export class SliceRunner {
    // show() puts what changed onto the screen, describe() and refresh() tell it in words
    // (at once, and when due), showError(text) reports a fault.
    constructor(core, { show, describe, refresh, showError }) {
        this.core = core;
        this.show = show;
        this.describe = describe;
        this.refresh = refresh;
        this.showError = showError;
        this.frame = 0;
        this.queued = false;
        this.slices = new MessageChannel();
        this.slices.port1.onmessage = () => this.runSlice();
        core.addEventListener("state", () => this.changed());
        document.addEventListener("visibilitychange", () => this.changed());
    }

    get stepping() { return this.core.stepping && !document.hidden; }

    // Something changed: shown and told at once, and the slices going if the run steps.
    changed() {
        this.show();
        this.describe();
        this.queue();
    }

    queue() {
        if (this.stepping && !this.queued) {
            this.queued = true;
            this.slices.port2.postMessage(null);
        }
    }

    runSlice() {
        this.queued = false;
        if (!this.stepping)
            return;
        const core = this.core;
        const done = core.run(Unbounded, core.runningAhead ? AheadSliceMs : SliceMs);
        // A pause shows the scene as the run left it (the pause's change event shows it).
        if (done < 0) {
            core.pause();
            this.showError(core.errorText);
        } else if (core.paused) {
            // The run held itself at a link's step count: the panel shows the pause.
            core.pause();
            document.body.dataset.step = String(core.steps);
        }
        if (this.frame === 0)
            this.frame = requestAnimationFrame(() => this.onFrame());
        this.queue();
    }

    onFrame() {
        this.frame = 0;
        // Electrons arrive by the page's clock, each frame those due; none while they are off.
        const core = this.core;
        if (core.electronsShown && core.landDueElectrons(performance.now()) < 0) {
            core.pause();
            this.showError(core.errorText);
        }
        this.show();
        this.refresh();
    }
}
