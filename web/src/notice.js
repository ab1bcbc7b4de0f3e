// Short German messages the page owes its user (a setting it could not read, a copy the
// browser refused): shown on the page until closed or replaced, never only in the console.

export class Notice {
    constructor(element) {
        this.element = element;
        this.text = element.querySelector(".notice-text");
        element.querySelector("button").addEventListener("click", () => this.hide());
    }

    // lines: one message or several; shown as text, never as markup.
    show(lines) {
        const list = Array.isArray(lines) ? lines : [lines];
        if (list.length === 0)
            return;
        this.text.replaceChildren(...list.map((line) => {
            const item = document.createElement("p");
            item.textContent = line;
            return item;
        }));
        this.element.hidden = false;
    }

    hide() { this.element.hidden = true; }

    get shown() { return !this.element.hidden; }
    get lines() { return [...this.text.children].map((item) => item.textContent); }
}
