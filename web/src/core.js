// The simulation as the page sees it: the one place that calls the WebAssembly module's
// kf_* functions and reads its memory. It mirrors the run's settings (the core holds them and
// the pause), tells its
// listeners of every change ("state", with the action in event.detail), and gives the texts
// the page shows about the run. The rest of the page knows neither offsets nor exports.

// The settings the page opens with, and "Ende" returns to.
const Opening = Object.freeze({ voltage: 5000, speed: 20, left: true, right: true, fringes: false });

export class Core extends EventTarget {
    // module: what emscripten's createKeilfeld() resolved to.
    constructor(module, language) {
        super();
        this.m = module;
        this.decimal = decimalSeparator(language);
        this.sceneWidth = module._kf_width();
        this.sceneHeight = module._kf_height();
        this.fringeColumns = module._kf_fringe_columns();
        this.geometry = sceneGeometry(module);
        this.image = null;
        this.state = { ...Opening };
        // The window's activation: the field from the bar's opening position.
        module._kf_set_voltage(this.state.voltage);
    }

    // --- The run and its settings -------------------------------------------------------
    get running() { return this.m._kf_running() !== 0; }
    get paused() { return this.m._kf_paused() !== 0; }
    // Steps are taken only while a run is on and not held.
    get stepping() { return this.running && !this.paused; }
    get voltage() { return this.state.voltage; }
    get speed() { return this.state.speed; }
    get left() { return this.state.left; }
    get right() { return this.state.right; }
    get fringesShown() { return this.state.fringes; }

    get steps() { return this.m._kf_steps(); }
    get activeCount() { return this.m._kf_active_count(); }
    get errorText() { return this.m.UTF8ToString(this.m._kf_error()); }
    get traceHash() { return this.m.UTF8ToString(this.m._kf_trace_hash()); }

    changed(action) {
        this.dispatchEvent(new CustomEvent("state", { detail: { action } }));
    }

    start() {
        this.m._kf_start(this.state.speed);
        this.changed("start");
    }
    pause() {
        this.m._kf_set_paused(1);
        this.changed("pause");
    }
    resume() {
        this.m._kf_set_paused(0);
        this.changed("resume");
    }
    setVoltage(position) {
        this.state.voltage = position;
        this.m._kf_set_voltage(position);
        this.changed("voltage");
    }
    setSpeed(speed) {
        this.state.speed = speed;
        this.m._kf_set_speed(speed);
        this.changed("speed");
    }
    // The halves drawn; a paused run redraws its fronts with the new choice.
    setSides(left, right) {
        Object.assign(this.state, { left, right });
        this.m._kf_set_sides(left ? 1 : 0, right ? 1 : 0);
        this.changed("sides");
    }
    setFringes(shown) {
        this.state.fringes = shown;
        this.m._kf_set_fringes(shown ? 1 : 0);
        this.changed("fringes");
    }
    // Ends the run and returns to the settings the page opened with.
    reset() {
        // The core's opening state: no run, the settings as at the start.
        this.m._kf_end();
        if (this.state.fringes)
            this.m._kf_set_fringes(0);
        Object.assign(this.state, Opening);
        this.changed("reset");
    }

    // Runs at most maxSteps steps for at most budgetMs milliseconds; the steps done, or a
    // negative number after a floating-point fault (errorText says which).
    run(maxSteps, budgetMs) {
        return this.m._kf_run(maxSteps, budgetMs);
    }

    // --- The scene's pixels ---------------------------------------------------------------
    // The shown picture (the scene at the display scale) as image data over the core's memory;
    // made again when the memory has grown or the picture has changed.
    shownImage() {
        const m = this.m;
        const at = m._kf_shown_pixels();
        const width = m._kf_shown_width(), height = m._kf_shown_height();
        const image = this.image;
        if (!image || image.data.buffer !== m.HEAPU8.buffer || image.data.byteOffset !== at ||
            image.width !== width || image.height !== height) {
            this.image = new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, at, width * height * 4), width, height);
        }
        return this.image;
    }

    // The scene's 1x picture, the model the core computes, as a copy.
    modelPixels() {
        const bytes = this.sceneWidth * this.sceneHeight * 4;
        return new Uint8ClampedArray(this.m.HEAPU8.buffer, this.m._kf_pixels(), bytes).slice();
    }

    // What changed in the shown picture since the last call: [left, top, width, height].
    takeDirty() {
        return ints(this.m, this.m._kf_take_dirty(), 4);
    }

    // The scene at scale (1 or more) in the shown picture; false where the core refuses it.
    setDisplayScale(scale) {
        const taken = this.m._kf_set_display_scale(scale) !== 0;
        this.image = null;
        return taken;
    }
    // Paints the shown picture again from the display copy (after its captions were drawn).
    showDisplay() {
        this.m._kf_show_display();
        this.image = null;
    }

    // A label's area in the shown picture: [left, top, width, height].
    labelArea(index) {
        return ints(this.m, this.m._kf_display_label_area(index), 4);
    }
    // A label's caption, RGBA over its area, into the core's pixels for it.
    setLabelPixels(index, rgba) {
        new Uint8Array(this.m.HEAPU8.buffer, this.m._kf_display_label_pixels(index), rgba.length).set(rgba);
    }

    // --- "Intensität am Schirm" -----------------------------------------------------------
    // Whether the profile changed since the last call.
    takeFringesChanged() { return this.m._kf_fringes_changed() !== 0; }
    // The intensity along the screen, one value per column, over the core's memory.
    fringeIntensity() {
        return new Float32Array(this.m.HEAPU8.buffer, this.m._kf_fringe_intensity(), this.fringeColumns);
    }
    get fringeReached() { return this.m._kf_fringe_reached() !== 0; }
    get fringeMaximumCount() { return this.m._kf_fringe_maximum_count(); }
    get fringeSpacing() { return this.m._kf_fringe_spacing(); }

    // --- Texts the page shows ---------------------------------------------------------------
    // The readout: position / 1000 to one decimal, a 5 in the second decimal rounding up.
    voltageText(position) {
        const tenths = Math.floor((position + 50) / 100);
        return `${Math.floor(tenths / 10)}${this.decimal}${tenths % 10}`;
    }

    // A voltage typed into the readout as the bar's position, or null where it is none
    // (or beyond the bar).
    voltageFromEntry(text) {
        const match = /^\s*0*([0-9]?)(?:[.,]([0-9]*))?\s*$/.exec(text);
        if (!match || !/[0-9]/.test(text))
            return null;
        const units = match[1] ? Number(match[1]) : 0;
        const fraction = match[2] || "";
        const tenth = fraction ? Number(fraction[0]) : 0;
        const beyond = /[1-9]/.test(fraction.slice(1));
        const tenths = units * 10 + tenth;
        if (!(tenths < 80 || (tenths === 80 && !beyond)))
            return null;
        return (tenths + (fraction.length > 1 && fraction[1] >= "5" ? 1 : 0)) * 100;
    }

    // What the scene shows, in words, as the desktop tells its screen reader.
    describeScene() {
        let run = "Keine Simulation läuft.";
        if (this.running) {
            const count = this.activeCount;
            const fronts = count === 1 ? "1 Wellenfront unterwegs" : `${count} Wellenfronten unterwegs`;
            run = this.paused ? `Simulation angehalten, ${fronts}.` : `Simulation läuft, ${fronts}.`;
        }
        const { left, right } = this.state;
        const halves = left && right ? "Gezeichnet werden beide Hälften der Wellenfronten."
            : left ? "Gezeichnet wird nur die linke Hälfte der Wellenfronten."
            : right ? "Gezeichnet wird nur die rechte Hälfte der Wellenfronten."
            : "Keine Hälfte der Wellenfronten wird gezeichnet.";
        const fringes = this.state.fringes ? ` Intensität am Schirm: ${this.fringeCaption()}.` : "";
        return `${run} Ablenkspannung ${this.voltageText(this.state.voltage)}. ${halves}${fringes}`;
    }

    // "7 Maxima, Abstand 23 px", "1 Maximum", "Keine Interferenzstreifen", or "Noch keine Welle am
    // Schirm" before any drawn half reaches it.
    fringeCaption() {
        if (!this.fringeReached)
            return "Noch keine Welle am Schirm";
        const count = this.fringeMaximumCount;
        if (count === 0)
            return "Keine Interferenzstreifen";
        if (count === 1)
            return "1 Maximum";
        // Rounded half away from zero, as the desktop's caption rounds.
        return `${count} Maxima, Abstand ${Math.round(this.fringeSpacing)} px`;
    }
}

// count integers the core hands out at address at.
function ints(module, at, count) {
    return Array.from(module.HEAP32.subarray(at >> 2, (at >> 2) + count));
}

// Where the scene's parts lie, in the scene's pixels, as the core's one header has them.
function sceneGeometry(module) {
    const rect = (part) => {
        const [left, top, width, height] = ints(module, module._kf_scene_rect(part), 4);
        return { left, top, width, height };
    };
    const [curveBaseRow, curveHeight, captionLeft, captionTop] = ints(module, module._kf_fringe_layout(), 4);
    return Object.freeze({
        scene: rect(0), paintBox: rect(1), screenBar: rect(2), fringeCurve: rect(3), fringeArea: rect(4),
        curveBaseRow, curveHeight, captionLeft, captionTop,
    });
}

// The decimal separator of the page's locale. A browser started without a locale reports the
// system's bare "C", which is no language tag: the browser's own default is taken then.
function decimalSeparator(language) {
    let format;
    try {
        format = new Intl.NumberFormat(language);
    } catch {
        format = new Intl.NumberFormat();
    }
    return format.formatToParts(1.5).find((part) => part.type === "decimal")?.value || ".";
}
