// The page computes and draws what the desktop does: for four settings, the canvas after
// the query's run equals keilfeld-trace's picture pixel for pixel, and the trace's printed
// text (events and final table) has the same hash.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, openPage, fileUrl, runSteps, canvasRgb, fnv1a64, tracePicture, differingPixels } from "./support.mjs";

const settings = [
    { voltage: 5000, speed: 20, steps: 30000, sides: "both" },
    { voltage: 0, speed: 40, steps: 91000, sides: "left" },      // through the first recycling
    { voltage: 8000, speed: 40, steps: 93000, sides: "right" },  // past the first recycling
    { voltage: 5050, speed: 20, steps: 20000, sides: "both" },   // a bar position off the readout's tenths
];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

for (const s of settings) {
    test(`voltage ${s.voltage}, speed ${s.speed}, ${s.steps} steps, sides ${s.sides}`, async () => {
        const { text, picture: expected } = await tracePicture(["--voltage", String(s.voltage), "--speed",
                                                                String(s.speed), "--steps", String(s.steps), "--sides", s.sides]);
        const page = await openPage(browser);
        await runSteps(page, fileUrl(`?voltage=${s.voltage}&speed=${s.speed}&steps=${s.steps}&sides=${s.sides}`), s.steps);

        const shown = await canvasRgb(page);
        assert.deepEqual([shown.width, shown.height], [expected.width, expected.height]);
        assert.equal(differingPixels(shown, expected), 0, "pixels differing from keilfeld-trace --png");
        assert.equal(await page.evaluate(() => window.keilfeld.traceHash()), fnv1a64(text));
        assert.equal(await page.evaluate(() => window.keilfeld.steps()), s.steps);
        assert.deepEqual(page.problems, []);
        await page.context().close();
    });
}

// "Vorlauf" on a held run: unpaced to the first wave at the screen and held there again, with
// the trace tool's picture and numbers for that step; then greyed until the next "Start". The
// readout, locked while the run steps, says so in its title.
test("Vorlauf takes a held run to the screen, exactly as the trace tool's run to that step", async () => {
    const page = await openPage(browser);
    await page.goto(fileUrl());
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    await page.click("#button6");  // "Zur Simulation"
    const title = () => page.getAttribute("#edit1", "title");
    const ownTitle = await title();
    const disabled = () => page.evaluate(() => document.getElementById("button7").disabled);
    assert.equal(await disabled(), false);
    await page.click("#button1");
    assert.equal(await title(), "Während eines Laufs gesperrt – erst Pause");
    await page.click("#button3");  // "Pause"
    assert.equal(await title(), ownTitle);
    await page.keyboard.press("v");
    await page.waitForFunction(() => document.getElementById("button7").disabled, null, { timeout: 120_000 });
    const steps = await page.evaluate(() => window.keilfeld.steps());
    assert.ok(steps > 100000, `held at step ${steps}, before any wave can be at the screen`);
    assert.equal(await page.isVisible("#button4"), true, "held again: \"Weiter\" shown");

    const { text, picture: expected } = await tracePicture(["--voltage", "5000", "--speed", "20", "--steps",
                                                            String(steps), "--sides", "both"]);
    assert.equal(differingPixels(await canvasRgb(page), expected), 0, "pixels differing from keilfeld-trace --png");
    assert.equal(await page.evaluate(() => window.keilfeld.traceHash()), fnv1a64(text));
    assert.equal(await page.evaluate(() => window.keilfeld.steps()), steps, "held");

    await page.click("#button1");
    assert.equal(await disabled(), false);
    assert.deepEqual(page.problems, []);
    await page.context().close();
});
