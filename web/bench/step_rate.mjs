// The browser's steady-state step rate against the desktop's on this machine: the page in
// headless Chromium (its own slices, frames and drawing) at the defaults with 80 wave fronts
// active, and the same core built for this machine, paced and drawn as in the page (at the
// page's display scale, its display copy as well). The two
// take turns, a few seconds each, so that a slow spell of a shared machine falls on both; each
// page turn is compared with the desktop turns on either side of it, and each side's fastest
// turn (the least disturbed) with the other's.
//
// node web/bench/step_rate.mjs SITE NATIVE_RATE_PROGRAM [SECONDS_PER_TURN] [ROUNDS]

import { spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { loadavg } from "node:os";
import { launch, openPage, fileUrl, runSteps } from "../tests/support.mjs";

const [, , site, nativeProgram, secondsArgument, roundsArgument] = process.argv;
const seconds = Number(secondsArgument ?? 2);
const rounds = Number(roundsArgument ?? 11);
process.env.KEILFELD_SITE = site;
const loadBefore = loadavg()[0];

const browser = await launch();
const page = await openPage(browser);
await page.goto(fileUrl());
await page.waitForFunction(() => document.body.dataset.ready === "true");
const scale = await page.evaluate(() => document.body.dataset.sceneScale);

// The desktop's core as a child that measures whenever it is asked.
const native = spawn(nativeProgram, ["--stdin", "--scale", scale], { stdio: ["pipe", "pipe", "inherit"] });
const lines = createInterface({ input: native.stdout })[Symbol.asyncIterator]();
async function nextLine() {
    const { value, done } = await lines.next();
    if (done)
        throw new Error(`${nativeProgram} ended early`);
    return value;
}
async function nativeRate() {
    native.stdin.write(`${seconds}\n`);
    return Number(/steps per second: (\d+)/.exec(await nextLine())[1]);
}

// Both warm up to the steady state at once.
await Promise.all([
    nextLine(),
    runSteps(page, fileUrl("?voltage=5000&speed=20&steps=180000"), 180000),
]);

async function pageRate() {
    await page.click("#button4");  // "Weiter": the page's own run
    await page.waitForTimeout(300);
    const from = await page.evaluate(() => [window.keilfeld.steps(), performance.now()]);
    await page.waitForTimeout(seconds * 1000);
    const to = await page.evaluate(() => [window.keilfeld.steps(), performance.now()]);
    await page.click("#button3");  // "Pause"
    return (to[0] - from[0]) / ((to[1] - from[1]) / 1000);
}
async function coreRate() {
    return page.evaluate((ms) => {
        const start = performance.now();
        const steps = window.keilfeld.runFor(ms);
        return steps / ((performance.now() - start) / 1000);
    }, seconds * 1000);
}

const round = (x) => Math.round(x).toLocaleString("en");
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const pageRatios = [], coreRatios = [], pageRates = [], coreRates = [], desktopRates = [];
let desktopBefore = await nativeRate();
desktopRates.push(desktopBefore);
for (let turn = 1; turn <= rounds; ++turn) {
    const pageSteps = await pageRate();
    const coreSteps = await coreRate();
    const desktopAfter = await nativeRate();
    pageRates.push(pageSteps);
    coreRates.push(coreSteps);
    desktopRates.push(desktopAfter);
    const desktop = (desktopBefore + desktopAfter) / 2;
    pageRatios.push(pageSteps / desktop);
    coreRatios.push(coreSteps / desktop);
    console.log(`round ${turn}: desktop ${round(desktopBefore)} and ${round(desktopAfter)} steps/s, ` +
                `page ${round(pageSteps)} (${(pageSteps / desktop).toFixed(3)}), ` +
                `its core alone ${round(coreSteps)} (${(coreSteps / desktop).toFixed(3)})`);
    desktopBefore = desktopAfter;
}
await browser.close();
native.stdin.end();

const range = (values) => `${Math.min(...values).toFixed(3)} to ${Math.max(...values).toFixed(3)}`;
console.log(`display scale ${scale} on both sides`);
console.log(`load average ${loadBefore.toFixed(2)} before, ${loadavg()[0].toFixed(2)} after`);
console.log(`browser core alone/desktop: ${median(coreRatios).toFixed(3)} (${range(coreRatios)})`);
const best = (values) => Math.max(...values);
console.log(`fastest turns: desktop ${round(best(desktopRates))}, page ${round(best(pageRates))} ` +
            `(${(best(pageRates) / best(desktopRates)).toFixed(3)}), its core alone ${round(best(coreRates))} ` +
            `(${(best(coreRates) / best(desktopRates)).toFixed(3)}) steps/s`);
console.log(`browser/desktop step-rate ratio: ${median(pageRatios).toFixed(3)} (${range(pageRatios)}, median of ${rounds} rounds)`);
