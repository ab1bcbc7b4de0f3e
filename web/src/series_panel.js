// "Messreihe": a panel of its own with the series' buttons, its table and its plot. The core
// holds the rows, the selection and the plot's view; the panel shows them again whenever the
// core's revision moved, and passes clicks and keys on. Hidden, it costs nothing.

import { SeriesPlot } from "./series_plot.js";

export class SeriesPanel {
    // elements: panel, toggle (the "Messreihe" check box), title, take, remove, clear, copy,
    // save, confirm (the question's bar), confirmText, discard, cancel, table, plot, views
    // (the view switch's container), status. actions: copyTable(), saveCsv(), showError(text),
    // shownChanged() (the window's layout grows or shrinks by the panel).
    constructor(core, elements, actions) {
        this.core = core;
        this.e = elements;
        this.actions = actions;
        this.revision = -1;
        this.plot = new SeriesPlot(core, elements.plot);
        const e = elements, words = core.seriesWords;
        e.title.textContent = words.panelTitle;
        e.panel.setAttribute("aria-label", words.panelTitle);
        e.toggle.parentElement.append(words.panelTitle);
        for (const [button, caption] of [[e.take, words.takeReading], [e.remove, words.removeRow],
                                         [e.clear, words.newSeries], [e.copy, words.copyTable], [e.save, words.saveCsv]])
            button.textContent = caption;
        e.plot.setAttribute("aria-label", words.plotName);
        // The page's own question before "Neu" drops rows (no window.confirm: it would stop the
        // run's slices and cannot be styled or tested).
        e.confirmText.textContent = words.discardQuestion;
        e.discard.textContent = words.discard;
        e.cancel.textContent = words.cancel;
        e.views.setAttribute("aria-label", words.viewSwitchName);
        words.viewTitles.forEach((title, view) => {
            const label = document.createElement("label");
            const radio = document.createElement("input");
            Object.assign(radio, { type: "radio", name: "series-view", value: String(view) });
            radio.addEventListener("change", () => core.setSeriesView(view));
            label.append(radio, ` ${title}`);
            e.views.append(label);
        });

        e.toggle.addEventListener("change", () => this.setShown(e.toggle.checked));
        e.take.addEventListener("click", () => this.takeReading());
        e.remove.addEventListener("click", () => core.removeSelectedRow());
        e.clear.addEventListener("click", () => this.askClear());
        e.discard.addEventListener("click", () => {
            this.closeQuestion(e.clear);
            core.clearSeries();
        });
        e.cancel.addEventListener("click", () => this.closeQuestion(e.clear));
        e.confirm.addEventListener("keydown", (event) => {
            if (event.key === "Escape") {
                event.preventDefault();
                event.stopPropagation();
                this.closeQuestion(e.clear);
            }
        });
        e.copy.addEventListener("click", () => actions.copyTable());
        e.save.addEventListener("click", () => actions.saveCsv());
        e.table.addEventListener("click", (event) => {
            const row = event.target.closest("tbody tr");
            if (row)
                core.selectRow(Number(row.dataset.row));
        });
        e.table.addEventListener("keydown", (event) => this.tableKey(event));
        core.addEventListener("series", () => this.show());
    }

    get shown() { return !this.e.panel.hidden; }

    setShown(shown) {
        if (shown === this.shown)
            return;
        this.e.panel.hidden = !shown;
        this.e.toggle.checked = shown;
        this.actions.shownChanged();
        this.show();
    }

    // "Messwert übernehmen" (button and key M): the row, and the panel shown if it was hidden;
    // the focus stays where it is.
    takeReading() {
        if (!this.core.takeReading())
            this.actions.showError(this.core.errorText);
        this.setShown(true);
    }

    // "Neu": with rows, the panel asks first.
    askClear() {
        if (this.core.seriesRowCount === 0) {
            this.core.clearSeries();
            return;
        }
        this.e.confirm.hidden = false;
        this.e.cancel.focus();
    }
    closeQuestion(focus) {
        this.e.confirm.hidden = true;
        focus.focus();
    }

    // A message in the panel's status line (copied, saved, refused); false while hidden.
    say(text) {
        if (!this.shown)
            return false;
        this.e.status.textContent = text;
        return true;
    }

    // Rows chosen by the arrow keys, Home and End; Delete removes the selected one.
    tableKey(event) {
        const count = this.core.seriesRowCount, row = this.core.selectedRow;
        if (count === 0)
            return;
        const next = { ArrowUp: row === null ? count - 1 : Math.max(0, row - 1),
                       ArrowDown: row === null ? 0 : Math.min(count - 1, row + 1),
                       Home: 0, End: count - 1 }[event.key];
        if (next !== undefined) {
            event.preventDefault();
            this.core.selectRow(next);
        } else if (event.key === "Delete") {
            event.preventDefault();
            this.core.removeSelectedRow();
        }
    }

    // The plot at the window's zoom times the screen's ratio (drawn so once shown).
    fit(devicePixelsPerPixel) {
        this.plot.fit(devicePixelsPerPixel);
        if (this.shown && this.plot.stale)
            this.plot.draw();
    }

    // Everything again when the core's revision moved since the last showing.
    show() {
        if (!this.shown)
            return;
        const revision = this.core.seriesRevision;
        if (revision === this.revision) {
            if (this.plot.stale)
                this.plot.draw();
            return;
        }
        this.revision = revision;
        this.showTable();
        this.plot.draw();
        const e = this.e, view = this.core.seriesView;
        for (const radio of e.views.querySelectorAll("input"))
            radio.checked = Number(radio.value) === view;
        const rows = this.core.seriesRowCount;
        e.remove.disabled = this.core.selectedRow === null;
        e.copy.disabled = e.save.disabled = rows === 0;
        e.table.setAttribute("aria-label", this.core.seriesSummary);
    }

    showTable() {
        const { titles, rows } = this.core.seriesCells();
        const table = this.e.table, selected = this.core.selectedRow;
        if (!table.tHead) {
            const head = table.createTHead().insertRow();
            for (const title of titles) {
                const cell = document.createElement("th");
                cell.scope = "col";
                cell.textContent = title;
                head.append(cell);
            }
        }
        const body = table.tBodies[0] ?? table.createTBody();
        body.replaceChildren(...rows.map((cells, index) => {
            const row = document.createElement("tr");
            row.dataset.row = String(index);
            row.id = `series-row-${index}`;
            row.setAttribute("aria-selected", String(index === selected));
            for (const text of cells)
                row.insertCell().textContent = text;
            return row;
        }));
        if (selected === null)
            table.removeAttribute("aria-activedescendant");
        else {
            table.setAttribute("aria-activedescendant", `series-row-${selected}`);
            scrollToRow(table.parentElement, body.rows[selected]);
        }
    }
}

// The table's box scrolled so that the row is in view (and nothing else of the page moved).
function scrollToRow(box, row) {
    if (!row)
        return;
    const head = row.parentElement.parentElement.tHead?.offsetHeight ?? 0;
    if (row.offsetTop - head < box.scrollTop)
        box.scrollTop = row.offsetTop - head;
    else if (row.offsetTop + row.offsetHeight > box.scrollTop + box.clientHeight)
        box.scrollTop = row.offsetTop + row.offsetHeight - box.clientHeight;
}
