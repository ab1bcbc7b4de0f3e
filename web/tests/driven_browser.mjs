// What the tests of a browser driven over a standard protocol share (Firefox through WebDriver
// BiDi, WebKitGTK through WebDriver): waiting on the page, and the checks both run. A driver
// gives open(url, width, height) and evaluate(expression).

import assert from "node:assert/strict";
import { fileUrl, fnv1a64, tracePicture, differingPixels, ScenePictureScript, sceneRgb, SceneStoreScript,
         sceneStore, displayCopyDifferences } from "./support.mjs";

export class TDrivenBrowser {
    async waitFor(expression, timeoutMs) {
        const end = Date.now() + timeoutMs;
        while (!(await this.evaluate(expression))) {
            if (Date.now() > end)
                throw new Error(`timed out waiting for ${expression}`);
            await new Promise((resolve) => setTimeout(resolve, 200));
        }
    }
}

// The page's run of the settings computes and draws what the desktop does: its 1x picture
// equal to keilfeld-trace's (0 pixels differing), the same hash of the numbers, and on the
// screen the desktop's display copy at the page's scale.
export async function checkPicturesAndNumbers(browser, s) {
    const settings = ["--voltage", String(s.voltage), "--speed", String(s.speed), "--steps", String(s.steps), "--sides", s.sides];
    const { text, picture: expected } = await tracePicture(settings);
    await browser.open(fileUrl(`?voltage=${s.voltage}&speed=${s.speed}&steps=${s.steps}&sides=${s.sides}`), 1280, 800);
    await browser.waitFor(`document.body.dataset.step === "${s.steps}"`, 300_000);
    const shown = sceneRgb(await browser.evaluate(ScenePictureScript));
    assert.deepEqual([shown.width, shown.height], [expected.width, expected.height]);
    assert.equal(differingPixels(shown, expected), 0, "pixels differing from keilfeld-trace --png");
    assert.equal(await browser.evaluate("window.keilfeld.traceHash()"), fnv1a64(text));

    const store = sceneStore(await browser.evaluate(SceneStoreScript));
    assert.ok(store.scale > 1, `the scene at scale ${store.scale}`);
    const { picture } = await tracePicture([...settings, "--display-scale", store.sceneScale]);
    const { differing, compared } = displayCopyDifferences(store, picture);
    assert.ok(compared > 0.9 * store.storeWidth * store.storeHeight);
    assert.equal(differing, 0, "device pixels differing from the desktop's display copy");
}

// The page fits a 1280 x 800 window, and Start, Pause and Weiter run and hold the simulation.
export async function checkFitAndButtons(browser) {
    await browser.open(fileUrl(), 1280, 800);
    await browser.waitFor(`document.body.dataset.ready === "true"`, 60_000);
    assert.deepEqual(await browser.evaluate("[innerWidth, innerHeight]"), [1280, 800]);
    // The window fills the browser's height (the form's 713 pixels scaled to 800), and the
    // scene's canvas (outside the window's zoom, so that its box is the page's in every
    // engine) covers the scene panel's 710 of them.
    const scene = await browser.evaluate(`(() => { const r = document.getElementById("scene").getBoundingClientRect();
        return [r.top, r.bottom]; })()`);
    assert.ok(Math.abs(scene[0]) <= 1 && Math.abs(scene[1] - 710 * 800 / 713) <= 1.5, `the scene spans ${scene} of 800`);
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
    // "Einzelelektronen": the face-on screen's panel beside the controls, the window wider by it.
    await browser.evaluate(`document.querySelector("#checkbox5 input").click()`);
    const [hidden, width, count] = await browser.evaluate(`[document.getElementById("panel4").hidden,
        document.getElementById("form").style.width, document.getElementById("face-count").textContent]`);
    assert.deepEqual([hidden, width], [false, "1177px"]);
    assert.match(count, /^[0-9.]+ Elektronen?$/);
}
