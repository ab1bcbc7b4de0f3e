// Debian's WebKitGTK (the engine of Safari, in its own browser for the GTK desktop) through
// WebKitWebDriver, the W3C WebDriver protocol over HTTP: Playwright drives only a WebKit of its
// own build. WebKitGTK has no headless mode, so it gets an X server of its own. Just what the
// tests need: open a page in a window of a size, evaluate in it.

import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { TDrivenBrowser } from "./driven_browser.mjs";

export const WebKitWebDriver = process.env.KEILFELD_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver";
export const MiniBrowser = process.env.KEILFELD_WEBKIT_BROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// A TCP port no one listens on now.
function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.on("error", reject);
        server.listen(0, "127.0.0.1", () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// Xvfb on the first free display, which it names on the descriptor it is given.
async function startXvfb() {
    const child = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                        { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    const display = await new Promise((resolve, reject) => {
        let text = "";
        const timer = setTimeout(() => reject(new Error("Xvfb did not start")), 30_000);
        child.stdio[3].on("data", (chunk) => {
            text += chunk;
            if (text.includes("\n")) {
                clearTimeout(timer);
                resolve(`:${text.trim()}`);
            }
        });
        child.on("exit", (code) => reject(new Error(`Xvfb ended (${code})`)));
    });
    return { child, display };
}

async function stop(child) {
    if (child.exitCode === null && child.signalCode === null) {
        const ended = new Promise((resolve) => child.on("exit", resolve));
        child.kill();
        await ended;
    }
}

export class TWebKit extends TDrivenBrowser {
    static async launch() {
        const xvfb = await startXvfb();
        const port = await freePort();
        // Started with no locale, as a desktop session may start it: the page must cope.
        const env = { ...process.env, DISPLAY: xvfb.display };
        delete env.LANG;
        delete env.LC_ALL;
        const driver = spawn(WebKitWebDriver, [`--port=${port}`], { env, stdio: ["ignore", "ignore", "ignore"] });
        const browser = new TWebKit(xvfb.child, driver, `http://127.0.0.1:${port}`);
        const end = Date.now() + 30_000;
        for (;;) {
            try {
                await browser.call("GET", "/status");
                break;
            } catch (error) {
                if (Date.now() > end)
                    throw new Error(`WebKitWebDriver did not answer: ${error.message}`);
                await new Promise((resolve) => setTimeout(resolve, 200));
            }
        }
        const session = await browser.call("POST", "/session", { capabilities: { alwaysMatch: {
            "webkitgtk:browserOptions": { binary: MiniBrowser, args: ["--automation"] } } } });
        browser.session = `/session/${session.sessionId}`;
        browser.version = session.capabilities.browserVersion;
        return browser;
    }

    constructor(xvfb, driver, address) {
        super();
        this.xvfb = xvfb;
        this.driver = driver;
        this.address = address;
        this.session = null;
    }

    async call(method, path, body) {
        const response = await fetch(this.address + path, {
            method, headers: { "content-type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body),
        });
        const { value } = await response.json();
        if (value && value.error)
            throw new Error(`${method} ${path}: ${value.error}: ${value.message}`);
        return value;
    }

    // Opens url in a window whose page is width x height CSS pixels.
    async open(url, width, height) {
        // The window's bar takes its part of the window: the window is made larger by it. A
        // new size reaches the page a moment later.
        const [innerWidth, innerHeight, outerWidth, outerHeight] =
            await this.evaluate("[innerWidth, innerHeight, outerWidth, outerHeight]");
        await this.call("POST", `${this.session}/window/rect`,
                        { width: width + outerWidth - innerWidth, height: height + outerHeight - innerHeight });
        await this.waitFor(`innerWidth === ${width} && innerHeight === ${height}`, 10_000);
        await this.call("POST", `${this.session}/url`, { url });
    }

    // The value of a JavaScript expression in the page (JSON-serialisable values only).
    evaluate(expression) {
        return this.call("POST", `${this.session}/execute/sync`, { script: `return ${expression};`, args: [] });
    }

    async close() {
        try {
            if (this.session)
                await this.call("DELETE", this.session);
        } finally {
            await stop(this.driver);
            await stop(this.xvfb);
        }
    }
}
