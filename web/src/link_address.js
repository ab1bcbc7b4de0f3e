// The address bar follows the settings: once a link gave settings, and after every change of
// the voltage, the speed, the halves, "Intensität am Schirm" or "Einzelelektronen", it holds
// them as a link in the readout's units (history.replaceState), so that the address is the
// link to what is shown; a seed the link fixed stays in it.
// A link's step count stays in it while the run it asked for stands held at that step; a
// start, "Weiter", "Ende" or any change of a setting leaves it out. "Link kopieren" copies it.

// Dragging the voltage bar changes it many times a second; the address follows once it rests.
const WriteDelayMs = 150;
const NoSetting = new Set(["pause", "rate", "land", "clear"]);

export class LinkAddress {
    // steps: the link's step count, or null.
    constructor(core, steps) {
        this.core = core;
        this.steps = steps;
        this.timer = 0;
        core.addEventListener("state", (event) => {
            // A pause changes no setting: the run a link asked for holds itself with it. Nor do
            // the electrons' rate, landing or clearing, which no link names.
            if (NoSetting.has(event.detail.action))
                return;
            this.steps = null;
            clearTimeout(this.timer);
            this.timer = setTimeout(() => this.write(), WriteDelayMs);
        });
    }

    // The settings as they stand into the address, now.
    write() {
        clearTimeout(this.timer);
        this.timer = 0;
        const search = `?${this.core.settingsQuery(this.steps)}`;
        if (location.search === search)
            return;
        try {
            history.replaceState(history.state, "", search);
        } catch {
            // A browser that keeps a page opened from disk from changing its address: the
            // address stays as it was, the page works on.
        }
    }

    // The address to the clipboard; false where the browser refuses it.
    async copy() {
        if (this.timer)
            this.write();
        try {
            await navigator.clipboard.writeText(location.href);
            return true;
        } catch {
            return false;
        }
    }
}
