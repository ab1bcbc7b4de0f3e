// The simulation as the page sees it: the one place that calls the WebAssembly module's
// kf_* functions and reads its memory. It mirrors the run's settings (the core holds them and
// the pause), tells its
// listeners of every change ("state", with the action in event.detail), and gives the texts
// the page shows about the run. The rest of the page knows neither offsets nor exports.

// The settings the page opens with, and "Ende" returns to.
const Opening = Object.freeze({ voltage: 5000, speed: 20, left: true, right: true, fringes: false, electrons: false });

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
        this.screenFace = screenFaceGeometry(module);
        this.faceImage = null;
        this.image = null;
        this.state = { ...Opening };
        // "Helle Darstellung" is the room's, not the run's: "Ende" keeps it.
        this.light = false;
        // A link's fixed seed for the electrons, kept for every start; null: the clock's.
        this.seed = null;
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
    get electronsShown() { return this.state.electrons; }
    get lightView() { return this.light; }

    get steps() { return this.m._kf_steps(); }
    // A run going ahead without its pacing; whether "Vorlauf" can take one to the screen.
    get runningAhead() { return this.m._kf_running_ahead() !== 0; }
    get canRunAhead() { return this.m._kf_can_run_ahead() !== 0; }
    get activeCount() { return this.m._kf_active_count(); }
    get errorText() { return this.m.UTF8ToString(this.m._kf_error()); }
    get traceHash() { return this.m.UTF8ToString(this.m._kf_trace_hash()); }

    changed(action) {
        this.dispatchEvent(new CustomEvent("state", { detail: { action } }));
    }

    // "Start"; holdAt: a link's step count, which the run goes to ahead, unpaced, and holds
    // at (the runner sees it paused after a slice), or none.
    start(holdAt = null) {
        this.m._kf_hold_next_run(holdAt ?? 0);
        this.m._kf_start(this.state.speed);
        this.changed("start");
    }
    // "Vorlauf": the run (a new one, without a run) ahead to its first wave at the screen.
    runAheadToScreen() {
        if (!this.canRunAhead)
            return;
        const starts = !this.running;
        this.m._kf_run_ahead_to_screen(this.state.speed);
        this.changed(starts ? "start" : "ahead");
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
    setElectrons(shown) {
        this.state.electrons = shown;
        this.m._kf_set_electrons(shown ? 1 : 0);
        this.changed("electrons");
    }
    // "Helle Darstellung": the shown picture light or dark, all of it to be shown again.
    setLightView(light) {
        if (this.m._kf_set_light_view(light ? 1 : 0) !== 0)
            this.light = light;
        this.changed("light");
    }
    // Ends the run and returns to the settings the page opened with.
    reset() {
        // The core's opening state: no run, the settings as at the start.
        this.m._kf_end();
        if (this.state.fringes)
            this.m._kf_set_fringes(0);
        if (this.state.electrons)
            this.m._kf_set_electrons(0);
        Object.assign(this.state, Opening);
        this.changed("reset");
    }

    // Runs at most maxSteps steps for at most budgetMs milliseconds; the steps done, or a
    // negative number after a floating-point fault (errorText says which).
    // A run ahead that ends held tells it as a pause; a run's first wave at the screen, or the
    // end of a run ahead, as "ahead".
    run(maxSteps, budgetMs) {
        const ahead = this.runningAhead, could = this.canRunAhead;
        const done = this.m._kf_run(maxSteps, budgetMs);
        if (done >= 0 && ahead && this.paused)
            this.changed("pause");
        else if (could !== this.canRunAhead || ahead !== this.runningAhead)
            this.changed("ahead");
        return done;
    }

    // Steps for ms milliseconds even while the page holds its run, no frames between: the
    // benchmark's measure of the core alone. The hold stays as it was.
    runAlone(ms) {
        const held = this.paused;
        this.m._kf_set_paused(0);
        const steps = this.run(1 << 30, ms);
        this.m._kf_set_paused(held ? 1 : 0);
        return steps;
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

    // The scene's 1x picture in the view shown (light or dark), as a copy.
    modelPixelsAsShown() {
        const bytes = this.sceneWidth * this.sceneHeight * 4;
        return new Uint8ClampedArray(this.m.HEAPU8.buffer, this.m._kf_model_as_shown(), bytes).slice();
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

    // --- "Einzelelektronen" and the face-on screen ("Schirmbild") ---------------------------
    // The panel is shown while the intensity or the electrons are.
    get screenFaceShown() { return this.m._kf_screen_face_shown() !== 0; }
    // Whether the panel's picture or counts changed since the last call.
    takeScreenFaceChanged() { return this.m._kf_screen_face_changed() !== 0; }
    // The panel painted as it stands, as image data over the core's memory; null without memory.
    screenFaceImage() {
        const m = this.m, at = m._kf_screen_face_pixels();
        if (!at)
            return null;
        const { width, height } = this.screenFace.panel;
        const image = this.faceImage;
        if (!image || image.data.buffer !== m.HEAPU8.buffer || image.data.byteOffset !== at)
            this.faceImage = new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, at, width * height * 4), width, height);
        return this.faceImage;
    }
    // The rate's bar (0 to 400, a hundred positions for each power of ten) and its rate.
    get electronRatePosition() { return this.m._kf_electron_rate_position(); }
    setElectronRatePosition(position) {
        this.m._kf_set_electron_rate_position(position);
        this.changed("rate");
    }
    // The electrons due by the page's clock (performance.now(), milliseconds) landed: how many,
    // or a negative number after a floating-point fault (errorText says which).
    landDueElectrons(nowMs) {
        return this.m._kf_land_due_electrons(Math.floor(nowMs * 1000));
    }
    // count electrons at once on the wave fronts as they are (tests, worksheets).
    landElectronsNow(count) {
        const landed = this.m._kf_land_electrons_now(count);
        this.changed("land");
        return landed;
    }
    // "Schirm löschen".
    clearElectrons() {
        this.m._kf_clear_electrons();
        this.changed("clear");
    }
    get electronCount() { return this.m._kf_electron_count(); }
    get electronStagesReached() { return this.m._kf_electron_stages_reached(); }
    // The trace tool's electron lines so far, as 16 hexadecimal digits of their hash.
    get electronHash() { return this.text(this.m._kf_electron_hash()); }
    // The seed of the run, in decimal digits.
    get electronSeed() { return this.text(this.m._kf_electron_seed()); }
    // A fixed seed (0 to 4294967295) for every start from now on; null: the clock's.
    setElectronSeed(seed) {
        this.seed = seed;
        this.m._kf_set_electron_seed(seed ?? -1);
    }
    // "70.000 Elektronen", "Elektronen pro Sekunde: 1.000", and the panel told in words.
    get electronCountText() { return this.text(this.m._kf_electron_count_text()); }
    get electronRateText() { return this.text(this.m._kf_electron_rate_text()); }
    get screenFaceDescription() {
        return this.text(this.m._kf_screen_face_description(this.decimal.codePointAt(0)));
    }

    // --- Texts the page shows, the core's own, as the desktop shows them ------------------
    text(at) { return this.m.UTF8ToString(at); }
    // The readout: position / 1000 to one decimal, with the page's decimal separator.
    voltageText(position) {
        return this.text(this.m._kf_voltage_text(position, this.decimal.codePointAt(0)));
    }

    // A voltage typed into the readout as the bar's position, or null where it is none
    // (or beyond the bar). What does not fit the core's room for an entry is no voltage.
    voltageFromEntry(text) {
        const room = this.m.HEAPU8.subarray(this.m._kf_entry(), this.m._kf_entry() + this.m._kf_entry_capacity());
        const { read, written } = new TextEncoder().encodeInto(text, room);
        if (read < text.length)
            return null;
        const position = this.m._kf_voltage_from_entry(written);
        return position < 0 ? null : position;
    }

    // The settings a link's query gives, read by the core: { voltage, speed, sides: [left,
    // right], fringes, electrons, steps, seed }, each null where not given or refused, and messages: one German
    // line for each refusal.
    readSettings(search) {
        const m = this.m;
        const bytes = new TextEncoder().encode(search);
        const at = m._kf_query_room(bytes.length);
        if (at)
            m.HEAPU8.set(bytes, at);
        const count = m._kf_read_query(at ? bytes.length : -1);
        const given = (value) => (value < 0 ? null : value);
        const sides = m._kf_query_sides(), fringes = m._kf_query_fringes(), electrons = m._kf_query_electrons();
        return {
            voltage: given(m._kf_query_voltage()),
            speed: given(m._kf_query_speed()),
            sides: sides < 0 ? null : [(sides & 1) !== 0, (sides & 2) !== 0],
            fringes: fringes < 0 ? null : fringes === 1,
            electrons: electrons < 0 ? null : electrons === 1,
            steps: given(m._kf_query_steps()),
            seed: given(m._kf_query_seed()),
            messages: Array.from({ length: count }, (_, index) => this.text(m._kf_query_message(index))),
        };
    }

    // The settings as they stand, as a link's query in the readout's units ("voltage=8,0&..."),
    // with a step count where one is given and the seed where a link fixed one.
    settingsQuery(steps = null) {
        const s = this.state;
        return this.text(this.m._kf_settings_query(s.voltage, s.speed, s.left ? 1 : 0, s.right ? 1 : 0,
                                                   s.fringes ? 1 : 0, s.electrons ? 1 : 0, steps ?? 0,
                                                   this.seed ?? -1));
    }

    // The readout's tool tip while a run steps.
    get lockedReadoutText() { return this.text(this.m._kf_locked_readout_text()); }

    // What the scene shows, in words, as the desktop tells its screen reader.
    describeScene() {
        return this.text(this.m._kf_scene_description(this.decimal.codePointAt(0)));
    }

    // "7 Maxima, Abstand 23 px", "1 Maximum", "Keine Interferenzstreifen", "Noch keine Welle am
    // Schirm" before any drawn half reaches it, "Keine Wellenfront gewählt" with no half
    // drawn; a held run's after the voltage changed with its voltage: "... (bei 5,0)".
    // The wavelength, the angle and the spacing they predict, one line each, under the caption.
    get screenFaceMeasurement() { return this.text(this.m._kf_screen_face_measurement()); }
    fringeCaption() {
        return this.text(this.m._kf_fringe_caption(this.decimal.codePointAt(0)));
    }
    // Where the caption goes, for its size in the page's font: [left, top, width, height].
    fringeCaptionBox(width, height) {
        return ints(this.m, this.m._kf_fringe_caption_box(width, height), 4);
    }
    // The fringes' colours in the view shown, as CSS colours.
    fringePalette() {
        const css = (c) => `rgb(${c & 255}, ${(c >> 8) & 255}, ${(c >> 16) & 255})`;
        const [barNone, barFull, curve, text, background] = ints(this.m, this.m._kf_fringe_palette(this.light ? 1 : 0), 5);
        const channels = (c) => [c & 255, (c >> 8) & 255, (c >> 16) & 255];
        return {
            barNone: channels(barNone), barFull: channels(barFull),
            curve: css(curve), captionText: css(text), captionBackground: css(background),
        };
    }

    // --- "Messreihe": the series the core holds as long as the page is open ------------------
    // The panel's and the ruler's words, as the window has them.
    get seriesWords() {
        this.words ??= JSON.parse(this.text(this.m._kf_series_words()));
        return this.words;
    }
    // Each change of the series is told as a "series" event.
    seriesChanged() { this.dispatchEvent(new Event("series")); }
    // "Messwert übernehmen": the fringes as they stand as a new, selected row. False after a
    // floating-point fault, which ended the run (errorText says which).
    takeReading() {
        const taken = this.m._kf_series_take_reading() !== 0;
        this.seriesChanged();
        return taken;
    }
    // "Zeile entfernen": false with no row selected.
    removeSelectedRow() {
        const removed = this.m._kf_series_remove_selected() !== 0;
        this.seriesChanged();
        return removed;
    }
    // "Neu".
    clearSeries() {
        this.m._kf_series_clear();
        this.seriesChanged();
    }
    // A row by its index; null selects none.
    selectRow(row) {
        this.m._kf_series_select(row ?? -1);
        this.seriesChanged();
    }
    get selectedRow() {
        const row = this.m._kf_series_selected();
        return row < 0 ? null : row;
    }
    // The plot's view: 0 spacing against the voltage, 1 measured against predicted.
    setSeriesView(view) {
        this.m._kf_series_set_view(view);
        this.seriesChanged();
    }
    get seriesView() { return this.m._kf_series_view(); }
    // Rises with every change of the rows, the selection or the view.
    get seriesRevision() { return this.m._kf_series_revision(); }
    get seriesRowCount() { return this.m._kf_series_row_count(); }
    // The table as the clipboard takes it: tab-separated, the decimal comma.
    get seriesTabText() { return this.text(this.m._kf_series_tab_text()); }
    // The CSV file's bytes exactly (UTF-8 with its byte order mark, which a decoder would drop).
    seriesCsvBytes() {
        const at = this.m._kf_series_csv_text();
        return this.m.HEAPU8.slice(at, this.m.HEAPU8.indexOf(0, at));
    }
    // { titles: [...], rows: [[...], ...] }: the table's cells.
    seriesCells() { return JSON.parse(this.text(this.m._kf_series_cells())); }
    // The plot painted as it stands, as image data over the core's memory; null without memory.
    seriesPlotImage() {
        const m = this.m, at = m._kf_series_plot_pixels();
        if (!at)
            return null;
        const width = m._kf_series_plot_width(), height = m._kf_series_plot_height();
        return new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, at, width * height * 4), width, height);
    }
    // The texts over the plot: [{ text, x, y, h (0 left, 1 centre, 2 right), v (0 top, 1 middle,
    // 2 bottom) }]; each row's points: [{ measured: [x, y] or null, predicted }].
    seriesPlotTexts() { return JSON.parse(this.text(this.m._kf_series_plot_texts())); }
    seriesPlotPoints() { return JSON.parse(this.text(this.m._kf_series_plot_points())); }
    // "Messreihe: 5 Messwerte", "Tabelle mit 5 Messwerten kopiert".
    get seriesSummary() { return this.text(this.m._kf_series_summary()); }
    get tableCopiedText() { return this.text(this.m._kf_table_copied_text()); }

    // --- "Lineal": parts 0 none, 1 end A, 2 end B, 3 the whole tape; the scene's layout pixels
    get rulerShown() { return this.m._kf_ruler_shown() !== 0; }
    setRulerShown(shown) {
        this.m._kf_ruler_set_shown(shown ? 1 : 0);
        this.dispatchEvent(new Event("ruler"));
    }
    // The part a pointer at (x, y) grabs, which the keys then move.
    rulerPartAt(x, y) { return this.m._kf_ruler_part_at(x, y); }
    grabRulerPart(part) { this.m._kf_ruler_grab(part); }
    get rulerGrabbed() { return this.m._kf_ruler_grabbed(); }
    moveRuler(part, dx, dy) { this.m._kf_ruler_move_by(part, dx, dy); }
    // An arrow key's step for the grabbed part; large: with Shift.
    stepRuler(dx, dy, large) { this.m._kf_ruler_step(dx, dy, large ? 1 : 0); }
    // { a, b, tape, caps, ticks, anchor, label }: what is drawn, the reading in the session's
    // wavelengths where it has one.
    rulerMarks() { return JSON.parse(this.text(this.m._kf_ruler_marks())); }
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

// Where the face-on screen's parts lie, in the panel's pixels, and the panel's left edge in
// the window's layout; the stages' counts as their labels say them.
function screenFaceGeometry(module) {
    const rect = (part) => {
        const [left, top, width, height] = ints(module, module._kf_screen_face_rect(part), 4);
        return { left, top, width, height };
    };
    const stages = module._kf_electron_stage_count();
    const labels = Array.from({ length: stages }, (_, i) => rect(10 + i));
    return Object.freeze({
        left: module._kf_screen_face_left(),
        panel: rect(0), title: rect(1), face: rect(2), histogram: rect(3), fringeText: rect(4),
        rateLabel: rect(5), rateBar: rect(6), clearButton: rect(7), stagesTitle: rect(8), measurement: rect(9),
        stageLabels: labels,
        stageTexts: labels.map((_, i) => module.UTF8ToString(module._kf_electron_stage_text(i))),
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
