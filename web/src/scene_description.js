// The scene in words for screen readers, in a live region: at every change, and during a
// run at most twice a second.

const IntervalMs = 500;

export class SceneDescription {
    constructor(core, element) {
        this.core = core;
        this.element = element;
        this.last = 0;
    }

    update() {
        const text = this.core.describeScene();
        if (this.element.textContent !== text)
            this.element.textContent = text;
        this.last = performance.now();
    }

    // During a run: again when the last is old enough.
    refresh() {
        if (performance.now() - this.last >= IntervalMs)
            this.update();
    }
}
