// What the screen shows of the scene at the device's resolution: the 1x picture enlarged by a
// whole number, pixel for pixel in a screenshot (no smoothing, nothing resampled by the
// browser), the text labels drawn at the screen's resolution where the scale is not 1, and a
// phone upright keeping its own width with the whole window on it.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, openPage, fileUrl, runSteps, canvasRgb, decodePng } from "./support.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// The scene canvas as the screen shows it (its part of a screenshot of the page, in device
// pixels, as far as it lies in the browser's window), with its scale and the picture's offset.
async function shownScene(page) {
    const box = await page.evaluate(() => {
        const canvas = document.getElementById("scene");
        const r = canvas.getBoundingClientRect();
        const view = window.keilfeld.sceneView();
        return { x: r.left, y: r.top, width: r.width, height: r.height, storeWidth: canvas.width,
                 storeHeight: canvas.height, scale: view.scale, offsetX: view.offsetX, offsetY: view.offsetY,
                 labels: window.KeilfeldSceneLabels.map(({ left, top, width, height }) => ({ left, top, width, height })) };
    });
    const page_ = decodePng(await page.screenshot());
    const ratio = page_.width / page.viewportSize().width;
    const left = Math.round(box.x * ratio), top = Math.round(box.y * ratio);
    const width = Math.min(box.storeWidth, page_.width - left), height = Math.min(box.storeHeight, page_.height - top);
    const rgb = Buffer.alloc(width * height * 3);
    for (let y = 0; y < height; ++y)
        page_.rgb.copy(rgb, y * width * 3, ((top + y) * page_.width + left) * 3, ((top + y) * page_.width + left + width) * 3);
    return { ...box, shot: { width, height, rgb } };
}

const inLabel = (labels, x, y) =>
    labels.some((l) => x >= l.left && x < l.left + l.width && y >= l.top && y < l.top + l.height);

// Device scale factor, the browser window in CSS pixels, the whole-number scale expected.
const cases = [
    [1, { width: 1280, height: 800 }, 1],
    [1.5, { width: 1280, height: 800 }, 1],
    [2, { width: 1280, height: 800 }, 2],
    [3, { width: 900, height: 760 }, 3],
];

for (const [ratio, viewport, expectedScale] of cases) {
    test(`device pixel ratio ${ratio}: the picture enlarged ${expectedScale}x, pixel for pixel on the screen`, async () => {
        const page = await openPage(browser, { deviceScaleFactor: ratio, viewport });
        await runSteps(page, fileUrl("?voltage=8000&speed=40&steps=20000"), 20000);
        const picture = await canvasRgb(page);
        const s = await shownScene(page);
        assert.equal(s.scale, expectedScale);
        // The backing store is the device pixels the canvas covers.
        assert.ok(Math.abs(s.storeWidth - s.width * ratio) <= 1 && Math.abs(s.storeHeight - s.height * ratio) <= 1,
                  `store ${s.storeWidth}x${s.storeHeight} for ${s.width}x${s.height} CSS px`);
        assert.ok(s.shot.height >= s.offsetY + picture.height * s.scale, "the picture runs out of the window");

        // Every device pixel of the picture's area but the labels' is its 1x pixel's colour;
        // the rest of the store is black border.
        let differing = 0, labelBlocksWithEdges = 0;
        for (let y = 0; y < s.shot.height; ++y)
            for (let x = 0; x < s.shot.width; ++x) {
                const px = Math.floor((x - s.offsetX) / s.scale), py = Math.floor((y - s.offsetY) / s.scale);
                const at = (y * s.shot.width + x) * 3;
                let expected = [0, 0, 0];
                if (px >= 0 && py >= 0 && px < picture.width && py < picture.height) {
                    if (s.scale !== 1 && inLabel(s.labels, px, py))
                        continue;
                    const from = (py * picture.width + px) * 3;
                    expected = [picture.rgb[from], picture.rgb[from + 1], picture.rgb[from + 2]];
                }
                differing += s.shot.rgb[at] !== expected[0] || s.shot.rgb[at + 1] !== expected[1] ||
                             s.shot.rgb[at + 2] !== expected[2];
            }
        assert.equal(differing, 0, "device pixels differing from the enlarged picture");

        if (s.scale !== 1) {
            // "Beobachtungsschirm" in the screen's own pixels: the blocks of one 1x pixel are not
            // all one colour, as they would be in an enlargement, and the text's edges are smooth.
            const label = s.labels.find((l) => l.width > 60 && l.top > 600);
            const greys = new Set();
            for (let py = label.top; py < label.top + label.height; ++py)
                for (let px = label.left; px < label.left + label.width; ++px) {
                    const block = new Set();
                    for (let j = 0; j < s.scale; ++j)
                        for (let i = 0; i < s.scale; ++i) {
                            const at = ((s.offsetY + py * s.scale + j) * s.shot.width + s.offsetX + px * s.scale + i) * 3;
                            block.add(s.shot.rgb[at]);
                            greys.add(s.shot.rgb[at]);
                        }
                    labelBlocksWithEdges += block.size > 1;
                }
            assert.ok(labelBlocksWithEdges > 20, `only ${labelBlocksWithEdges} label blocks with detail`);
            assert.ok(greys.size > 8, `the label's text has ${greys.size} shades`);
        }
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
