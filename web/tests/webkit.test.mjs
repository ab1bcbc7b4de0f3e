// The page in Debian's WebKitGTK, the engine of Safari: it computes and draws what the desktop
// does (the picture equal to keilfeld-trace's, 0 pixels differing, the same hash of the
// numbers, and on the screen the desktop's display copy), fits the window, and its buttons run
// and hold the simulation. The browser starts without a locale, as a bare session may start it.
// (WebDriver over HTTP reads no console: a fault shows as a page that never gets ready.)

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { TWebKit } from "./webdriver.mjs";
import { checkPicturesAndNumbers, checkFitAndButtons } from "./driven_browser.mjs";

let browser;
before(async () => { browser = await TWebKit.launch(); });
after(async () => { await browser?.close(); });

for (const s of [{ voltage: 5000, speed: 20, steps: 30000, sides: "both" },
                 { voltage: 8000, speed: 40, steps: 93000, sides: "right" }]) {
    test(`voltage ${s.voltage}, speed ${s.speed}, ${s.steps} steps, sides ${s.sides}: the desktop's pictures and numbers`,
         () => checkPicturesAndNumbers(browser, s));
}

test("fits the window, and Start, Pause and Weiter run and hold the simulation", async () => {
    await checkFitAndButtons(browser);
    // The voltage's readout in the browser's own default locale, as the bar has it.
    assert.match(await browser.evaluate(`document.getElementById("edit1").value`), /^5[.,]0$/);
});
