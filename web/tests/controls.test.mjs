// The page's controls do what the desktop's do: Start, Pause, Weiter, a restart, Info and
// "Zur Simulation", the halves, both bars with the readout, "Ende", and the keys.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { launch, openPage, fileUrl } from "./support.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const state = (page) => page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return {
        info: !$("panel3").hidden,
        pause: !$("button3").hidden, weiter: !$("button4").hidden, weiterEnabled: !$("button4").disabled,
        voltageEnabled: !$("scrollbar1").disabled, speedEnabled: !$("scrollbar2").disabled,
        readout: $("edit1").value, steps: window.keilfeld.steps(),
        focus: document.activeElement?.id || document.activeElement?.closest("label")?.id,
        description: $("scene-description").textContent,
    };
});
const pixelsAt = (page, points) => page.evaluate((points) => {
    const context = window.keilfeld.scenePicture();
    return points.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.subarray(0, 3)).join(","));
}, points);
const silverCount = (page) => page.evaluate(() => {
    const data = window.keilfeld.scenePicture().getImageData(0, 0, 600, 703).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4)
        count += data[i] === 192 && data[i + 1] === 192 && data[i + 2] === 192;
    return count;
});
async function waitForSteps(page, more) {
    const from = (await state(page)).steps;
    await page.waitForFunction((n) => window.keilfeld.steps() >= n, from + more, { timeout: 60_000 });
}

test("opens on the info panel; Start, Pause, Weiter and a restart as on the desktop", async () => {
    const page = await openPage(browser);
    await page.goto(fileUrl());
    await page.waitForSelector("body[data-ready]");
    let s = await state(page);
    assert.equal(s.info, true);
    assert.equal(s.focus, "button6");
    assert.equal(s.readout, "5,0");

    await page.keyboard.press("Escape");  // "Zur Simulation"
    s = await state(page);
    assert.equal(s.info, false);
    assert.equal(s.focus, "button1");

    await page.keyboard.press("Space");  // "Start" has the focus
    await waitForSteps(page, 3000);
    s = await state(page);
    assert.deepEqual([s.pause, s.weiter, s.voltageEnabled, s.speedEnabled], [true, false, false, false]);
    assert.match(s.description, /^Simulation läuft, \d+ Wellenfront(en)? unterwegs\. Ablenkspannung 5,0\./);
    assert.ok(await silverCount(page) > 0, "nothing drawn");

    await page.click("#button3");  // "Pause"
    s = await state(page);
    assert.deepEqual([s.pause, s.weiter, s.weiterEnabled, s.voltageEnabled, s.speedEnabled], [false, true, true, true, true]);
    const held = s.steps;
    await page.waitForTimeout(300);
    assert.equal((await state(page)).steps, held, "a paused run went on");

    await page.click("#button4");  // "Weiter"
    await waitForSteps(page, 500);
    s = await state(page);
    assert.deepEqual([s.pause, s.weiter, s.voltageEnabled, s.speedEnabled], [true, false, false, true]);
    assert.ok(s.steps > held);

    await page.click("#button1");  // "Start" again: from the source
    s = await state(page);
    assert.ok(s.steps < held, `restart kept counting from ${s.steps}`);
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

test("a bar moved while paused disables Weiter; the voltage bar sets readout and signs", async () => {
    const page = await openPage(browser);
    await page.goto(fileUrl("?voltage=5000&speed=20&steps=2000"));
    await page.waitForSelector("body[data-step='2000']");
    const plus = [[300, 199], [301, 200], [299, 200], [300, 201]];  // the wire's sign, "+"
    const signs = await pixelsAt(page, plus);
    await page.focus("#scrollbar1");
    await page.keyboard.press("Home");  // voltage 0: the signs blank
    let s = await state(page);
    assert.equal(s.readout, "0,0");
    assert.equal(s.weiterEnabled, false);
    assert.notDeepEqual(await pixelsAt(page, plus), signs, "the wire's sign did not change at voltage 0");
    await page.keyboard.press("ArrowRight");  // 0,1: the signs back
    assert.deepEqual(await pixelsAt(page, plus), signs);
    assert.equal((await state(page)).readout, "0,1");

    await page.fill("#edit1", "7,45");  // typed, with Enter: the bar follows, rounded
    await page.press("#edit1", "Enter");
    assert.equal(await page.inputValue("#scrollbar1"), "7500");
    assert.equal((await state(page)).readout, "7,5");

    await page.focus("#scrollbar2");
    await page.keyboard.press("ArrowLeft");
    assert.equal(await page.inputValue("#scrollbar2"), "19");
    await page.click("#button1");  // the way on is "Start"
    await waitForSteps(page, 200);
    s = await state(page);
    assert.equal(s.weiter, false);
    assert.match(s.description, /Ablenkspannung 7,5\./);
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

// The texts' table of typed voltages (the desktop's test reads it too), each typed after the bar
// was put at 3,0: what is no voltage of the bar's range leaves the bar where it was.
test("the readout takes a voltage from 0,0 to 8,0, rounded to the bar's tenths", async () => {
    const table = readFileSync(new URL("../../tests/texts/voltage_entries.txt", import.meta.url), "utf8")
        .split("\n").filter((line) => line && !line.startsWith("#"))
        .map((line) => [line.slice(line.indexOf("|") + 1), line.slice(0, line.indexOf("|"))]);
    assert.equal(table.length, 28);
    const page = await openPage(browser);
    await page.goto(fileUrl());
    await page.waitForSelector("body[data-ready]");
    await page.keyboard.press("Escape");
    const type = async (text) => {
        await page.fill("#edit1", text);
        await page.press("#edit1", "Enter");
    };
    for (const [typed, position] of table) {
        await type("3");
        await type(typed);
        const expected = position === "-" ? "3000" : position;
        const shown = [await page.inputValue("#scrollbar1"), (await state(page)).readout];
        const tenths = Number(expected) / 100;
        assert.deepEqual(shown, [expected, `${Math.floor(tenths / 10)},${tenths % 10}`], `typed "${typed}"`);
    }
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

// The texts' table of descriptions (the desktop's test reads it too): the rows without a run,
// set up through the controls, read as the screen reader gets them.
test("the screen reader's description says what the desktop's says", async () => {
    const rows = readFileSync(new URL("../../tests/texts/scene_descriptions.txt", import.meta.url), "utf8")
        .split("\n").filter((line) => line && !line.startsWith("#")).map((line) => line.split("|"))
        .filter(([fields]) => fields.startsWith("0 "));
    assert.ok(rows.length >= 3);
    const page = await openPage(browser);
    await page.goto(fileUrl());
    await page.waitForSelector("body[data-ready]");
    await page.keyboard.press("Escape");
    for (const [fields, caption, description] of rows) {
        const [, , , voltage, left, right] = fields.split(" ");
        await page.fill("#edit1", voltage);
        await page.press("#edit1", "Enter");
        await page.setChecked("#checkbox1 input", left === "1");
        await page.setChecked("#checkbox2 input", right === "1");
        await page.setChecked("#checkbox3 input", caption !== "");
        await page.waitForFunction((text) => document.getElementById("scene-description").textContent === text,
                                   description, { timeout: 5_000 }).catch(() => {});
        assert.equal((await state(page)).description, description);
    }
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

test("the halves wipe the scene and a held run shows the chosen ones at once; Info keeps the scene", async () => {
    const page = await openPage(browser);
    await page.goto(fileUrl("?voltage=5000&speed=20&steps=20000"));
    await page.waitForSelector("body[data-step='20000']");
    const both = await silverCount(page);
    await page.click("#checkbox2");  // "rechte Seite" off
    const left = await silverCount(page);
    assert.ok(left > 0 && left < both, `left half only: ${left} of ${both} silver pixels`);
    assert.match((await state(page)).description, /nur die linke Hälfte/);
    await page.click("#checkbox2");
    // The held run's wave fronts as last drawn, both halves; the traces went with the wipe.
    const redrawn = await silverCount(page);
    assert.ok(redrawn > left && redrawn <= both, `both halves again: ${redrawn}, left ${left}, before ${both}`);

    await page.keyboard.press("F1");
    let s = await state(page);
    assert.equal(s.info, true);
    assert.equal(s.focus, "button6");
    await page.keyboard.press("Tab");  // the keyboard reaches only the info panel's button
    assert.equal((await state(page)).focus, "button6");
    await page.click("#button6");
    assert.equal(await silverCount(page), redrawn, "the scene lost its drawing under the info panel");
    assert.equal((await state(page)).steps, 20000, "Info changed the run");
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

test("Ende returns to the opening state; the tab order is the desktop's", async () => {
    const page = await openPage(browser);
    await page.goto(fileUrl("?voltage=3000&speed=33&steps=1000&sides=left"));
    await page.waitForSelector("body[data-step='1000']");
    await page.keyboard.press("i");  // "Intensität am Schirm" on
    await page.keyboard.press("e");  // "Einzelelektronen" on
    await page.click("#ende");
    const s = await state(page);
    assert.equal(s.info, true);
    assert.equal(s.readout, "5,0");
    assert.equal(await page.inputValue("#scrollbar2"), "20");
    assert.equal(await page.isChecked("#checkbox2 input"), true);
    assert.equal(await page.isChecked("#checkbox3 input"), false);
    assert.equal(await page.isChecked("#checkbox5 input"), false);
    assert.equal(await page.isHidden("#panel4"), true);
    assert.equal(await silverCount(page), 0);
    assert.match(s.description, /^Keine Simulation läuft\./);

    await page.click("#button6");
    const order = [];
    for (let i = 0; i < 13; ++i) {
        await page.keyboard.press("Tab");
        order.push((await state(page)).focus);
    }
    // "Weiter" is hidden outside a pause, so the tab passes it; "Helle Darstellung" comes first.
    assert.deepEqual(order, ["button3", "button7", "scrollbar1", "edit1", "ende", "button5", "scrollbar2", "checkbox1", "checkbox2",
                             "checkbox3", "checkbox5", "fullscreen", "copy-link"]);
    await page.focus("#button1");
    await page.keyboard.press("Shift+Tab");
    assert.equal((await state(page)).focus, "checkbox4");
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

test("at fit on a 1280 x 800 tablet every control is a touch target of 44 CSS px and has a name", async () => {
    const page = await openPage(browser, { viewport: { width: 1280, height: 800 }, hasTouch: true });
    await page.goto(fileUrl("?steps=10"));
    await page.waitForSelector("body[data-step='10']");
    const controls = await page.evaluate(() => {
        const targets = [...document.querySelectorAll("#panel2 button:not([hidden]), #panel2 input:not([type=checkbox]), #panel2 label.check")];
        return targets.map((element) => {
            const box = element.getBoundingClientRect();
            const control = element.matches("label") ? element.querySelector("input") : element;
            const name = control.getAttribute("aria-label") || control.closest("label")?.textContent.trim() || control.textContent.trim();
            return { id: element.id, width: box.width, height: box.height, name };
        });
    });
    assert.equal(controls.length, 17);
    for (const c of controls) {
        assert.ok(c.height >= 44 && c.width >= 44, `${c.id}: ${c.width} x ${c.height}`);
        assert.ok(c.name.length > 0, `${c.id} has no name`);
    }
    const names = controls.map((c) => c.name);
    for (const name of ["Start", "Weiter", "Vorlauf", "Ablenkspannung", "Ablenkspannung in relativen Einheiten", "Ende", "Info",
                        "Simulationsgeschwindigkeit", "linke Seite", "rechte Seite", "Intensität am Schirm",
                        "Helle Darstellung", "Einzelelektronen", "Link kopieren", "Lineal", "Messreihe"])
        assert.ok(names.includes(name), `no control named ${name}: ${names}`);
    assert.equal(await page.getAttribute("#scrollbar1", "aria-valuetext"), "5,0");
    await page.context().close();
});

test("Ctrl+C copies the scene as a PNG of its 1x picture", async () => {
    const page = await openPage(browser, { permissions: ["clipboard-read", "clipboard-write"] });
    await page.goto(fileUrl("?steps=3000"));
    await page.waitForSelector("body[data-step='3000']");
    await page.keyboard.press("Control+c");
    const readBack = () => page.evaluate(async () => {
        try {
            const items = await navigator.clipboard.read();
            const png = await items[0].getType("image/png");
            const bitmap = await createImageBitmap(png);
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext("2d");
            context.drawImage(bitmap, 0, 0);
            const copy = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
            const scene = window.keilfeld.scenePicture().getImageData(0, 0, 600, 710).data;
            let differing = 0;
            for (let i = 0; i < scene.length; ++i)
                differing += copy[i] !== scene[i];
            return { width: bitmap.width, height: bitmap.height, differing };
        } catch {
            return null;
        }
    });
    let copied = null;
    for (let tries = 0; copied === null && tries < 50; ++tries) {
        copied = await readBack();
        if (copied === null)
            await page.waitForTimeout(200);
    }
    assert.deepEqual(copied, { width: 600, height: 710, differing: 0 });
    assert.deepEqual(page.problems, []);
    await page.context().close();
});
