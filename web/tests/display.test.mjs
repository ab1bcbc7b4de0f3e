// What the screen shows of the scene: the desktop's display copy at the scale that fills the
// scene panel (the trace tool writes it), pixel for pixel on the screen with nothing resampled
// by the browser; the captions drawn by the browser at the screen's resolution; and a phone
// upright keeping its own width with the whole window on it.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, openPage, fileUrl, runSteps, decodePng, tracePicture, SceneStoreScript, sceneStore, edge,
         displayCopyDifferences } from "./support.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// The part of a screenshot of the page that the canvas covers, in device pixels.
async function shownOnScreen(page, s) {
    const shot = decodePng(await page.screenshot());
    const ratio = shot.width / page.viewportSize().width;
    const left = Math.round(s.x * ratio), top = Math.round(s.y * ratio);
    const width = Math.min(s.storeWidth, shot.width - left), height = Math.min(s.storeHeight, shot.height - top);
    const rgb = Buffer.alloc(width * height * 3);
    for (let y = 0; y < height; ++y)
        shot.rgb.copy(rgb, y * width * 3, ((top + y) * shot.width + left) * 3, ((top + y) * shot.width + left + width) * 3);
    return { width, height, rgb };
}

// Device scale factor and the browser window in CSS pixels: a laptop at three ratios, a
// projector, a small window at a phone's ratio.
const cases = [
    [1, { width: 1280, height: 800 }],
    [1.5, { width: 1280, height: 800 }],
    [2, { width: 1280, height: 800 }],
    [1, { width: 1920, height: 1080 }],
    [3, { width: 900, height: 760 }],
];

for (const [ratio, viewport] of cases) {
    test(`device pixel ratio ${ratio} in ${viewport.width} x ${viewport.height}: the desktop's display copy, filling the panel`, async () => {
        const page = await openPage(browser, { deviceScaleFactor: ratio, viewport });
        await runSteps(page, fileUrl("?voltage=8000&speed=40&steps=20000"), 20000);
        const s = sceneStore(await page.evaluate(SceneStoreScript));
        // The backing store is the device pixels the canvas covers, and the scene fills it.
        assert.ok(Math.abs(s.storeWidth - s.width * ratio) <= 1 && Math.abs(s.storeHeight - s.height * ratio) <= 1,
                  `store ${s.storeWidth}x${s.storeHeight} for ${s.width}x${s.height} CSS px`);
        assert.equal(s.scale, Math.max(1, Math.min(s.storeWidth / 600, s.storeHeight / 710)));
        assert.equal(String(s.scale), s.sceneScale);
        assert.ok(s.scale > 1, "the scene is not enlarged");

        const { picture } = await tracePicture(["--voltage", "8000", "--speed", "40", "--steps", "20000",
                                                "--display-scale", s.sceneScale]);
        assert.deepEqual([picture.width, picture.height], [edge(600, s.scale), edge(710, s.scale)]);
        const { differing, compared } = displayCopyDifferences(s, picture);
        assert.ok(compared > 0.9 * s.storeWidth * s.storeHeight);
        assert.equal(differing, 0, "device pixels differing from the desktop's display copy");

        // On the screen exactly the store: nothing resampled, nothing smoothed.
        const screen = await shownOnScreen(page, s);
        let onScreen = 0;
        for (let y = 0; y < screen.height; ++y)
            for (let x = 0; x < screen.width; ++x) {
                const a = (y * screen.width + x) * 3, b = (y * s.storeWidth + x) * 3;
                onScreen += screen.rgb[a] !== s.rgb[b] || screen.rgb[a + 1] !== s.rgb[b + 1] || screen.rgb[a + 2] !== s.rgb[b + 2];
            }
        assert.equal(onScreen, 0, "screen pixels differing from the canvas's");

        // "Beobachtungsschirm" drawn at the screen's resolution: smooth edges (many greys) and
        // letters as tall as the scale makes them, not the 1x caption enlarged or left small.
        const label = s.labels.find((l) => l.caption === "Beobachtungsschirm");
        const greys = new Set();
        let firstRow = Infinity, lastRow = -1;
        for (let py = edge(label.top, s.scale); py < edge(label.top + label.height, s.scale); ++py)
            for (let px = edge(label.left, s.scale); px < edge(label.left + label.width, s.scale); ++px) {
                const level = s.rgb[((s.offsetY + py) * s.storeWidth + s.offsetX + px) * 3];
                greys.add(level);
                if (level > 160) {
                    firstRow = Math.min(firstRow, py);
                    lastRow = Math.max(lastRow, py);
                }
            }
        assert.ok(greys.size > 8, `the caption has ${greys.size} shades`);
        assert.ok(lastRow - firstRow + 1 >= 0.6 * label.height * s.scale,
                  `the caption's letters span ${lastRow - firstRow + 1} rows of ${label.height * s.scale}`);
        assert.deepEqual(page.problems, []);
        await page.context().close();
    });
}

test("on a phone held upright the page keeps the phone's width and the whole window fits it", async () => {
    const page = await openPage(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await runSteps(page, fileUrl("?steps=100"), 100);
    const fit = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        return { width: innerWidth, height: innerHeight, scene: box("scene"), panel: box("panel2"), box: box("checkbox3") };
    });
    assert.equal(fit.width, 390);
    for (const part of [fit.scene, fit.panel, fit.box])
        assert.ok(part.left >= 0 && part.right <= fit.width + 0.5 && part.bottom <= fit.height + 0.5, JSON.stringify(part));
    await page.locator("#checkbox3").tap();
    assert.equal(await page.locator("#checkbox3 input").isChecked(), true);
    assert.deepEqual(page.problems, []);
    await page.context().close();
});
