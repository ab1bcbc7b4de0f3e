// Debian's Firefox through WebDriver BiDi, the browsers' standard remote protocol: Playwright
// drives only a Firefox of its own build, Debian's answers this protocol. Just what the tests
// need: open a page, evaluate in it, take its picture.

import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TDrivenBrowser } from "./driven_browser.mjs";

export const Firefox = process.env.KEILFELD_FIREFOX ?? "/usr/bin/firefox-esr";

export class TBidiFirefox extends TDrivenBrowser {
    static async launch() {
        const profile = await mkdtemp(join(tmpdir(), "keilfeld-firefox-"));
        const child = spawn(Firefox, ["--headless", "--no-remote", "--profile", profile, "--remote-debugging-port", "0"],
                            { stdio: ["ignore", "ignore", "pipe"] });
        // Firefox says on its error output where it listens.
        const address = await new Promise((resolve, reject) => {
            let text = "";
            const timer = setTimeout(() => reject(new Error(`Firefox did not start: ${text}`)), 60_000);
            child.stderr.on("data", (chunk) => {
                text += chunk;
                const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(text);
                if (found) {
                    clearTimeout(timer);
                    resolve(found[1]);
                }
            });
            child.on("exit", (code) => reject(new Error(`Firefox ended (${code}): ${text}`)));
        });
        const socket = new WebSocket(`${address}/session`);
        await new Promise((resolve, reject) => {
            socket.onopen = resolve;
            socket.onerror = () => reject(new Error(`no connection to ${address}`));
        });
        const browser = new TBidiFirefox(child, socket, profile);
        await browser.send("session.new", { capabilities: {} });
        browser.context = (await browser.send("browsingContext.getTree", {})).contexts[0].context;
        return browser;
    }

    constructor(child, socket, profile) {
        super();
        this.child = child;
        this.socket = socket;
        this.profile = profile;
        this.next = 1;
        this.waiting = new Map();
        this.errors = [];
        socket.onmessage = (event) => {
            const message = JSON.parse(event.data);
            if (message.type === "event") {
                if (message.method === "log.entryAdded" && message.params.level === "error")
                    this.errors.push(message.params.text);
                return;
            }
            const pending = this.waiting.get(message.id);
            this.waiting.delete(message.id);
            if (message.type === "error")
                pending?.reject(new Error(`${message.error}: ${message.message}`));
            else
                pending?.resolve(message.result);
        };
    }

    send(method, params) {
        const id = this.next++;
        this.socket.send(JSON.stringify({ id, method, params }));
        return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
    }

    async open(url, width, height) {
        await this.send("session.subscribe", { events: ["log.entryAdded"] });
        await this.send("browsingContext.setViewport", { context: this.context, viewport: { width, height } });
        await this.send("browsingContext.navigate", { context: this.context, url, wait: "complete" });
    }

    // The value of a JavaScript expression in the page (JSON-serialisable values only).
    async evaluate(expression) {
        const result = await this.send("script.evaluate", {
            expression: `JSON.stringify(${expression})`, target: { context: this.context }, awaitPromise: true,
        });
        if (result.type === "exception")
            throw new Error(`${expression}: ${result.exceptionDetails.text}`);
        return result.result.value === undefined ? undefined : JSON.parse(result.result.value);
    }

    async screenshot() {
        const { data } = await this.send("browsingContext.captureScreenshot", { context: this.context });
        return Buffer.from(data, "base64");
    }

    async close() {
        try {
            await Promise.race([this.send("browser.close", {}), new Promise((resolve) => setTimeout(resolve, 5000))]);
        } catch {
            // Firefox may end before it answers.
        }
        this.socket.close();
        if (this.child.exitCode === null)
            this.child.kill();
        await new Promise((resolve) => (this.child.exitCode === null ? this.child.on("exit", resolve) : resolve()));
        await rm(this.profile, { recursive: true, force: true });
    }
}
