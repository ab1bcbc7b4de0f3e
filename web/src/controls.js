// The control panel's behaviour, as the desktop's handlers have it: "Start" restarts from the
// source, "Pause" holds, "Weiter" goes on unless a bar moved since, "Ende" returns to the
// state the page opened in. A click asks the core; what the panel shows follows the core's
// changes, whoever made them (a worksheet's settings, a run that stops itself).

// The voltage bar takes every position, as the desktop's; its keys move it as the desktop's do.
const VoltageKeySteps = new Map([["ArrowLeft", -100], ["ArrowDown", -100], ["ArrowRight", 100], ["ArrowUp", 100],
                                 ["PageDown", -1000], ["PageUp", 1000]]);
// "Elektronen pro Sekunde": 0 to 400, a hundred positions for each power of ten.
const RateKeySteps = new Map([["ArrowLeft", -10], ["ArrowDown", -10], ["ArrowRight", 10], ["ArrowUp", 10],
                              ["PageDown", -100], ["PageUp", 100]]);

export class Controls {
    // elements: the panel's buttons, bars, readout and check boxes; actions: showInfo() and
    // toggleFullScreen(), which belong to other parts of the page.
    constructor(core, elements, actions) {
        this.core = core;
        this.e = elements;
        const e = elements;
        e.start.addEventListener("click", () => core.start());
        e.pause.addEventListener("click", () => core.pause());
        e.resume.addEventListener("click", () => core.resume());
        e.ahead.addEventListener("click", () => core.runAheadToScreen());
        e.voltage.addEventListener("input", () => core.setVoltage(Number(e.voltage.value)));
        e.voltage.addEventListener("keydown", (event) => {
            const step = VoltageKeySteps.get(event.key);
            if (step === undefined || e.voltage.disabled)
                return;
            event.preventDefault();
            const position = Math.min(8000, Math.max(0, core.voltage + step));
            if (position !== core.voltage)
                core.setVoltage(position);
        });
        e.speed.addEventListener("input", () => core.setSpeed(Number(e.speed.value)));
        e.readout.addEventListener("change", () => this.readoutEntered());
        e.readout.addEventListener("keydown", (event) => {
            if (event.key === "Enter")
                this.readoutEntered();
        });
        const sidesChanged = () => core.setSides(e.left.checked, e.right.checked);
        e.left.addEventListener("change", sidesChanged);
        e.right.addEventListener("change", sidesChanged);
        e.fringes.addEventListener("change", () => core.setFringes(e.fringes.checked));
        e.light.addEventListener("change", () => core.setLightView(e.light.checked));
        e.electrons.addEventListener("change", () => core.setElectrons(e.electrons.checked));
        e.rate.addEventListener("input", () => core.setElectronRatePosition(Number(e.rate.value)));
        e.rate.addEventListener("keydown", (event) => {
            const step = RateKeySteps.get(event.key);
            if (step === undefined)
                return;
            event.preventDefault();
            core.setElectronRatePosition(Math.min(Number(e.rate.max), Math.max(0, core.electronRatePosition + step)));
        });
        e.clear.addEventListener("click", () => core.clearElectrons());
        e.info.addEventListener("click", () => actions.showInfo());
        // A page cannot close its tab: "Ende" ends the run and returns to the opening state.
        e.end.addEventListener("click", () => {
            core.reset();
            actions.showInfo();
        });
        e.fullScreen.addEventListener("click", () => actions.toggleFullScreen());
        core.addEventListener("state", (event) => this.follow(event.detail.action));
        this.readoutTitle = e.readout.title;
        this.showSettings();
    }

    // Where the focus goes when the info panel gives it back.
    focusStart() {
        this.e.start.focus();
    }

    // The panel after the core's change.
    follow(action) {
        const e = this.e;
        // "Vorlauf" takes a run to the screen once, then waits for the next start.
        if (!this.core.canRunAhead && document.activeElement === e.ahead)
            e.start.focus();
        e.ahead.disabled = !this.core.canRunAhead;
        switch (action) {
        case "start":
            e.resume.disabled = false;
            this.swap(e.resume, e.pause);
            this.setBars(false, false);
            break;
        case "pause":
            this.swap(e.pause, e.resume);
            this.setBars(true, true);
            break;
        case "resume":
            this.swap(e.resume, e.pause);
            this.setBars(false, true);
            break;
        case "voltage":
            e.resume.disabled = true;
            this.showVoltage();
            break;
        case "speed":
            e.resume.disabled = true;
            e.speed.value = String(this.core.speed);
            break;
        case "sides":
            e.left.checked = this.core.left;
            e.right.checked = this.core.right;
            break;
        case "fringes":
            e.fringes.checked = this.core.fringesShown;
            break;
        case "light":
            e.light.checked = this.core.lightView;
            break;
        case "electrons":
            e.electrons.checked = this.core.electronsShown;
            break;
        case "rate":
            this.showRate();
            break;
        case "reset":
            e.resume.disabled = false;
            e.resume.hidden = true;
            e.pause.hidden = false;
            this.setBars(true, true);
            this.showSettings();
            break;
        }
    }

    // The bars, the readout and the check boxes as the core has its settings.
    showSettings() {
        const e = this.e, core = this.core;
        e.speed.value = String(core.speed);
        e.left.checked = core.left;
        e.right.checked = core.right;
        e.fringes.checked = core.fringesShown;
        e.light.checked = core.lightView;
        e.electrons.checked = core.electronsShown;
        this.showVoltage();
        this.showRate();
    }
    showRate() {
        this.e.rate.value = String(this.core.electronRatePosition);
        this.e.rate.setAttribute("aria-valuetext", this.core.electronRateText);
    }
    showVoltage() {
        const text = this.core.voltageText(this.core.voltage);
        this.e.voltage.value = String(this.core.voltage);
        this.e.readout.value = text;
        this.e.voltage.setAttribute("aria-valuetext", text);
    }

    setBars(voltageEnabled, speedEnabled) {
        this.e.voltage.disabled = !voltageEnabled;
        this.e.speed.disabled = !speedEnabled;
        this.e.readout.readOnly = !voltageEnabled;
        this.e.readout.title = voltageEnabled ? this.readoutTitle : this.core.lockedReadoutText;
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

    // A voltage typed into the readout moves the bar; what is no voltage gives way to the bar.
    readoutEntered() {
        if (this.e.readout.readOnly)
            return;
        const position = this.core.voltageFromEntry(this.e.readout.value);
        if (position !== null && position !== this.core.voltage)
            this.core.setVoltage(position);
        this.showVoltage();
    }
}
