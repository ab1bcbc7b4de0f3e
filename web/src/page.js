// The page: loads the core, fits the window into the browser's, runs the simulation in
// slices of steps between the browser's own work, and answers the keys.
"use strict";

(async function () {
    // Steps run in slices of a few milliseconds, each a task of its own, back to back while the
    // run steps and the page is seen; an animation frame shows what they drew. Between two
    // slices the browser takes input and paints, so a click takes effect within a frame; no
    // time is lost waiting for the next frame.
    const SliceMs = 8;
    const DescriptionIntervalMs = 500;

    const byId = (id) => document.getElementById(id);
    const core = await window.createKeilfeld();
    const view = new window.KeilfeldSceneView(core, byId("scene"), window.KeilfeldSceneLabels);

    const infoText = byId("info-text");
    for (const paragraph of window.KeilfeldInfoText.paragraphs) {
        const p = document.createElement("p");
        p.textContent = paragraph;
        infoText.appendChild(p);
    }

    // The query: a run of exactly `steps` steps with these settings, then paused.
    const query = new URLSearchParams(location.search);
    const whole = (name, min, max) => {
        if (!query.has(name))
            return null;
        const value = Number(query.get(name));
        if (!Number.isInteger(value) || value < min || value > max) {
            console.warn(`Keilfeld: ${name}=${query.get(name)} is not a whole number from ${min} to ${max}; ignored`);
            return null;
        }
        return value;
    };
    // Only the query's own run stops at the count; one started by hand runs freely.
    let fixedSteps = whole("steps", 1, Number.MAX_SAFE_INTEGER);

    let frame = 0;
    let lastDescription = 0;
    const fringes = new window.KeilfeldFringes(core, window.KeilfeldSceneLabels);
    const controls = new window.KeilfeldControls(core, {
        start: byId("button1"), pause: byId("button3"), resume: byId("button4"),
        voltage: byId("scrollbar1"), readout: byId("edit1"), speed: byId("scrollbar2"),
        left: byId("checkbox1").querySelector("input"), right: byId("checkbox2").querySelector("input"),
        fringes: byId("checkbox3").querySelector("input"),
        info: byId("button5"), back: byId("button6"), end: byId("ende"), infoPanel: byId("panel3"),
    }, () => changed(), (shown) => view.setOverlay(shown ? fringes : null), fringes);

    const description = byId("scene-description");
    function describe() {
        const text = controls.describe();
        if (description.textContent !== text)
            description.textContent = text;
        lastDescription = performance.now();
    }

    function showError(message) {
        byId("error-text").textContent = message;
        const box = byId("error-box");
        if (!box.open)
            box.showModal();
    }

    // Slices and frames only while a run steps and the page is seen: paused or hidden, nothing runs.
    const slices = new MessageChannel();
    let sliceQueued = false;
    slices.port1.onmessage = runSlice;
    function changed() {
        view.show();
        describe();
        if (controls.stepping && !document.hidden && !sliceQueued) {
            sliceQueued = true;
            slices.port2.postMessage(null);
        }
    }

    function runSlice() {
        sliceQueued = false;
        if (!controls.stepping || document.hidden)
            return;
        const remaining = fixedSteps === null ? 1 << 30 : fixedSteps - core._kf_steps();
        const done = remaining > 0 ? core._kf_run(Math.min(remaining, 1 << 30), SliceMs) : 0;
        // A pause shows the scene as the run left it (the controls report the change).
        if (done < 0) {
            controls.pause();
            showError(core.UTF8ToString(core._kf_error()));
        } else if (fixedSteps !== null && core._kf_steps() >= fixedSteps) {
            fixedSteps = null;
            controls.pause();
            document.body.dataset.step = String(core._kf_steps());
        }
        if (frame === 0)
            frame = requestAnimationFrame(onFrame);
        if (controls.stepping && !document.hidden) {
            sliceQueued = true;
            slices.port2.postMessage(null);
        }
    }

    function onFrame() {
        frame = 0;
        view.show();
        if (performance.now() - lastDescription >= DescriptionIntervalMs)
            describe();
    }

    document.addEventListener("visibilitychange", changed);

    // Fit: the whole window as large as the browser's allows; upright and narrow, the panel
    // goes below the scene. The info picture is the one drawn for the resolution it shows at.
    function fit() {
        const portrait = innerHeight > innerWidth * 1.15;
        document.body.classList.toggle("portrait", portrait);
        const form = byId("form");
        const width = portrait ? 616 : 849, height = portrait ? 1080 : 713;
        const scale = Math.min(innerWidth / width, innerHeight / height);
        const left = Math.max(0, (innerWidth - width * scale) / 2);
        const top = Math.max(0, (innerHeight - height * scale) / 2);
        // Zoomed rather than transformed: laid out at the scale, every box lands on whole device
        // pixels, and the scene canvas can be shown pixel for pixel.
        form.style.zoom = String(scale);
        form.style.left = `${left / scale}px`;
        form.style.top = `${top / scale}px`;
        const picture = byId("image1");
        const wanted = scale * (portrait ? 0.7134 : 1) * devicePixelRatio > 1.01 ? "info-2x.png" : "info-1x.png";
        if (!picture.src.endsWith(wanted))
            picture.src = wanted;
        fitScene(scale, width);
    }

    // The scene canvas covers the scene panel with a box whose edges are whole CSS pixels and
    // whole device pixels alike (however the browser rounds boxes, it is drawn unscaled), and
    // its backing store has those device pixels.
    function fitScene(zoom, formWidth) {
        const canvas = byId("scene");
        // Engines differ in the box a zoomed element reports: in the page's pixels (Chromium,
        // Firefox) or in the element's own, unzoomed (WebKit, Safari's engine). The form's
        // known width tells which.
        const toPage = zoom / (byId("form").getBoundingClientRect().width / formWidth);
        const reported = byId("panel1").getBoundingClientRect();
        const panel = { left: reported.left * toPage, top: reported.top * toPage,
                        right: reported.right * toPage, bottom: reported.bottom * toPage };
        const ratio = devicePixelRatio;
        let grid = 1;  // CSS pixels that are a whole number of device pixels
        while (grid < 8 && Math.abs(grid * ratio - Math.round(grid * ratio)) > 1e-6)
            ++grid;
        const snap = (at) => Math.round(at / grid) * grid;
        const left = snap(panel.left), top = snap(panel.top);
        const width = Math.max(grid, snap(panel.right) - left), height = Math.max(grid, snap(panel.bottom) - top);
        Object.assign(canvas.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
        const deviceWidth = Math.round(width * ratio), deviceHeight = Math.round(height * ratio);
        const scale = view.resize(deviceWidth, deviceHeight);
        canvas.classList.toggle("shrunk", deviceWidth < view.width || deviceHeight < view.height);
        document.body.dataset.sceneScale = String(scale);
    }
    addEventListener("resize", fit);
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener?.("change", fit);
    fit();

    async function copyScene() {
        try {
            const png = await view.toPngBlob();
            await navigator.clipboard.write([new ClipboardItem({ "image/png": png })]);
        } catch (error) {
            console.warn(`Keilfeld: the scene could not be copied (${error.message})`);
        }
    }

    async function toggleFullScreen() {
        try {
            if (document.fullscreenElement)
                await document.exitFullscreen();
            else
                await document.documentElement.requestFullscreen();
        } catch (error) {
            console.warn(`Keilfeld: full screen refused (${error.message})`);
        }
    }
    byId("fullscreen").addEventListener("click", toggleFullScreen);

    const infoShown = () => !byId("panel3").hidden;
    addEventListener("keydown", (event) => {
        if (event.key === "F1") {
            event.preventDefault();
            byId("button5").click();
        } else if (event.key === "Escape") {
            if (infoShown()) {
                event.preventDefault();
                byId("button6").click();
            }
        } else if (event.key === "Tab" && infoShown() && !byId("error-box").open) {
            // While the info panel is shown the keyboard reaches only its button.
            event.preventDefault();
            byId("button6").focus();
        } else if (event.key.toLowerCase() === "i" && !event.ctrlKey && !event.metaKey && !event.altKey &&
                   !(event.target instanceof HTMLInputElement && event.target.type === "text") && !infoShown()) {
            event.preventDefault();
            byId("checkbox3").querySelector("input").click();
        } else if (event.key === "F11") {
            event.preventDefault();
            toggleFullScreen();
        } else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "c" &&
                   !String(getSelection()) && !(event.target instanceof HTMLInputElement && event.target.type === "text")) {
            event.preventDefault();
            copyScene();
        }
    });
    // While the info panel is shown the keyboard reaches only its button.
    addEventListener("focusin", (event) => {
        if (infoShown() && !byId("panel3").contains(event.target) && !byId("error-box").contains(event.target))
            byId("button6").focus();
    });

    // Tests and worksheets: the trace's hash and the step count.
    window.keilfeld = {
        steps: () => core._kf_steps(),
        traceHash: () => core.UTF8ToString(core._kf_trace_hash()),
        // The core alone for ms milliseconds, no frames between: the benchmark's measure.
        runFor: (ms) => core._kf_run(1 << 30, ms),
        // The scene's 1x picture, as the core computed it (the page shows it at the screen's resolution).
        scenePicture: () => view.modelPicture(),
        sceneView: () => ({ scale: view.scale, offsetX: view.offsetX, offsetY: view.offsetY }),
        // "Intensität am Schirm" as computed last: the maxima and their mean spacing.
        fringes: () => ({ count: core._kf_fringe_maximum_count(), spacing: core._kf_fringe_spacing() }),
    };

    if (fixedSteps !== null) {
        const voltage = whole("voltage", 0, 8000), speed = whole("speed", 1, 40);
        const sides = query.get("sides");
        if (voltage !== null) {
            byId("scrollbar1").value = String(voltage);
            controls.voltageChanged();
        }
        if (speed !== null) {
            byId("scrollbar2").value = String(speed);
            controls.speedChanged();
        }
        if (sides !== null) {
            const chosen = { both: [true, true], left: [true, false], right: [false, true], none: [false, false] }[sides];
            if (chosen) {
                controls.e.left.checked = chosen[0];
                controls.e.right.checked = chosen[1];
                controls.sidesChanged();
            } else {
                console.warn(`Keilfeld: sides=${sides} is none of both, left, right, none; ignored`);
            }
        }
        byId("panel3").hidden = true;
        controls.start();
        byId("button1").addEventListener("click", () => { fixedSteps = null; }, { capture: true });
    } else {
        byId("button6").focus();
    }
    document.body.dataset.ready = "true";
    changed();
})();
