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

// What a finger and an eye need on a phone held upright, measured on the boxes the browser
// laid out: text of 12 CSS px or more, controls of 44 CSS px or more in their smaller
// dimension, a voltage bar of 240 px or more, no two controls overlapping, the controls filling
// the phone below the scene without a band left unused, and the info text scrolling.
const Phones = [
    { width: 390, height: 844, deviceScaleFactor: 3 },
    { width: 360, height: 800, deviceScaleFactor: 2 },
];

function measureUpright() {
    const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
    const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    const panel = document.getElementById("panel2");
    const controls = [...panel.querySelectorAll("button, input[type=range], input[type=text], .check")]
        .filter(visible).map((e) => ({ id: e.id || e.textContent.trim(), ...box(e) }));
    // The window's zoom scales what the font size says (none upright, but a zoomed form must not pass).
    const zoom = parseFloat(getComputedStyle(document.getElementById("form")).zoom) || 1;
    const texts = [...panel.querySelectorAll(".label, button, .check, input[type=text]")].filter(visible)
        .map((e) => ({ id: e.id || e.textContent.trim(), size: parseFloat(getComputedStyle(e).fontSize) * zoom }));
    return { width: innerWidth, height: innerHeight, scene: box(document.getElementById("scene")),
             panel: box(panel), voltage: box(document.getElementById("scrollbar1")), controls, texts };
}

for (const phone of Phones) {
    test(`a phone upright at ${phone.width} x ${phone.height}: text, controls and the info text a finger and an eye can use`, async () => {
        const page = await openPage(browser, { viewport: { width: phone.width, height: phone.height },
                                               deviceScaleFactor: phone.deviceScaleFactor, isMobile: true, hasTouch: true });
        await page.goto(fileUrl());
        await page.waitForSelector("body[data-ready=true]");

        // The info panel first, as the page opens: its wording as text that scrolls.
        const info = await page.evaluate(() => {
            const panel = document.getElementById("panel3"), back = document.getElementById("button6").getBoundingClientRect();
            const paragraph = document.querySelector("#info-text p");
            return { scrolls: panel.scrollHeight > panel.clientHeight + 100, size: parseFloat(getComputedStyle(paragraph).fontSize),
                     paragraphWidth: paragraph.getBoundingClientRect().width, back: { top: back.top, bottom: back.bottom, height: back.height } };
        });
        assert.ok(info.scrolls, "the info text scrolls");
        assert.ok(info.size >= 12 && info.paragraphWidth > phone.width * 0.8, JSON.stringify(info));
        assert.ok(info.back.height >= 44 && info.back.bottom <= phone.height + 0.5, `"Zur Simulation" ${JSON.stringify(info.back)}`);
        await page.locator("#button6").tap();

        const m = await page.evaluate(measureUpright);
        assert.equal(m.width, phone.width, "the page keeps the phone's width");
        for (const t of m.texts)
            assert.ok(t.size >= 12, `${t.id}: ${t.size} px`);
        for (const c of m.controls) {
            assert.ok(Math.min(c.width, c.height) >= 44, `${c.id}: ${c.width} x ${c.height}`);
            assert.ok(c.left >= 0 && c.right <= m.width + 0.5 && c.bottom <= m.height + 0.5, `${c.id} off the phone`);
        }
        for (let i = 0; i < m.controls.length; ++i)
            for (let j = i + 1; j < m.controls.length; ++j) {
                const a = m.controls[i], b = m.controls[j];
                const overlap = Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
                                Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
                assert.ok(!overlap, `${a.id} overlaps ${b.id}`);
            }
        assert.ok(m.voltage.width >= 240, `voltage bar ${m.voltage.width} px wide`);
        // No band unused: the scene at the top, the panel right under it down to the bottom,
        // and no row of controls further than a finger's gap from the next or from the edges.
        assert.ok(m.scene.top <= 0.5 && Math.abs(m.panel.top - m.scene.bottom) <= 1 && Math.abs(m.panel.bottom - m.height) <= 0.5,
                  JSON.stringify({ scene: m.scene, panel: m.panel }));
        const rows = [...new Set(m.controls.map((c) => Math.round(c.top)))].sort((a, b) => a - b);
        const bottoms = m.controls.map((c) => c.bottom);
        let previous = m.panel.top;
        for (const top of rows) {
            assert.ok(top - previous <= 40, `a band of ${top - previous} px above the row at ${top}`);
            previous = Math.max(...m.controls.filter((c) => Math.round(c.top) === top).map((c) => c.bottom));
        }
        assert.ok(m.panel.bottom - Math.max(...bottoms) <= 40, "a band left unused at the bottom");

        await page.locator("#checkbox3").tap();
        assert.equal(await page.locator("#checkbox3 input").isChecked(), true);
        assert.deepEqual(page.problems, []);
        await page.context().close();
    });
}
