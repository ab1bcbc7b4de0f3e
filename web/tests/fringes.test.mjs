// "Intensität am Schirm" in the page: the same maxima as keilfeld-trace --fringes for the same
// run, shown over the scene and never in its picture; refreshed during a run and when a half
// is left out; unticked, the screen shows what it showed before.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, openPage, fileUrl, runSteps, canvasRgb, decodePng, trace, tracePicture, differingPixels } from "./support.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const description = (page) => page.locator("#scene-description").textContent();
const screen = async (page) => decodePng(await page.locator("#scene").screenshot());

// The maxima keilfeld-trace prints for a run: their count and mean spacing.
async function traceFringes(args) {
    const text = (await trace([...args, "--fringes"])).toString();
    const [, count, spacing] = /^fringes (\d+) ([0-9.]+)$/m.exec(text);
    return { count: Number(count), spacing: Number(spacing) };
}

test("at 8,0 the page's maxima are the trace tool's; the picture stays the trace's; unticked, nothing shows", async () => {
    const steps = 45 * 2048;
    const run = ["--voltage", "8000", "--speed", "40", "--steps", String(steps)];
    const expected = await traceFringes([...run, "--sides", "both"]);
    const { picture } = await tracePicture(run);
    assert.ok(expected.count >= 5, `the trace finds ${expected.count} maxima`);

    // 16:9, where the face-on screen's panel leaves the window's zoom as it is: a narrower
    // screen shrinks the zoom while the panel is shown, and the held scene is then shown again
    // from its 1x picture.
    const page = await openPage(browser, { viewport: { width: 1920, height: 1080 } });
    await runSteps(page, fileUrl(`?voltage=8000&speed=40&steps=${steps}`), steps);
    const before = await screen(page);
    await page.keyboard.press("i");
    assert.equal(await page.locator("#checkbox3 input").isChecked(), true);

    const shown = await page.evaluate(() => window.keilfeld.fringes());
    assert.equal(shown.count, expected.count);
    assert.ok(Math.abs(shown.spacing - expected.spacing) < 0.001, `spacing ${shown.spacing} against ${expected.spacing}`);
    assert.match(await description(page),
                 new RegExp(`Intensität am Schirm: ${expected.count} Maxima, Abstand ${Math.round(expected.spacing)} px\\.$`));
    // Over the scene, not in its picture: the picture is still the trace's without fringes.
    assert.equal(differingPixels(await canvasRgb(page), picture), 0);
    const ticked = await screen(page);
    assert.ok(differingPixels(ticked, before) > 500, "the fringes do not show");

    await page.keyboard.press("i");
    assert.equal(await page.locator("#checkbox3 input").isChecked(), false);
    assert.equal(differingPixels(await screen(page), before), 0, "unticked, the screen differs from before");
    assert.doesNotMatch(await description(page), /Intensität/);

    // One half alone does not interfere: the fringes go at once, while the run holds.
    await page.keyboard.press("i");
    await page.locator("#checkbox2").click();
    assert.match(await description(page), /Intensität am Schirm: Keine Interferenzstreifen\.$/);
    assert.equal((await page.evaluate(() => window.keilfeld.fringes())).count,
                 (await traceFringes([...run, "--sides", "left"])).count);
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

test("ticked before a run, the fringes appear as the waves reach the screen", async () => {
    const page = await openPage(browser);
    await page.goto(fileUrl());
    await page.waitForSelector("body[data-ready]");
    await page.keyboard.press("Escape");
    await page.keyboard.press("i");
    assert.match(await description(page), /Intensität am Schirm: Noch keine Welle am Schirm\.$/);
    await page.locator("#scrollbar2").focus();
    await page.keyboard.press("End");  // the fastest speed
    await page.locator("#button1").click();
    await page.waitForFunction(() => window.keilfeld.fringes().count >= 5, null, { timeout: 120_000, polling: 250 });
    await page.waitForFunction(() => /Intensität am Schirm: \d+ Maxima, Abstand \d+ px\.$/.test(
        document.getElementById("scene-description").textContent), null, { timeout: 5_000 });
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

test("H shows the scene light at once, also while held; Ctrl+C copies it as shown; a refused copy is said", async () => {
    const steps = 45 * 2048;
    const page = await openPage(browser);
    await runSteps(page, fileUrl(`?voltage=8000&speed=40&steps=${steps}`), steps);
    const model = await canvasRgb(page);
    const dark = await screen(page);
    const ground = (picture) => {
        const at = (400 * picture.width + 20) * 3;
        return [...picture.rgb.subarray(at, at + 3)];
    };
    assert.deepEqual(ground(dark), [0, 0, 0]);

    await page.keyboard.press("h");
    assert.equal(await page.locator("#checkbox4 input").isChecked(), true);
    assert.deepEqual(ground(await screen(page)), [255, 255, 255], "the held run is not shown light at once");
    // The exact picture stays the dark one.
    assert.equal(differingPixels(await canvasRgb(page), model), 0);

    // The copy: the light scene, the fringes' caption dark on white beside the curve.
    await page.keyboard.press("i");
    const copied = await page.evaluate(() => {
        const context = window.keilfeld.copiedPicture();
        const data = context.getImageData(0, 0, 600, 710).data;
        let captionInk = 0;
        for (let y = 630; y < 702; ++y)
            for (let x = 0; x < 160; ++x)
                captionInk += data[(y * 600 + x) * 4] < 64 && data[(y * 600 + x) * 4 + 2] < 64;
        return { ground: [...data.subarray((400 * 600 + 20) * 4, (400 * 600 + 20) * 4 + 3)], captionInk };
    });
    assert.deepEqual(copied.ground, [255, 255, 255]);
    assert.ok(copied.captionInk > 50, `the caption's ink: ${copied.captionInk} pixels`);

    // The held run's caption names its voltage once the bar moved.
    await page.locator("#scrollbar1").focus();
    await page.keyboard.press("Home");
    await page.waitForFunction(() => /Intensität am Schirm: \d+ Maxima, Abstand \d+ px \(bei 8,0\)\.$/.test(
        document.getElementById("scene-description").textContent), null, { timeout: 5_000 });

    await page.evaluate(() => {
        navigator.clipboard.write = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
    });
    await page.keyboard.press("Control+c");
    await page.waitForFunction(() => window.keilfeld.notice().length > 0, null, { timeout: 5_000 });
    assert.match((await page.evaluate(() => window.keilfeld.notice())).join(" "), /Zwischenablage/);

    await page.keyboard.press("i");
    await page.keyboard.press("h");
    assert.equal(await page.locator("#checkbox4 input").isChecked(), false);
    page.problems = page.problems.filter((problem) => !/could not be copied/.test(problem));
    assert.deepEqual(page.problems, []);
    await page.context().close();
});
