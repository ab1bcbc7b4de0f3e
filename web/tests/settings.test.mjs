// Settings in a link, read by the core from the texts' table of cases (the desktop's tests read
// it too): each setting taken or refused on its own, a refusal shown in the notice as text,
// never as markup; the address bar follows the settings and "Link kopieren" copies it.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { launch, openPage, fileUrl } from "./support.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// {C*N}: N times C, as the table writes a long value.
const expand = (field) => field.replace(/\{(.)\*(\d+)\}/g, (_, c, n) => c.repeat(Number(n)));
const cases = readFileSync(new URL("../../tests/texts/setting_cases.txt", import.meta.url), "utf8")
    .split("\n").filter((line) => line && !line.startsWith("#")).map((line) => line.split("|"));
const Opening = { voltage: "5,0", speed: "20", sides: "both", fringes: "0", electrons: "0" };
const Sides = new Map([["both", [true, true]], ["left", [true, false]], ["right", [false, true]], ["none", [false, false]]]);

// What the page shows after loading: the notice, the address, the controls.
const shown = (page) => page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return {
        notice: window.keilfeld.notice(),
        markup: $("notice").querySelectorAll("img, script, b").length,
        hacked: window.hacked ?? null,
        address: Object.fromEntries(new URLSearchParams(location.search)),
        voltage: $("scrollbar1").value, speed: $("scrollbar2").value,
        sides: [$("checkbox1").querySelector("input").checked, $("checkbox2").querySelector("input").checked],
        fringes: $("checkbox3").querySelector("input").checked,
        electrons: $("checkbox5").querySelector("input").checked,
        steps: window.keilfeld.steps(),
        seed: window.keilfeld.electrons().seed,
    };
});

test("a link's settings: each taken or named in the notice, the others applied, nothing run", async () => {
    assert.ok(cases.length >= 40);
    const page = await openPage(browser);
    for (const [query, taken, message] of cases) {
        const label = query.slice(0, 60);
        const expected = { ...Opening, ...Object.fromEntries(taken ? taken.split("&").map((pair) => pair.split("=")) : []) };
        await page.goto(fileUrl(`?${expand(query)}`));
        await page.waitForSelector(expected.steps ? `body[data-step='${expected.steps}']` : "body[data-ready]");
        const s = await shown(page);
        if (message) {
            assert.equal(s.notice.length, 1, `${label}: ${s.notice}`);
            assert.ok(s.notice[0].startsWith(`${expand(message)}: `), `${label}: ${s.notice[0]}`);
        } else {
            assert.deepEqual(s.notice, [], label);
        }
        assert.equal(s.markup, 0, label);
        assert.equal(s.hacked, null, label);
        // The address holds the settings as they stand, the controls show them.
        assert.deepEqual(s.address, expected, label);
        const volts = expected.voltage.includes(",") ? Math.round(Number(expected.voltage.replace(",", ".")) * 1000) : Number(expected.voltage);
        assert.deepEqual([s.voltage, s.speed, s.sides, s.fringes, s.electrons],
                         [String(volts), expected.speed, Sides.get(expected.sides), expected.fringes === "1",
                          expected.electrons === "1"], label);
        assert.equal(s.steps, Number(expected.steps ?? 0), label);
        // A link's seed is the run's (a run started by the link's step count has taken it).
        if (expected.seed && expected.steps)
            assert.equal(s.seed, expected.seed, label);
    }
    assert.deepEqual(page.problems, []);
    await page.context().close();
});

test("the address follows the voltage bar, which takes every position; Link kopieren copies it", async () => {
    const page = await openPage(browser, { permissions: ["clipboard-read", "clipboard-write"] });
    await page.goto(fileUrl("?voltage=5050&speed=33&steps=300"));
    await page.waitForSelector("body[data-step='300']");
    const search = () => page.evaluate(() => location.search);
    // The link's held run: its step count stays in the address while it stands.
    assert.equal(await search(), "?voltage=5050&speed=33&sides=both&fringes=0&electrons=0&steps=300");
    await page.focus("#scrollbar1");
    await page.keyboard.press("ArrowRight");  // as the desktop's bar: 100 on, not onto the tenths
    await page.waitForFunction(() => location.search === "?voltage=5150&speed=33&sides=both&fringes=0&electrons=0");
    await page.keyboard.press("PageUp");
    await page.waitForFunction(() => location.search === "?voltage=6150&speed=33&sides=both&fringes=0&electrons=0");
    await page.keyboard.press("End");
    await page.waitForFunction(() => location.search === "?voltage=8,0&speed=33&sides=both&fringes=0&electrons=0");
    assert.equal(await page.inputValue("#edit1"), "8,0");

    await page.click("#copy-link");
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, await page.evaluate(() => location.href));
    assert.ok(copied.endsWith("?voltage=8,0&speed=33&sides=both&fringes=0&electrons=0"), copied);
    assert.deepEqual(await page.evaluate(() => window.keilfeld.notice()), []);
    assert.deepEqual(page.problems, []);
    await page.context().close();

    // A browser that refuses the clipboard: said in the notice.
    const refused = await openPage(browser);
    await refused.addInitScript(() => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
    });
    await refused.goto(fileUrl());
    await refused.waitForSelector("body[data-ready]");
    await refused.keyboard.press("Escape");
    await refused.click("#copy-link");
    await refused.waitForFunction(() => window.keilfeld.notice().length > 0);
    assert.match((await refused.evaluate(() => window.keilfeld.notice()))[0], /^Link nicht kopiert: /);
    assert.deepEqual(refused.problems, []);
    await refused.context().close();
});
