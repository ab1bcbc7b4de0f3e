// "Einzelelektronen" in the page: the face-on screen's panel beside the controls while the
// electrons or the intensity are on (the window's layout wider by it), electrons arriving while
// the run steps, held by the pause, cleared by "Schirm löschen"; for a seed the same electrons
// as keilfeld-trace --electrons, bit for bit.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, openPage, fileUrl, runSteps, fnv1a64, trace } from "./support.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// What the page lays out: the form's layout width, the panel's box against the form's zoom.
const layout = (page) => page.evaluate(() => {
    const form = document.getElementById("form"), panel = document.getElementById("panel4");
    const zoom = parseFloat(getComputedStyle(form).zoom) || 1;
    const f = form.getBoundingClientRect(), p = panel.getBoundingClientRect();
    return {
        formWidth: Math.round(f.width / zoom), zoom, shown: !panel.hidden && p.width > 0,
        panelLeft: Math.round((p.left - f.left) / zoom), panelWidth: Math.round(p.width / zoom),
        electronControls: ["scrollbar3", "button8"].every((id) => document.getElementById(id).getClientRects().length > 0),
        description: document.getElementById("screen-face-description").textContent,
    };
});

test("Einzelelektronen and the key E show the panel right of the controls; the window grows by it", async () => {
    const page = await openPage(browser, { viewport: { width: 1920, height: 1080 } });
    await page.goto(fileUrl());
    await page.waitForSelector("body[data-ready=true]");
    await page.keyboard.press("Escape");
    const off = await layout(page);
    assert.deepEqual([off.shown, off.formWidth], [false, 849]);
    assert.ok(Math.abs(off.zoom - 1080 / 713) < 1e-3, `zoom ${off.zoom}`);

    await page.locator("#checkbox5").click();
    assert.equal(await page.locator("#checkbox5 input").isChecked(), true);
    const on = await layout(page);
    assert.deepEqual([on.shown, on.formWidth, on.panelLeft, on.panelWidth, on.electronControls],
                     [true, 1177, 857, 320, true]);
    // 1177 x 713 at 1920 x 1080 is still held by the height: the scene as tall as without it.
    assert.ok(Math.abs(on.zoom - 1080 / 713) < 1e-3, `zoom ${on.zoom}`);
    assert.match(await page.locator("#face-count").textContent(), /^0 Elektronen$/);
    assert.equal(await page.locator("#face-rate").textContent(), "Elektronen pro Sekunde: 1.000");

    await page.keyboard.press("e");
    assert.equal(await page.locator("#checkbox5 input").isChecked(), false);
    assert.deepEqual([(await layout(page)).shown, (await layout(page)).formWidth], [false, 849]);

    // The intensity alone shows the panel too, without the electrons' controls and count.
    await page.keyboard.press("i");
    const fringes = await layout(page);
    assert.deepEqual([fringes.shown, fringes.formWidth, fringes.electronControls], [true, 1177, false]);
    assert.equal(await page.locator("#face-count").textContent(), "");
    await page.keyboard.press("e");
    assert.equal(await page.locator("#checkbox5 input").isChecked(), true);
    await page.keyboard.press("i");
    await page.keyboard.press("e");
    assert.equal((await layout(page)).shown, false);
    // The address follows the box.
    await page.keyboard.press("e");
    await page.waitForFunction(() => new URLSearchParams(location.search).get("electrons") === "1");
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

test("electrons arrive while the run steps, not while it pauses; Schirm löschen clears them", async () => {
    const page = await openPage(browser);
    await page.goto(fileUrl("?electrons=1&seed=1&speed=40&voltage=8,0"));
    await page.waitForSelector("body[data-ready=true]");
    await page.keyboard.press("Escape");
    assert.equal(await page.locator("#checkbox5 input").isChecked(), true);
    const electrons = () => page.evaluate(() => window.keilfeld.electrons());
    // The rate's bar at its top: 10.000 a second.
    await page.locator("#scrollbar3").focus();
    await page.keyboard.press("End");
    assert.equal(await page.locator("#face-rate").textContent(), "Elektronen pro Sekunde: 10.000");
    await page.locator("#button7").click();  // "Vorlauf": the first waves at the screen at once
    await page.waitForFunction(() => window.keilfeld.electrons().count > 200, null, { timeout: 60_000 });
    assert.equal((await electrons()).seed, "1");
    await page.locator("#button3").click();
    const held = (await electrons()).count;
    await page.waitForTimeout(300);
    assert.equal((await electrons()).count, held, "electrons arrive in the pause");
    await page.waitForFunction((n) => document.getElementById("face-count").textContent.replace(/\./g, "") === `${n} Elektronen`, held);
    assert.match(await page.locator("#screen-face-description").textContent(), /^Schirmbild: [0-9.]+ Elektronen/);

    await page.locator("#button8").click();
    assert.equal((await electrons()).count, 0);
    assert.equal(await page.locator("#face-count").textContent(), "0 Elektronen");
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

// The trace tool's electron lines, each with its newline, hashed as the page hashes them.
async function traceElectronHash(args) {
    const lines = (await trace(args)).toString().split("\n").filter((line) => line.startsWith("electron "));
    return { count: lines.length, hash: fnv1a64(Buffer.from(lines.map((line) => `${line}\n`).join(""))) };
}

test("for a seed, the page's electrons are keilfeld-trace --electrons's, bit for bit", async () => {
    const steps = 45 * 2048, count = 5000;
    for (const seed of [1, 4294967295]) {
        const expected = await traceElectronHash(["--voltage", "8000", "--speed", "40", "--steps", String(steps),
                                                  "--electrons", String(count), "--seed", String(seed)]);
        assert.equal(expected.count, count);
        const page = await openPage(browser);
        await runSteps(page, fileUrl(`?voltage=8000&speed=40&steps=${steps}&seed=${seed}`), steps);
        const landed = await page.evaluate((n) => {
            window.keilfeld.landElectrons(n);
            return window.keilfeld.electrons();
        }, count);
        assert.deepEqual([landed.count, landed.seed, landed.hash], [count, String(seed), expected.hash], `seed ${seed}`);
        // The link's seed stays in the address.
        const address = new URLSearchParams(await page.evaluate(() => location.search));
        assert.deepEqual([address.get("electrons"), address.get("seed")], ["0", String(seed)]);
        assert.deepEqual(page.problems, []);
        await page.context().close();
    }
});
