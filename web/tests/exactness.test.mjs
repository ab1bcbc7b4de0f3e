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
