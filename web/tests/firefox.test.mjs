// The page in Debian's Firefox: it computes and draws what the desktop does (the picture equal
// to keilfeld-trace's, 0 pixels differing, and the same hash of the numbers), fits the window,
// and its buttons run and hold the simulation, without an error in the console.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { TBidiFirefox } from "./bidi.mjs";
import { fileUrl, fnv1a64, tracePicture, differingPixels, ScenePictureScript, sceneRgb } from "./support.mjs";

let browser;
before(async () => { browser = await TBidiFirefox.launch(); });
after(async () => { await browser?.close(); });

for (const s of [{ voltage: 5000, speed: 20, steps: 30000, sides: "both" },
                 { voltage: 8000, speed: 40, steps: 93000, sides: "right" }]) {
    test(`voltage ${s.voltage}, speed ${s.speed}, ${s.steps} steps, sides ${s.sides}: the desktop's picture and numbers`, async () => {
        const { text, picture: expected } = await tracePicture(["--voltage", String(s.voltage), "--speed",
                                                                String(s.speed), "--steps", String(s.steps), "--sides", s.sides]);
        await browser.open(fileUrl(`?voltage=${s.voltage}&speed=${s.speed}&steps=${s.steps}&sides=${s.sides}`), 1280, 800);
        await browser.waitFor(`document.body.dataset.step === "${s.steps}"`, 300_000);
        const shown = sceneRgb(await browser.evaluate(ScenePictureScript));
        assert.deepEqual([shown.width, shown.height], [expected.width, expected.height]);
        assert.equal(differingPixels(shown, expected), 0, "pixels differing from keilfeld-trace --png");
        assert.equal(await browser.evaluate("window.keilfeld.traceHash()"), fnv1a64(text));
        assert.deepEqual(browser.errors, []);
    });
}

test("fits the window, and Start, Pause and Weiter run and hold the simulation", async () => {
    await browser.open(fileUrl(), 1280, 800);
    await browser.waitFor(`document.body.dataset.ready === "true"`, 60_000);
    // The window fills the browser's height (the form's 713 pixels scaled to 800).
    const form = await browser.evaluate(`(() => { const r = document.getElementById("form").getBoundingClientRect();
        return [r.top, r.bottom]; })()`);
    assert.ok(Math.abs(form[0]) <= 1 && Math.abs(form[1] - 800) <= 1, `the form spans ${form} of 800`);
    await browser.evaluate(`document.getElementById("button6").click()`);  // "Zur Simulation"
    await browser.evaluate(`document.getElementById("button1").click()`);  // "Start"
    await browser.waitFor("window.keilfeld.steps() > 2000", 30_000);
    await browser.evaluate(`document.getElementById("button3").click()`);  // "Pause"
    const held = await browser.evaluate("window.keilfeld.steps()");
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await browser.evaluate("window.keilfeld.steps()"), held);
    assert.equal(await browser.evaluate(`document.getElementById("button4").hidden`), false);  // "Weiter" shown
    await browser.evaluate(`document.getElementById("button4").click()`);  // "Weiter"
    await browser.waitFor(`window.keilfeld.steps() > ${held + 1000}`, 30_000);
    assert.deepEqual(browser.errors, []);
});
