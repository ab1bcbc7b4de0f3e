// The control panel's behaviour, as the desktop's handlers have it: "Start" restarts from the
// source, "Pause" holds, "Weiter" goes on unless a bar moved since, "Ende" returns to the
// state the page opened in.
"use strict";

window.KeilfeldControls = class {
    constructor(core, elements, onChange, onFringes, fringes) {
        this.core = core;
        this.e = elements;
        this.onChange = onChange;  // the run's state changed: start or stop the frames
        this.onFringes = onFringes;  // "Intensität am Schirm" ticked or not
        this.fringes = fringes;
        this.paused = false;
        this.decimal = decimalSeparator(navigator.language);

        const e = this.e;
        e.start.addEventListener("click", () => this.start());
        e.pause.addEventListener("click", () => this.pause());
        e.resume.addEventListener("click", () => this.resume());
        e.voltage.addEventListener("input", () => this.voltageChanged());
        e.speed.addEventListener("input", () => this.speedChanged());
        e.readout.addEventListener("change", () => this.readoutEntered());
        e.readout.addEventListener("keydown", (event) => {
            if (event.key === "Enter")
                this.readoutEntered();
        });
        e.left.addEventListener("change", () => this.sidesChanged());
        e.right.addEventListener("change", () => this.sidesChanged());
        e.fringes.addEventListener("change", () => this.fringesChanged());
        e.info.addEventListener("click", () => this.showInfo());
        e.back.addEventListener("click", () => this.hideInfo());
        e.end.addEventListener("click", () => this.end());
        // The window's activation: the field and the readout from the bar.
        this.core._kf_set_voltage(Number(e.voltage.value));
        this.showVoltage();
    }

    get running() { return this.core._kf_running() !== 0; }
    get stepping() { return this.running && !this.paused; }

    // The readout: position / 1000 to one decimal, a 5 in the second decimal rounding up.
    formatVoltage(position) {
        const tenths = Math.floor((position + 50) / 100);
        return `${Math.floor(tenths / 10)}${this.decimal}${tenths % 10}`;
    }
    showVoltage() {
        const text = this.formatVoltage(Number(this.e.voltage.value));
        this.e.readout.value = text;
        this.e.voltage.setAttribute("aria-valuetext", text);
    }

    setBars(voltageEnabled, speedEnabled) {
        this.e.voltage.disabled = !voltageEnabled;
        this.e.speed.disabled = !speedEnabled;
        this.e.readout.readOnly = !voltageEnabled;
    }

    // Hides one of "Pause" and "Weiter" and shows the other; the focus goes along with it,
    // to "Start" where the one shown cannot take it.
    swap(hide, show) {
        const hadFocus = document.activeElement === hide;
        show.hidden = false;
        hide.hidden = true;
        if (hadFocus)
            (show.disabled ? this.e.start : show).focus();
    }

    start() {
        this.paused = false;
        this.e.resume.disabled = false;
        this.swap(this.e.resume, this.e.pause);
        this.setBars(false, false);
        this.core._kf_start(Number(this.e.speed.value));
        this.onChange();
    }
    pause() {
        this.paused = true;
        this.core._kf_set_paused(1);
        this.swap(this.e.pause, this.e.resume);
        this.setBars(true, true);
        this.onChange();
    }
    resume() {
        this.paused = false;
        this.core._kf_set_paused(0);
        this.swap(this.e.resume, this.e.pause);
        this.setBars(false, true);
        this.onChange();
    }
    voltageChanged() {
        this.core._kf_set_voltage(Number(this.e.voltage.value));
        this.showVoltage();
        this.e.resume.disabled = true;
        this.onChange();
    }
    speedChanged() {
        this.core._kf_set_speed(Number(this.e.speed.value));
        this.e.resume.disabled = true;
        this.onChange();
    }
    // A voltage typed into the readout moves the bar; what is no voltage gives way to the bar.
    readoutEntered() {
        if (this.e.readout.readOnly)
            return;
        const match = /^\s*0*([0-9]?)(?:[.,]([0-9]*))?\s*$/.exec(this.e.readout.value);
        if (match && /[0-9]/.test(this.e.readout.value)) {
            const units = match[1] ? Number(match[1]) : 0;
            const fraction = match[2] || "";
            const tenth = fraction ? Number(fraction[0]) : 0;
            const beyond = /[1-9]/.test(fraction.slice(1));
            const tenths = units * 10 + tenth;
            if (tenths < 80 || (tenths === 80 && !beyond)) {
                const position = (tenths + (fraction.length > 1 && fraction[1] >= "5" ? 1 : 0)) * 100;
                if (position !== Number(this.e.voltage.value)) {
                    this.e.voltage.value = String(position);
                    this.voltageChanged();
                }
            }
        }
        this.showVoltage();
    }
    sidesChanged() {
        this.core._kf_set_sides(this.e.left.checked ? 1 : 0, this.e.right.checked ? 1 : 0);
        this.onChange();
    }
    fringesChanged() {
        this.core._kf_set_fringes(this.e.fringes.checked ? 1 : 0);
        this.onFringes(this.e.fringes.checked);
        this.onChange();
    }
    showInfo() {
        this.e.infoPanel.hidden = false;
        this.e.back.focus();
        this.onChange();
    }
    hideInfo() {
        this.e.infoPanel.hidden = true;
        this.e.start.focus();
        this.onChange();
    }
    // A page cannot close its tab: "Ende" ends the run and returns to the opening state.
    end() {
        this.core._kf_end();
        this.paused = false;
        this.e.voltage.value = "5000";
        this.e.speed.value = "20";
        this.e.left.checked = true;
        this.e.right.checked = true;
        this.core._kf_set_sides(1, 1);
        if (this.e.fringes.checked) {
            this.e.fringes.checked = false;
            this.fringesChanged();
        }
        this.core._kf_set_voltage(5000);
        this.core._kf_set_speed(20);
        this.e.resume.disabled = false;
        this.e.resume.hidden = true;
        this.e.pause.hidden = false;
        this.setBars(true, true);
        this.showVoltage();
        this.showInfo();
    }

    // What the scene shows, in words, as the desktop tells its screen reader.
    describe() {
        let run = "Keine Simulation läuft.";
        if (this.running) {
            const count = this.core._kf_active_count();
            const fronts = count === 1 ? "1 Wellenfront unterwegs" : `${count} Wellenfronten unterwegs`;
            run = this.paused ? `Simulation angehalten, ${fronts}.` : `Simulation läuft, ${fronts}.`;
        }
        const left = this.e.left.checked, right = this.e.right.checked;
        const halves = left && right ? "Gezeichnet werden beide Hälften der Wellenfronten."
            : left ? "Gezeichnet wird nur die linke Hälfte der Wellenfronten."
            : right ? "Gezeichnet wird nur die rechte Hälfte der Wellenfronten."
            : "Keine Hälfte der Wellenfronten wird gezeichnet.";
        const fringes = this.e.fringes.checked ? ` Intensität am Schirm: ${this.fringes.caption()}.` : "";
        return `${run} Ablenkspannung ${this.formatVoltage(Number(this.e.voltage.value))}. ${halves}${fringes}`;
    }
};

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
