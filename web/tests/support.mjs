// What the browser tests share: Debian's Chromium through playwright-core, the built site
// served over HTTP or opened from disk, the trace tool's picture decoded, the trace's hash.

import { chromium } from "playwright-core";
import { createServer } from "node:http";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { execFile } from "node:child_process";
import { extname, join, normalize, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { inflateSync } from "node:zlib";

export const Site = resolve(process.env.KEILFELD_SITE ?? "build-web/site");
export const TraceTool = process.env.KEILFELD_TRACE ?? "build/tools/keilfeld-trace";
export const Chromium = process.env.KEILFELD_CHROMIUM ?? "/usr/bin/chromium";

export async function launch() {
    return chromium.launch({ executablePath: Chromium, args: ["--no-sandbox"] });
}

// A page whose console errors and uncaught exceptions are collected, and every request it
// makes recorded.
export async function openPage(browser, options = {}) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, locale: "de-DE", ...options });
    const page = await context.newPage();
    page.problems = [];
    page.requests = [];
    page.on("console", (message) => {
        if (message.type() === "error")
            page.problems.push(`console: ${message.text()}`);
    });
    page.on("pageerror", (error) => page.problems.push(`exception: ${error.message}`));
    page.on("request", (request) => page.requests.push(request.url()));
    return page;
}

export function fileUrl(query = "") {
    return pathToFileURL(join(Site, "index.html")).href + query;
}

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png" };

// A static server of the site on a free port of the loopback interface.
export async function serveSite() {
    const server = createServer(async (request, response) => {
        const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
        const file = join(Site, path === "/" ? "index.html" : path);
        if (!file.startsWith(Site)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" }).end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((done) => server.listen(0, "127.0.0.1", done));
    const origin = `http://127.0.0.1:${server.address().port}`;
    return { origin, close: () => new Promise((done) => server.close(done)) };
}

// Loads the page with a fixed run and waits until it has paused after it.
export async function runSteps(page, url, steps) {
    await page.goto(url);
    await page.waitForFunction((n) => document.body.dataset.step === String(n), steps, { timeout: 300_000, polling: 200 });
}

// In the page: a canvas's pixels, bytes red, green, blue, alpha, in base64 (the scripts are
// texts, so that any browser driver can run them).
const CanvasBytes = `((canvas) => {
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000)
        text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
})`;

// Those bytes as bytes red, green, blue.
function rgbOf(base64Rgba) {
    const rgba = Buffer.from(base64Rgba, "base64");
    const rgb = Buffer.alloc(rgba.length / 4 * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3)
        rgba.copy(rgb, j, i, i + 3);
    return rgb;
}

// A script that gives the page's 1x scene picture (the model the core draws) as its size and
// its bytes.
export const ScenePictureScript = `(() => {
    const canvas = window.keilfeld.scenePicture().canvas;
    return { width: canvas.width, height: canvas.height, bytes: ${CanvasBytes}(canvas) };
})()`;

// What that script gave, as bytes red, green, blue.
export function sceneRgb(result) {
    return { width: result.width, height: result.height, rgb: rgbOf(result.bytes) };
}

// The scene's 1x picture in a Chromium page, as bytes red, green, blue.
export async function canvasRgb(page) {
    return sceneRgb(await page.evaluate(ScenePictureScript));
}

// The scene canvas's backing store as the page shows it, where the canvas lies on the page,
// the scene's scale and the shown picture's place in the store, and the scene's captions.
export const SceneStoreScript = `(() => {
    const canvas = document.getElementById("scene");
    const r = canvas.getBoundingClientRect();
    const view = window.keilfeld.sceneView();
    return { x: r.left, y: r.top, width: r.width, height: r.height, storeWidth: canvas.width,
             storeHeight: canvas.height, bytes: ${CanvasBytes}(canvas), scale: view.scale, offsetX: view.offsetX,
             offsetY: view.offsetY, sceneScale: document.body.dataset.sceneScale, labels: window.KeilfeldSceneLabels };
})()`;

// What that script gave, its store as bytes red, green, blue.
export function sceneStore(result) {
    return { ...result, rgb: rgbOf(result.bytes) };
}

// The first device pixel of the scene's pixel k at a scale, as the core computes it.
export const edge = (k, scale) => Math.ceil(k * scale - 0.5);

// Device pixels of the store that differ from the desktop's display copy at the same scale
// (the trace tool's picture), the border around it black; and how many were compared. The
// browser's captions may differ from the desktop's in their own rectangles, a little widened:
// the desktop's text, unhinted at any scale but 1, runs a few per cent wider than its 1x box
// (the browser's is kept inside it). Nothing else may differ.
export function displayCopyDifferences(store, picture) {
    const scale = store.scale;
    const margin = Math.ceil(scale) + 1;
    const captions = scale === 1 ? [] : store.labels.map((l) => ({
        left: edge(l.left, scale) - margin, top: edge(l.top, scale) - margin,
        right: edge(l.left + l.width, scale) + margin + Math.ceil(0.1 * l.width * scale),
        bottom: edge(l.top + l.height, scale) + margin }));
    let differing = 0, compared = 0;
    for (let y = 0; y < store.storeHeight; ++y)
        for (let x = 0; x < store.storeWidth; ++x) {
            const px = x - store.offsetX, py = y - store.offsetY;
            let expected = [0, 0, 0];
            if (px >= 0 && py >= 0 && px < picture.width && py < picture.height) {
                if (captions.some((c) => px >= c.left && px < c.right && py >= c.top && py < c.bottom))
                    continue;
                const from = (py * picture.width + px) * 3;
                expected = [picture.rgb[from], picture.rgb[from + 1], picture.rgb[from + 2]];
            }
            const at = (y * store.storeWidth + x) * 3;
            ++compared;
            differing += store.rgb[at] !== expected[0] || store.rgb[at + 1] !== expected[1] || store.rgb[at + 2] !== expected[2];
        }
    return { differing, compared };
}

// An 8-bit RGB or RGBA PNG without interlacing (what the trace tool writes), as bytes RGB.
export function decodePng(file) {
    let offset = 8;
    let width = 0, height = 0, channels = 0;
    const data = [];
    while (offset < file.length) {
        const length = file.readUInt32BE(offset);
        const type = file.toString("latin1", offset + 4, offset + 8);
        const body = file.subarray(offset + 8, offset + 8 + length);
        if (type === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0)
                throw new Error("not an 8-bit, non-interlaced RGB(A) PNG");
            channels = body[9] === 2 ? 3 : 4;
        } else if (type === "IDAT") {
            data.push(body);
        }
        offset += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? pixels[y * stride + x - channels] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            let predictor = 0;
            if (filter === 1) predictor = a;
            else if (filter === 2) predictor = b;
            else if (filter === 3) predictor = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            pixels[y * stride + x] = (line[x] + predictor) & 0xff;
        }
    }
    if (channels === 3)
        return { width, height, rgb: pixels };
    const rgb = Buffer.alloc(width * height * 3);
    for (let i = 0, j = 0; i < pixels.length; i += 4, j += 3)
        pixels.copy(rgb, j, i, i + 3);
    return { width, height, rgb };
}

// 64-bit FNV-1a of the bytes, as 16 hexadecimal digits: what the page reports of its trace.
export function fnv1a64(bytes) {
    let hash = 0xcbf29ce484222325n;
    for (const byte of bytes)
        hash = ((hash ^ BigInt(byte)) * 0x100000001b3n) & 0xffffffffffffffffn;
    return hash.toString(16).padStart(16, "0");
}

// The trace tool's printed text for a run and the picture it draws (--png), decoded; the
// picture goes through a folder of its own, removed again.
export async function tracePicture(args) {
    const folder = await mkdtemp(join(tmpdir(), "keilfeld-trace-"));
    try {
        const png = join(folder, "scene.png");
        const text = await trace([...args, "--png", png]);
        return { text, picture: decodePng(await readFile(png)) };
    } finally {
        await rm(folder, { recursive: true, force: true });
    }
}

export function trace(args) {
    return new Promise((done, fail) => {
        execFile(TraceTool, args, { encoding: "buffer", maxBuffer: 1 << 28 }, (error, stdout) =>
            error ? fail(error) : done(stdout));
    });
}

export function differingPixels(a, b) {
    let count = 0;
    for (let i = 0; i < a.rgb.length; i += 3)
        if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2])
            ++count;
    return count;
}
