// "Messreihe" and "Lineal" in the page: the readings are the trace tool's for the same runs,
// byte for byte in the clipboard's table and in the downloaded CSV; the plot shows them; the
// table's rows are chosen, removed and dropped as the window's are; the ruler follows the
// pointer (mouse and touch) at the window's zoom and the keys once focused.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, openPage, fileUrl, runSteps, trace } from "./support.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const MeasuredColor = [255, 215, 60];

// The rows' cells of a table the tool or the page wrote: tab-separated or CSV with semicolons
// (quoted text cells); numbers read with the decimal comma, empty cells as null.
function tabCells(text) {
    return text.split("\n").slice(0, -1).map((line) => line.split("\t"));
}
function csvCells(text) {
    return text.replace(/^\uFEFF/, "").split("\r\n").filter((line) => line !== "").map((line) =>
        [...line.matchAll(/("(?:[^"]|"")*"|[^;]*)(?:;|$)/g)].slice(0, -1)
            .map(([, cell]) => (cell.startsWith("\"") ? cell.slice(1, -1).replaceAll("\"\"", "\"") : cell)));
}
const numberOf = (cell) => (cell === "" ? null : Number(cell.replace(",", ".")));

// The page's table as its rows of cells, and which row is selected.
const shownTable = (page) => page.evaluate(() => ({
    head: [...document.querySelectorAll("#series-table thead th")].map((cell) => cell.textContent),
    rows: [...document.querySelectorAll("#series-table tbody tr")].map((row) =>
        [...row.cells].map((cell) => cell.textContent)),
    selected: [...document.querySelectorAll("#series-table tbody tr")].findIndex((row) =>
        row.getAttribute("aria-selected") === "true"),
}));

const clipboardText = (page) => page.evaluate(() => navigator.clipboard.readText());

// The plot canvas's pixel at a point of the plot's own (the core's) pixels.
const plotPixel = (page, [x, y]) => page.evaluate(([x, y]) => {
    const { canvas, scale } = window.keilfeld.seriesPlot();
    const at = (k) => Math.floor((k + 0.5) * scale);
    return [...canvas.getContext("2d").getImageData(at(x), at(y), 1, 1).data.subarray(0, 3)];
}, [x, y]);

test("the page's readings at 4,0, 6,0 and 8,0 are the trace tool's: the copied table, the CSV download, the plot", async () => {
    const steps = 45 * 2048, speed = 40;
    const folder = await mkdtemp(join(tmpdir(), "keilfeld-series-"));
    try {
        const csvFile = join(folder, "tool.csv");
        const expected = (await trace(["--series", "4000:8000:2000", "--speed", String(speed), "--steps", String(steps),
                                       "--series-csv", csvFile])).toString();
        const expectedCsv = await readFile(csvFile);
        const expectedRows = tabCells(expected).slice(1);
        assert.equal(expectedRows.length, 3);
        assert.ok(expectedRows.every((row) => Number(row[1]) >= 2), `the tool's runs give no fringes:\n${expected}`);

        const page = await openPage(browser, { viewport: { width: 1920, height: 1080 },
                                               permissions: ["clipboard-read", "clipboard-write"] });
        const downloads = [];
        page.on("download", (download) => downloads.push(download));
        await runSteps(page, fileUrl(`?voltage=4,0&speed=${speed}&steps=${steps}`), steps);
        assert.equal(await page.isHidden("#panel-series"), true, "the series' panel is shown before it is asked for");
        await page.keyboard.press("m");
        assert.equal(await page.isVisible("#panel-series"), true, "M does not show the series' panel");
        assert.equal(await page.isChecked("#checkbox-series input"), true);
        for (const voltage of ["6,0", "8,0"]) {
            await page.fill("#edit1", voltage);
            await page.press("#edit1", "Enter");
            // A held run ends where it is; the next one starts from the source, as the tool's.
            await page.evaluate((n) => window.keilfeld.runHeldTo(n), steps);
            await page.waitForFunction((n) => document.body.dataset.step === String(n), steps,
                                       { timeout: 300_000, polling: 200 });
            await page.locator("#series-table").focus();
            await page.keyboard.press("m");
        }

        await page.keyboard.press("Control+Shift+C");
        await page.waitForFunction(() => /kopiert/.test(document.getElementById("series-status").textContent));
        assert.equal(await clipboardText(page), expected);
        assert.equal(await page.textContent("#series-status"), "Tabelle mit 3 Messwerten kopiert");
        // The table shows the same cells.
        const shown = await shownTable(page);
        assert.deepEqual([shown.head, ...shown.rows], tabCells(expected));
        assert.equal(shown.selected, 2, "the last reading is not the selected row");

        // Nothing downloaded before "Als CSV speichern"; then the tool's bytes exactly.
        assert.equal(downloads.length, 0);
        const [download] = await Promise.all([page.waitForEvent("download"), page.click("#series-save")]);
        assert.equal(download.suggestedFilename(), "Messreihe.csv");
        const csv = await readFile(await download.path());
        assert.ok(csv.equals(expectedCsv), `the CSV differs from the tool's:\n${csv}\n${expectedCsv}`);
        const readBack = csvCells(csv.toString("utf8"));
        assert.deepEqual(readBack[0], tabCells(expected)[0]);
        assert.deepEqual(readBack.slice(1).map((row) => row.slice(0, 6).map(numberOf)),
                         expectedRows.map((row) => row.slice(0, 6).map(numberOf)));

        // The plot at the window's zoom, on the screen's own pixels; each measured point a
        // square in the measured colour (its corner: the predicted disc may lie over its
        // middle), in both views.
        const store = await page.evaluate(() => {
            const canvas = document.getElementById("series-plot");
            return { width: canvas.width, height: canvas.height, shown: canvas.getBoundingClientRect().width };
        });
        assert.ok(store.shown > 330, `the plot shown ${store.shown} px wide: not zoomed with the window`);
        assert.ok(Math.abs(store.width - store.shown) <= 1 && Math.abs(store.height - store.shown * 220 / 300) <= 1,
                  `a store of ${store.width} x ${store.height} for ${store.shown} px`);
        for (const view of ["Abstand über Spannung", "gemessen über berechnet"]) {
            await page.getByRole("radio", { name: view }).check();
            const { points } = await page.evaluate(() => window.keilfeld.seriesPlot());
            assert.equal(points.length, 3);
            for (const { measured } of points)
                assert.deepEqual(await plotPixel(page, [measured[0] + 3, measured[1] + 3]), MeasuredColor,
                                 `${view}: no measured point at ${measured}`);
            // Measured as predicted: on the diagonal from the axes' origin (column 44, row 186)
            // to their common top (column 284, row 26).
            if (view === "gemessen über berechnet")
                for (const { measured } of points)
                    assert.ok(Math.abs((measured[0] - 44) / 240 - (186 - measured[1]) / 160) < 0.02, `${measured} off the diagonal`);
        }

        // The ruler reads in pixels alone while the fringes are not kept current, and in the
        // run's wavelength once they are shown: 8,0's, as the table has it.
        await page.keyboard.press("l");
        assert.match((await page.evaluate(() => window.keilfeld.ruler())).label, /^\d+,\d px$/);
        await page.keyboard.press("i");
        const { label } = await page.evaluate(() => window.keilfeld.ruler());
        await page.waitForFunction((label) => document.querySelector("#ruler-overlay text")?.textContent === label, label,
                                   { timeout: 2000 });
        const [, pixels, waves] = /^(\d+,\d) px = (\d+,\d) λ$/.exec(label);
        const wavelength = numberOf(expectedRows[2][3]);
        assert.ok(Math.abs(numberOf(pixels) / numberOf(waves) - wavelength) < 0.06, `${label} at λ ${wavelength}`);
        assert.equal(downloads.length, 1);
        assert.deepEqual(page.problems, []);
        await page.context().close();
    } finally {
        await rm(folder, { recursive: true, force: true });
    }
});

test("rows are chosen by click and arrow keys and removed; Neu asks in the panel; M and R reach the panel", async () => {
    const page = await openPage(browser, { permissions: ["clipboard-read", "clipboard-write"] });
    await runSteps(page, fileUrl("?voltage=3,0&steps=1000"), 1000);
    await page.keyboard.press("m");
    // R hides the panel and the window narrows; M takes a reading and shows it again.
    const formWidth = () => page.evaluate(() => document.getElementById("form").offsetWidth);
    const wide = await formWidth();
    await page.keyboard.press("r");
    assert.equal(await page.isHidden("#panel-series"), true);
    assert.ok(await formWidth() < wide);
    await page.keyboard.press("m");
    assert.equal(await page.isVisible("#panel-series"), true);
    // Not while typing a voltage: the letter goes into the field.
    await page.fill("#edit1", "");
    await page.press("#edit1", "m");
    assert.equal(await page.inputValue("#edit1"), "m");
    await page.fill("#edit1", "3,0");
    await page.press("#edit1", "Enter");
    await page.click("#series-take");
    assert.equal((await shownTable(page)).rows.length, 3);

    // "Ende" keeps the series; a reading without a run has the voltage set (5,0 after it),
    // which tells the rows apart.
    await page.click("#ende");
    await page.keyboard.press("Escape");
    await page.keyboard.press("m");
    let table = await shownTable(page);
    assert.deepEqual(table.rows.map((row) => row[0]), ["3,0", "3,0", "3,0", "5,0"]);
    await page.click("#series-table tbody tr:nth-child(1) td:nth-child(2)");
    assert.equal((await shownTable(page)).selected, 0);
    await page.keyboard.press("End");
    await page.keyboard.press("ArrowUp");
    assert.equal((await shownTable(page)).selected, 2);
    await page.click("#series-remove");
    table = await shownTable(page);
    assert.deepEqual(table.rows.map((row) => row[0]), ["3,0", "3,0", "5,0"]);
    assert.equal(table.selected, 2, "the row after the removed one is not selected");
    assert.equal(await page.getAttribute("#series-table", "aria-label"), "Messreihe: 3 Messwerte");

    // Neu: asked in the panel; Abbrechen keeps the rows, Verwerfen drops them.
    await page.click("#series-clear");
    assert.equal(await page.isVisible("#series-confirm"), true);
    assert.match(await page.textContent("#series-confirm"), /Messreihe verwerfen\?/);
    await page.getByRole("button", { name: "Abbrechen" }).click();
    assert.equal((await shownTable(page)).rows.length, 3);
    await page.click("#series-clear");
    await page.getByRole("button", { name: "Verwerfen" }).click();
    assert.equal(await page.isHidden("#series-confirm"), true);
    assert.deepEqual((await shownTable(page)).rows, []);
    assert.equal(await page.isDisabled("#series-remove"), true);
    // Empty, Neu asks nothing.
    await page.keyboard.press("m");
    await page.click("#series-remove");
    await page.click("#series-clear");
    assert.equal(await page.isHidden("#series-confirm"), true);

    // Ctrl+Shift+C with the panel hidden: the notice confirms; where the asynchronous clipboard
    // refuses, the table goes the old way.
    await page.keyboard.press("m");
    await page.keyboard.press("r");
    await page.evaluate(() => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
    });
    await page.keyboard.press("Control+Shift+C");
    await page.waitForFunction(() => window.keilfeld.notice().length > 0);
    assert.deepEqual(await page.evaluate(() => window.keilfeld.notice()), ["Tabelle mit 1 Messwert kopiert"]);
    assert.equal(await clipboardText(page), await page.evaluate(() => window.keilfeld.seriesTabText()));
    await page.keyboard.press("r");

    // The plot to the clipboard as a PNG while it has the focus; refused, the panel says so.
    await page.locator("#series-plot").focus();
    await page.keyboard.press("Control+c");
    // The copy is written a moment later: read until it is there.
    const copiedSize = () => page.evaluate(async () => {
        try {
            const items = await navigator.clipboard.read();
            const bitmap = await createImageBitmap(await items[0].getType("image/png"));
            return [bitmap.width, bitmap.height];
        } catch {
            return null;
        }
    });
    let copied = null;
    for (let tries = 0; copied === null && tries < 50; ++tries) {
        copied = await copiedSize();
        if (copied === null)
            await page.waitForTimeout(200);
    }
    assert.deepEqual(copied, await page.evaluate(() => {
        const canvas = document.getElementById("series-plot");
        return [canvas.width, canvas.height];
    }));
    await page.evaluate(() => {
        navigator.clipboard.write = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
    });
    await page.keyboard.press("Control+c");
    await page.waitForFunction(() => /Diagramm.*nicht/.test(document.getElementById("series-status").textContent));
    page.problems = page.problems.filter((problem) => !/could not be copied/.test(problem));
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

test("the ruler: L shows it; an end follows the mouse, the tape a finger, at the window's zoom; the keys move the part chosen", async () => {
    const page = await openPage(browser, { viewport: { width: 1600, height: 900 }, hasTouch: true });
    await runSteps(page, fileUrl("?steps=1000"), 1000);
    const ruler = () => page.evaluate(() => window.keilfeld.ruler());
    assert.equal(await page.isHidden("#ruler-overlay"), true, "the ruler is shown before it is asked for");
    await page.keyboard.press("l");
    assert.equal(await page.isChecked("#checkbox-ruler input"), true);
    assert.equal(await page.isVisible("#ruler"), true);
    const start = await ruler();
    assert.match(start.label, /^\d+,\d px$/, "before any fringes the reading is in pixels alone");
    assert.equal(await page.getAttribute("#ruler", "aria-valuetext"), start.label);

    // Where a layout pixel of the scene lies on the page: the scene panel's corner and the zoom.
    const { left, top, zoom } = await page.evaluate(() => {
        const box = document.getElementById("panel1").getBoundingClientRect();
        return { left: box.left, top: box.top, zoom: Number(getComputedStyle(document.getElementById("form")).zoom) };
    });
    assert.ok(zoom > 1.1, `zoom ${zoom}`);
    const onPage = ([x, y]) => [left + (x + 0.5) * zoom, top + (y + 0.5) * zoom];

    // The mouse drags end A by (-40, -60) page pixels.
    const [ax, ay] = onPage(start.a);
    await page.mouse.move(ax, ay);
    await page.mouse.down();
    await page.mouse.move(ax - 20, ay - 30, { steps: 3 });
    await page.mouse.move(ax - 40, ay - 60, { steps: 3 });
    await page.mouse.up();
    let now = await ruler();
    assert.ok(Math.abs(now.a[0] - (start.a[0] - 40 / zoom)) < 0.01 && Math.abs(now.a[1] - (start.a[1] - 60 / zoom)) < 0.01,
              `end A at ${now.a}, from ${start.a} at zoom ${zoom}`);
    assert.deepEqual(now.b, start.b);
    assert.notEqual(now.label, start.label);
    assert.equal(await page.getAttribute("#ruler", "aria-valuetext"), now.label);

    // A finger on the tape's middle drags the whole of it.
    const moved = now;
    const [mx, my] = onPage([(moved.a[0] + moved.b[0]) / 2, (moved.a[1] + moved.b[1]) / 2]);
    const touch = await page.context().newCDPSession(page);
    const finger = (type, x, y) => touch.send("Input.dispatchTouchEvent",
                                              { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
    await finger("touchStart", mx, my);
    await finger("touchMove", mx + 15, my + 10);
    await finger("touchMove", mx + 30, my + 20);
    await finger("touchEnd");
    now = await ruler();
    for (const end of ["a", "b"])
        assert.ok(Math.abs(now[end][0] - (moved[end][0] + 30 / zoom)) < 0.01 &&
                  Math.abs(now[end][1] - (moved[end][1] + 20 / zoom)) < 0.01, `end ${end} at ${now[end]}`);
    assert.equal(now.label, moved.label, "the whole tape changed its length");

    // Focused, 2 takes end B; arrows move it a pixel, with Shift ten; 0 takes the tape again.
    await page.locator("#ruler").focus();
    await page.keyboard.press("2");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("Shift+ArrowDown");
    const keyed = await ruler();
    assert.deepEqual(keyed.b, [now.b[0] - 2, now.b[1] + 10]);
    assert.deepEqual(keyed.a, now.a);
    await page.keyboard.press("0");
    await page.keyboard.press("ArrowUp");
    const whole = await ruler();
    assert.deepEqual([whole.a, whole.b], [[keyed.a[0], keyed.a[1] - 1], [keyed.b[0], keyed.b[1] - 1]]);

    // L again: gone.
    await page.keyboard.press("l");
    assert.equal(await page.isHidden("#ruler-overlay"), true);
    assert.equal(await page.isChecked("#checkbox-ruler input"), false);
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

test("a phone upright: the Messreihe switch is a finger's target among the controls; its panel lies below them and the face-on screen, and M's row is in it", async () => {
    const page = await openPage(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await runSteps(page, fileUrl("?voltage=3,0&steps=1000"), 1000);
    if (await page.isVisible("#panel3"))
        await page.locator("#button6").tap();
    // The boxes in the page's coordinates (it scrolls upright).
    const boxes = (ids) => page.evaluate((ids) => Object.fromEntries(ids.map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [id, { left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX, bottom: r.bottom + scrollY,
                      width: r.width, height: r.height }];
    })), ids);
    const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
                              Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;

    assert.equal(await page.isVisible("#checkbox-series"), true, "no Messreihe switch upright");
    const before = await boxes(["checkbox-series", "panel2"]);
    assert.ok(before["checkbox-series"].height >= 44 && before["checkbox-series"].width >= 44, JSON.stringify(before));
    assert.ok(before["checkbox-series"].top >= before.panel2.top && before["checkbox-series"].bottom <= before.panel2.bottom + 0.5 &&
              before["checkbox-series"].right <= 390.5, JSON.stringify(before));

    // The face-on screen first: the series' panel goes below it.
    await page.locator("#checkbox3").tap();
    await page.locator("#checkbox-series").tap();
    assert.equal(await page.isVisible("#panel-series"), true, "a tap does not show the series' panel");
    const b = await boxes(["scene", "panel2", "panel4", "panel-series", "series-plot", "series-table-box", "series-take", "series-save"]);
    for (const other of ["scene", "panel2", "panel4"])
        assert.ok(!overlap(b["panel-series"], b[other]), `the series' panel overlaps ${other}: ${JSON.stringify(b)}`);
    assert.ok(b["panel-series"].top >= b.panel2.bottom && b["panel-series"].top >= b.panel4.bottom, JSON.stringify(b));
    assert.ok(b["panel-series"].left >= -0.5 && Math.abs(b["panel-series"].width - 390) <= 0.5, JSON.stringify(b["panel-series"]));
    for (const id of ["series-take", "series-save"])
        assert.ok(b[id].height >= 44 && b[id].right <= 390.5, `${id}: ${JSON.stringify(b[id])}`);
    assert.ok(Math.abs(b["series-plot"].width - 300) <= 0.5 && Math.abs(b["series-plot"].height - 220) <= 0.5 &&
              Math.abs(b["series-plot"].left + b["series-plot"].right - 390) <= 1, `plot ${JSON.stringify(b["series-plot"])}`);
    assert.equal(await page.evaluate(() => document.getElementById("series-plot").width), 900, "the plot is not drawn at the phone's ratio");
    assert.ok(b["series-table-box"].right <= 390.5, "the table's box is wider than the phone");

    await page.keyboard.press("m");
    const table = await shownTable(page);
    assert.deepEqual(table.rows.map((row) => row[0]), ["3,0"]);
    // The page scrolls to the row, and a finger there chooses it: nothing lies over it.
    await page.locator("#series-table tbody tr:nth-child(1) td:nth-child(2)").tap();
    assert.equal((await shownTable(page)).selected, 0);
    assert.ok(await page.evaluate(() => scrollY) > 0, "the page did not scroll to the table");
    assert.deepEqual(page.problems, []);
    await page.context().close();
});
