// "Vorlauf" in the page, as a user clicks it at the defaults (voltage 5000, speed 20) with no
// run: from the click to the moment the run's first wave is at the screen and "Vorlauf" greys,
// in headless Chromium, each round in a fresh page.
//
// node web/bench/vorlauf.mjs SITE [ROUNDS]

import { loadavg } from "node:os";
import { launch, openPage, fileUrl } from "../tests/support.mjs";

const [, , site, roundsArgument] = process.argv;
const rounds = Number(roundsArgument ?? 5);
process.env.KEILFELD_SITE = site;
const loadBefore = loadavg()[0];

const browser = await launch();
const seconds = [];
let steps = 0;
for (let round = 1; round <= rounds; ++round) {
    const page = await openPage(browser);
    await page.goto(fileUrl());
    await page.waitForFunction(() => document.body.dataset.ready === "true");
    await page.click("#button6");  // "Zur Simulation"
    await page.evaluate(() => {
        const ahead = document.getElementById("button7");
        window.vorlauf = { start: performance.now(), end: 0, steps: 0 };
        new MutationObserver(() => {
            if (ahead.disabled && !window.vorlauf.end)
                Object.assign(window.vorlauf, { end: performance.now(), steps: window.keilfeld.steps() });
        }).observe(ahead, { attributes: true });
        ahead.click();
    });
    await page.waitForFunction(() => window.vorlauf.end > 0, null, { timeout: 120_000, polling: 50 });
    const result = await page.evaluate(() => window.vorlauf);
    seconds.push((result.end - result.start) / 1000);
    steps = result.steps;
    console.log(`round ${round}: ${seconds.at(-1).toFixed(2)} s, at the end of step ${steps}`);
    await page.context().close();
}
await browser.close();

const sorted = [...seconds].sort((a, b) => a - b);
const median = sorted.length % 2 ? sorted[sorted.length >> 1]
    : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
console.log(`load average ${loadBefore.toFixed(2)} before, ${loadavg()[0].toFixed(2)} after`);
console.log(`page "Vorlauf" from no run to the first wave at the screen (median of ${rounds}): ` +
            `${median.toFixed(2)} s (${sorted[0].toFixed(2)} to ${sorted.at(-1).toFixed(2)}), step ${steps}`);
