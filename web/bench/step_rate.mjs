// The browser's steady-state step rate against the desktop's, side by side in one run: the
// page in headless Chromium (its own frames, slices and drawing) at the defaults with 80 wave
// fronts active, between two runs of the same core built for this machine.
//
// node web/bench/step_rate.mjs SITE NATIVE_RATE_PROGRAM [SECONDS]

import { execFileSync } from "node:child_process";
import { launch, openPage, fileUrl, runSteps } from "../tests/support.mjs";

const [, , site, nativeProgram, secondsArgument] = process.argv;
const seconds = Number(secondsArgument ?? 5);
process.env.KEILFELD_SITE = site;

function nativeRate() {
    const output = execFileSync(nativeProgram, [String(seconds)], { encoding: "utf8" });
    return Number(/steps per second: (\d+)/.exec(output)[1]);
}

const before = nativeRate();
const browser = await launch();
const page = await openPage(browser);
await runSteps(page, fileUrl("?voltage=5000&speed=20&steps=180000"), 180000);
await page.click("#button4");  // "Weiter": the page's own run, frame by frame
await page.waitForTimeout(500);
const from = await page.evaluate(() => [window.keilfeld.steps(), performance.now()]);
await page.waitForTimeout(seconds * 1000);
const to = await page.evaluate(() => [window.keilfeld.steps(), performance.now()]);
const pageRate = (to[0] - from[0]) / ((to[1] - from[1]) / 1000);
await page.click("#button3");
const coreRate = await page.evaluate((ms) => {
    const start = performance.now();
    const steps = window.keilfeld.runFor(ms);
    return steps / ((performance.now() - start) / 1000);
}, seconds * 1000);
await browser.close();
const after = nativeRate();

const desktop = (before + after) / 2;
const round = (x) => Math.round(x).toLocaleString("en");
console.log(`desktop core, headless, paced: ${round(before)} and ${round(after)} steps/s`);
console.log(`browser page, frames and drawing: ${round(pageRate)} steps/s; its core alone: ${round(coreRate)} steps/s (ratio ${(coreRate / desktop).toFixed(3)})`);
console.log(`browser/desktop step-rate ratio: ${(pageRate / desktop).toFixed(3)}`);
