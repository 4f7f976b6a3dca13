// Measures the page against the desktop in one run: its compressed transfer size (gzip and
// Brotli at their highest levels, as a server would send it), the time from the start of the
// load to the end of the first CALCULAR of the worked example, and the time of one CALCULAR in
// the page, beside `trenquil --calcular` of the same design. Medians of RUNS, with min-max.
//
// node bench/web.mjs SITE_FOLDER TRENQUIL_PROGRAM [RUNS]   (bench/web.sh runs it)

import { execFileSync, spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const require = createRequire(join(process.cwd(), "tests/web/browser/package.json"));
const puppeteer = require("puppeteer-core");
const [site, trenquil, runsText = "10"] = process.argv.slice(2);
const runs = Number(runsText);
const work = mkdtempSync(join(tmpdir(), "trenquil-bench-"));

const stats = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const median = sorted[Math.floor(sorted.length / 2)];
    return `${median.toFixed(2)} (${sorted[0].toFixed(2)}-${sorted[sorted.length - 1].toFixed(2)})`;
};

// What a first visit fetches: the page's files but the licence text, which only a link opens.
let raw = 0;
let gzip = 0;
let brotli = 0;
for (const name of readdirSync(site).filter((n) => !n.endsWith(".txt"))) {
    const bytes = readFileSync(join(site, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
    brotli += brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
console.log(`web: transfer ${(raw / 1024).toFixed(1)} KiB, gzip ${(gzip / 1024).toFixed(1)} KiB, ` +
    `brotli ${(brotli / 1024).toFixed(1)} KiB`);

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
    ".wasm": "application/wasm" };
const server = createServer((request, response) => {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    const file = resolve(site, "." + (path.endsWith("/") ? path + "index.html" : path));
    try {
        const body = readFileSync(file);
        response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
            "Cache-Control": "no-store" });
        response.end(body);
    } catch (_) {
        response.writeHead(404);
        response.end();
    }
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const origin = `http://127.0.0.1:${server.address().port}`;

const chromium = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${mkdtempSync(join(work, "profile-"))}`];
if (process.getuid?.() === 0)
    args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, args, headless: true });

// The worked example set up in the page's controls, CALCULAR pressed: milliseconds from the
// navigation's start to the results written, then the time of a CALCULAR alone, in the page.
async function pageRun() {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(origin + "/", { waitUntil: "domcontentloaded" });
    const times = await page.evaluate(async () => {
        const element = (id) => document.getElementById(id);
        // The first press waits for the core to load, a task at a time; later ones run to
        // their end in microtasks, so that no timer's clamp is counted.
        const press = async (wait) => {
            element("Command1").click();
            while (document.body.dataset.estado !== "listo" || element("EnvergaduraAla").value === "")
                await new Promise((resolve) => wait(resolve));
        };
        element("OpcionArea").checked = true;
        element("AreaIntro").value = "30";
        element("OpcionNormal").checked = true;
        element("MomentoNormal").checked = true;
        const list = element("AlargamientoIntro");
        list.value = "8";
        list.dispatchEvent(new Event("change"));
        await press((resolve) => setTimeout(resolve, 0));
        const first = performance.now();
        const started = performance.now();
        const count = 200;
        for (let i = 0; i < count; ++i)
            await press(queueMicrotask);
        return { first, one: (performance.now() - started) / count };
    });
    await context.close();
    return times;
}

const design = join(work, "diseño.trenquil");
writeFileSync(design, JSON.stringify({ formato: "Diseño de Trenquil", version: 2, programa: "banco",
    numeros: { decimal: ".", grupos: "," },
    campos: { MotorIntro: "0", AreaIntro: "30", AreaAla: "", EnvergaduraAla: "", CuerdaAla: "",
        AreaEst: "", EnvergaduraEst: "", CuerdaEst: "", ProfundidadEst: "", AreaDer: "", Timon: "",
        Cola: "", Morro: "" },
    opciones: { OpcionMotor: false, OpcionArea: true, OpcionAcrobatico: false, OpcionNormal: true,
        OpcionVelero: false, MomentoCorto: false, MomentoNormal: true, MomentoLargo: false },
    alargamiento: 8, papel: null }));
function desktopRun() {
    const started = process.hrtime.bigint();
    const run = spawnSync(trenquil, ["--calcular", design],
        { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
    if (run.status !== 0)
        throw new Error("trenquil --calcular failed");
    return Number(process.hrtime.bigint() - started) / 1e6;
}

try {
    await pageRun();
    desktopRun();
    const first = [];
    const one = [];
    const desktop = [];
    for (let i = 0; i < runs; ++i) {
        const times = await pageRun();
        first.push(times.first);
        one.push(times.one);
        desktop.push(desktopRun());
    }
    console.log(`web: load to first CALCULAR ${stats(first)} ms`);
    console.log(`web: one CALCULAR in the page ${stats(one.map((t) => t * 1000))} µs`);
    console.log(`desktop: trenquil --calcular, start to exit ${stats(desktop)} ms`);
} finally {
    await browser.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
}
