// The info panel: the picture drawn for the resolution it shows at, its wording also as text
// for screen readers, and while it is shown the only place the keyboard reaches.

export class InfoPanel {
    // elements: panel, back ("Zur Simulation"), picture, text, errorBox; paragraphs: the
    // picture's wording (info-text.js); afterHide() takes the focus, changed() tells the page.
    constructor(elements, paragraphs, { afterHide, changed }) {
        this.e = elements;
        this.afterHide = afterHide;
        this.changed = changed;
        for (const paragraph of paragraphs) {
            const p = document.createElement("p");
            p.textContent = paragraph;
            elements.text.appendChild(p);
        }
        elements.back.addEventListener("click", () => this.hide());
        // While the panel is shown the keyboard reaches only its button (and the error box).
        addEventListener("focusin", (event) => {
            if (this.shown && !elements.panel.contains(event.target) && !elements.errorBox.contains(event.target))
                this.takeFocus();
        });
    }

    get shown() { return !this.e.panel.hidden; }

    show() {
        this.e.panel.hidden = false;
        this.takeFocus();
        this.changed();
    }
    // moveFocus false: hidden as the page opens, for a worksheet's run.
    hide(moveFocus = true) {
        this.e.panel.hidden = true;
        if (moveFocus) {
            this.afterHide();
            this.changed();
        }
    }

    // The page opens on the panel, with the focus on its button.
    takeFocus() {
        this.e.back.focus();
    }

    // Tab while the panel is shown: the focus stays on its button.
    keepFocus() {
        if (this.e.errorBox.open)
            return false;
        this.e.back.focus();
        return true;
    }

    // The picture for the device pixels one of its pixels covers.
    fitPicture(devicePixelsPerPixel) {
        const wanted = devicePixelsPerPixel > 1.01 ? "info-2x.png" : "info-1x.png";
        if (!this.e.picture.src.endsWith(wanted))
            this.e.picture.src = wanted;
    }
}
