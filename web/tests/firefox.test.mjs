// The page in Debian's Firefox: it computes and draws what the desktop does (the picture equal
// to keilfeld-trace's, 0 pixels differing, the same hash of the numbers, and on the screen the
// desktop's display copy), fits the window, and its buttons run and hold the simulation,
// without an error in the console.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { TBidiFirefox } from "./bidi.mjs";
import { checkPicturesAndNumbers, checkFitAndButtons } from "./driven_browser.mjs";

let browser;
before(async () => { browser = await TBidiFirefox.launch(); });
after(async () => { await browser?.close(); });

for (const s of [{ voltage: 5000, speed: 20, steps: 30000, sides: "both" },
                 { voltage: 8000, speed: 40, steps: 93000, sides: "right" }]) {
    test(`voltage ${s.voltage}, speed ${s.speed}, ${s.steps} steps, sides ${s.sides}: the desktop's pictures and numbers`, async () => {
        await checkPicturesAndNumbers(browser, s);
        assert.deepEqual(browser.errors, []);
    });
}

test("fits the window, and Start, Pause and Weiter run and hold the simulation", async () => {
    await checkFitAndButtons(browser);
    assert.deepEqual(browser.errors, []);
});
