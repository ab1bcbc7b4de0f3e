// "Lineal": a measuring tape over the scene, drawn as SVG in the scene panel's layout pixels
// (600 x 710), so that it scales with the window's zoom and never enters the simulation's
// picture. The core holds the tape and gives its lines and reading; the pointer (mouse, pen,
// touch) and the keys are passed on to it. Hidden, it takes no input and costs nothing.

const SvgNs = "http://www.w3.org/2000/svg";
// The parts the core knows: none, end A, end B, the whole tape.
const Part = Object.freeze({ None: 0, EndA: 1, EndB: 2, Body: 3 });
const ArrowSteps = new Map([["ArrowLeft", [-1, 0]], ["ArrowRight", [1, 0]], ["ArrowUp", [0, -1]],
                            ["ArrowDown", [0, 1]]]);
const PartKeys = new Map([["1", Part.EndA], ["2", Part.EndB], ["0", Part.Body]]);
// Around the reading's text, in layout pixels.
const LabelPadding = 3;

export class RulerView {
    // elements: svg (the overlay over the scene panel), toggle (the "Lineal" check box).
    constructor(core, { svg, toggle }) {
        this.core = core;
        this.svg = svg;
        this.toggle = toggle;
        this.drawn = "";
        this.drag = null;
        const words = core.seriesWords;
        toggle.parentElement.append(words.rulerCaption);
        // What is drawn lies in a group shifted by half a pixel: a line at row 620 covers that row.
        this.group = element("g", { id: "ruler", tabindex: "0", role: "slider", "aria-label": words.rulerName,
                                    "aria-valuemin": "0", "aria-valuemax": "1000" });
        this.hit = element("line", { class: "ruler-hit" });
        this.lines = element("path", { class: "ruler-lines" });
        this.box = element("rect", { class: "ruler-box" });
        this.label = element("text", { class: "ruler-label", "text-anchor": "middle", "dominant-baseline": "central" });
        const shifted = element("g", { transform: "translate(0.5 0.5)" });
        shifted.append(this.lines, this.box, this.label);
        this.group.append(shifted, this.hit);
        svg.append(this.group);

        toggle.addEventListener("change", () => core.setRulerShown(toggle.checked));
        core.addEventListener("ruler", () => this.show());
        this.hit.addEventListener("pointerdown", (event) => this.press(event));
        this.hit.addEventListener("pointermove", (event) => this.move(event));
        this.hit.addEventListener("pointerup", (event) => this.release(event));
        this.hit.addEventListener("pointercancel", (event) => this.release(event));
        this.group.addEventListener("keydown", (event) => this.key(event));
        this.show();
    }

    // The overlay's layout pixels per pixel of the page's (the window's zoom).
    get scale() {
        return this.svg.getBoundingClientRect().width / this.svg.viewBox.baseVal.width;
    }

    // A pointer's place in the scene's layout pixels.
    layoutPoint(event) {
        const box = this.svg.getBoundingClientRect(), scale = this.scale;
        return { x: (event.clientX - box.left) / scale, y: (event.clientY - box.top) / scale };
    }

    press(event) {
        const at = this.layoutPoint(event);
        const part = this.core.rulerPartAt(at.x, at.y);
        if (part === Part.None)
            return;
        event.preventDefault();
        this.group.focus({ preventScroll: true });
        this.hit.setPointerCapture(event.pointerId);
        this.drag = { pointer: event.pointerId, part, x: event.clientX, y: event.clientY };
    }

    // The grabbed part follows the pointer's move, in layout pixels.
    move(event) {
        const drag = this.drag;
        if (!drag || event.pointerId !== drag.pointer)
            return;
        const scale = this.scale;
        this.core.moveRuler(drag.part, (event.clientX - drag.x) / scale, (event.clientY - drag.y) / scale);
        drag.x = event.clientX;
        drag.y = event.clientY;
        this.show();
    }

    // The last place counts (a browser may hand its last moves over with the release only);
    // a cancelled pointer leaves the tape where it was moved to.
    release(event) {
        if (this.drag?.pointer !== event.pointerId)
            return;
        if (event.type === "pointerup")
            this.move(event);
        this.drag = null;
    }

    // Arrows move the grabbed part (Shift: ten pixels); 1, 2 and 0 choose end A, end B, the tape.
    key(event) {
        if (event.ctrlKey || event.metaKey || event.altKey)
            return;
        const step = ArrowSteps.get(event.key);
        const part = PartKeys.get(event.key);
        if (step) {
            this.core.stepRuler(step[0], step[1], event.shiftKey);
            this.show();
        } else if (part !== undefined) {
            this.core.grabRulerPart(part);
        } else {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
    }

    // Shown as the core has it; the lines again where they changed (the tape moved, or the
    // wavelength the reading uses).
    show() {
        const shown = this.core.rulerShown;
        this.toggle.checked = shown;
        // An SVG element has no hidden property: the attribute itself.
        this.svg.toggleAttribute("hidden", !shown);
        if (!shown) {
            this.drag = null;
            return;
        }
        const marks = this.core.rulerMarks();
        const key = JSON.stringify(marks);
        if (key === this.drawn)
            return;
        this.drawn = key;
        const path = [marks.tape, ...marks.caps, ...marks.ticks]
            .map(([x0, y0, x1, y1]) => `M${x0} ${y0}L${x1} ${y1}`).join("");
        this.lines.setAttribute("d", path);
        const [x0, y0, x1, y1] = marks.tape;
        setAttributes(this.hit, { x1: x0 + 0.5, y1: y0 + 0.5, x2: x1 + 0.5, y2: y1 + 0.5 });
        this.label.textContent = marks.label;
        setAttributes(this.label, { x: marks.anchor[0], y: marks.anchor[1] });
        const text = this.label.getBBox();
        setAttributes(this.box, { x: text.x - LabelPadding, y: text.y - LabelPadding,
                                  width: text.width + 2 * LabelPadding, height: text.height + 2 * LabelPadding });
        this.group.setAttribute("aria-valuetext", marks.label);
        this.group.setAttribute("aria-valuenow", String(Math.round(Math.hypot(x1 - x0, y1 - y0))));
    }

    // Tests and worksheets: the ends and the reading as drawn.
    reading() {
        const marks = this.core.rulerMarks();
        return { shown: this.core.rulerShown, a: marks.a, b: marks.b, label: marks.label, grabbed: this.core.rulerGrabbed };
    }
}

function element(name, attributes) {
    return setAttributes(document.createElementNS(SvgNs, name), attributes);
}

function setAttributes(target, attributes) {
    for (const [name, value] of Object.entries(attributes))
        target.setAttribute(name, String(value));
    return target;
}
