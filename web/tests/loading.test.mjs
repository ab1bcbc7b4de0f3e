// The site on its own: opens from disk and from a static server, asks for nothing outside
// itself, stays under 1 MB, keeps its tasks short during a run and runs nothing when paused.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readdir, stat } from "node:fs/promises";
import { join } from "node:path";
import { cpus, loadavg } from "node:os";
import { launch, openPage, fileUrl, serveSite, runSteps, Site } from "./support.mjs";

let browser, server;
before(async () => {
    browser = await launch();
    server = await serveSite();
});
after(async () => {
    await browser?.close();
    await server?.close();
});

for (const [how, url] of [["file://", () => fileUrl("?steps=1500")], ["http://", () => `${server.origin}/index.html?steps=1500`]]) {
    test(`runs from ${how} and asks for nothing outside the site`, async () => {
        const page = await openPage(browser);
        await runSteps(page, url(), 1500);
        const base = new URL(".", url()).href;
        const outside = page.requests.filter((r) => !r.startsWith(base) && !r.startsWith("data:"));
        assert.deepEqual(outside, []);
        assert.ok(page.requests.length >= 6, `only ${page.requests.length} requests seen`);
        assert.deepEqual(page.problems, []);
        await page.context().close();
    });
}

test("the site is at most 1 MB", async () => {
    let bytes = 0;
    for (const name of await readdir(Site))
        bytes += (await stat(join(Site, name))).size;
    assert.ok(bytes <= 1_000_000, `${bytes} bytes`);
});

// A start and a run of some seconds at device pixel ratios 1 and 2 (the scene then has four
// times the pixels to show), then a pause.
for (const ratio of [1, 2]) {
    test(`no task of a run takes over 50 ms at device pixel ratio ${ratio}; a paused page runs nothing`, async (t) => {
        const page = await openPage(browser, { deviceScaleFactor: ratio });
        await runSteps(page, fileUrl("?steps=100"), 100);
        await page.evaluate(() => {
            window.longTasks = [];
            new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration)))
                .observe({ type: "longtask" });
            window.frames_ = 0;
            const original = window.requestAnimationFrame;
            window.requestAnimationFrame = (callback) => original((t) => { ++window.frames_; callback(t); });
            // The slices of steps are tasks the page posts to itself.
            window.posts_ = 0;
            const post = MessagePort.prototype.postMessage;
            MessagePort.prototype.postMessage = function (...message) { ++window.posts_; return post.apply(this, message); };
        });
        const count = () => page.evaluate(() => [window.frames_, window.posts_, window.keilfeld.steps()]);
        await page.click("#button1");  // "Start": a run of some seconds
        await page.waitForTimeout(3000);
        const running = await count();
        assert.ok(running[0] > 20 && running[1] > 20 && running[2] > 1000, `frames, slices and steps while running: ${running}`);
        await page.click("#button3");  // "Pause"
        await page.waitForTimeout(100);
        const paused = await count();
        await page.waitForTimeout(1000);
        assert.deepEqual(await count(), paused);
        const longTasks = await page.evaluate(() => window.longTasks);
        // The page's slices end after at most 8 ms; a machine with more runnable processes than
        // cores can stop the browser in the middle of one for tens of milliseconds, which no page
        // can prevent: then the long tasks are reported, not held against the page.
        const load = loadavg()[0], cores = cpus().length;
        if (load > cores)
            t.diagnostic(`load ${load.toFixed(1)} on ${cores} cores: long tasks not checked (${longTasks.join(", ") || "none"} ms)`);
        else
            assert.deepEqual(longTasks.filter((d) => d > 50), [], `long tasks: ${longTasks}`);
        assert.deepEqual(page.problems, []);
        await page.context().close();
    });
}

// Headless Chromium keeps every page seen, so the page is told it is hidden as a browser tells
// it: document.hidden and the visibilitychange event.
test("a hidden page runs nothing and goes on when it is seen again", async () => {
    const page = await openPage(browser);
    await runSteps(page, fileUrl("?steps=100"), 100);
    await page.click("#button1");  // "Start"
    await page.waitForFunction(() => window.keilfeld.steps() > 2000);
    const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { get: () => h, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await page.waitForTimeout(100);
    const hidden = await page.evaluate(() => window.keilfeld.steps());
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => window.keilfeld.steps()), hidden);
    await setHidden(false);
    await page.waitForFunction((n) => window.keilfeld.steps() > n + 1000, hidden);
    assert.deepEqual(page.problems, []);
    await page.context().close();
});
