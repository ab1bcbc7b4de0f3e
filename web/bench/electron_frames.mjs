// Frames in the page while electrons arrive at 10,000 a second, against the same run without
// them, in headless Chromium: a run at 8.0 V and speed 40 taken to the screen with "Vorlauf",
// then every animation frame's interval for a few seconds. Headless Chromium paces frames
// at 60 a second, so the share of frames within 17 ms is the share that kept that pace.
//
// node web/bench/electron_frames.mjs SITE [SECONDS] [ROUNDS]

import { loadavg } from "node:os";
import { launch, openPage, fileUrl } from "../tests/support.mjs";

const [, , site, secondsArgument, roundsArgument] = process.argv;
const seconds = Number(secondsArgument ?? 8);
const rounds = Number(roundsArgument ?? 2);
process.env.KEILFELD_SITE = site;
const loadBefore = loadavg()[0];

// One round: a fresh page, with or without electrons, the frame intervals in milliseconds.
async function frameIntervals(browser, electrons) {
    const page = await openPage(browser);
    await page.goto(fileUrl(`?voltage=8,0&speed=40&electrons=${electrons ? 1 : 0}&seed=1`));
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    await page.click("#button6");  // "Zur Simulation"
    if (electrons)
        await page.evaluate(() => {
            const bar = document.getElementById("scrollbar3");
            bar.value = "400";  // 10,000 a second
            bar.dispatchEvent(new Event("input", { bubbles: true }));
        });
    await page.click("#button7");  // "Vorlauf": from no run to the screen
    await page.waitForFunction(() => document.getElementById("button7").disabled, null, { timeout: 120_000 });
    const result = await page.evaluate((ms) => new Promise((resolve) => {
        const intervals = [];
        const first = window.keilfeld.electrons().count;
        let last = performance.now();
        const end = last + ms;
        const frame = (now) => {
            intervals.push(now - last);
            last = now;
            if (now < end)
                requestAnimationFrame(frame);
            else
                resolve({ intervals, landed: window.keilfeld.electrons().count - first });
        };
        requestAnimationFrame(frame);
    }), seconds * 1000);
    await page.context().close();
    return result;
}

function summary(intervals) {
    const sorted = [...intervals].sort((a, b) => a - b);
    const within = intervals.filter((ms) => ms <= 17).length / intervals.length;
    return { frames: intervals.length, within, p99: sorted[Math.floor(sorted.length * 0.99)] };
}

const browser = await launch();
for (let round = 1; round <= rounds; ++round)
    for (const electrons of [false, true]) {
        const { intervals, landed } = await frameIntervals(browser, electrons);
        const s = summary(intervals);
        console.log(`round ${round}, electrons ${electrons ? "10,000/s" : "off"}: ${s.frames} frames, ` +
                    `${(100 * s.within).toFixed(1)} % within 17 ms, 99th percentile ${s.p99.toFixed(1)} ms` +
                    (electrons ? `, ${landed} electrons landed` : ""));
    }
await browser.close();
console.log(`load average ${loadBefore.toFixed(2)} before, ${loadavg()[0].toFixed(2)} after`);
