// Checks the page in a real browser against the desktop program: Debian's chromium, headless,
// driven through its DevTools protocol, types designs into the page as a user does and
// compares what the page shows with what `trenquil --calcular --json` prints for the same
// design. The expectations come from the desktop's command line alone.
//
// node check_page.mjs SITE_FOLDER TRENQUIL_PROGRAM DESIGNS DESKTOP_DESIGN_PROGRAM
// (the last writes a design file with the desktop's writer: tests/web/desktop_design.cpp)

import { execFileSync, spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import puppeteer from "puppeteer-core";

const [site, trenquil, countText, desktopDesign] = process.argv.slice(2);
const designCount = Number(countText);
const work = mkdtempSync(join(tmpdir(), "trenquil-page-"));
const failures = [];
const fail = (what) => {
    failures.push(what);
    console.error("FALLO: " + what);
};

// The page's own files, from a server of this test's on loopback, with every request logged.
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
    ".wasm": "application/wasm", ".txt": "text/plain; charset=utf-8" };
const served = [];
const server = createServer((request, response) => {
    served.push(request.url);
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    const file = resolve(site, "." + (path.endsWith("/") ? path + "index.html" : path));
    try {
        const body = readFileSync(file);
        response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
        response.end(body);
    } catch (_) {
        response.writeHead(404);
        response.end();
    }
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const origin = `http://127.0.0.1:${server.address().port}`;

const chromium = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
function launch(language) {
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        `--user-data-dir=${mkdtempSync(join(work, "profile-"))}`, `--lang=${language}`,
        `--accept-lang=${language}`];
    if (process.getuid?.() === 0)
        args.push("--no-sandbox");
    return puppeteer.launch({ executablePath: chromium, args, headless: true });
}

// Every request the page makes, its service worker's included, must go to its own origin.
const requested = [];
function watch(page) {
    page.on("request", (request) => requested.push(request.url()));
}

// A design as the desktop's file keeps it, and what `trenquil --calcular --json` makes of it.
function desktopResult(design, mark) {
    const file = desktopFile(design, mark);
    const run = spawnSync(trenquil, ["--calcular", "--json", file],
        { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, encoding: "utf8" });
    if (run.status === 0)
        return { results: JSON.parse(run.stdout).resultados };
    return { status: run.status, message: run.stderr.trim() };
}

function desktopFile(design, mark) {
    const fields = {};
    for (const id of ["MotorIntro", "AreaIntro", "AreaAla", "EnvergaduraAla", "CuerdaAla", "AreaEst",
        "EnvergaduraEst", "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"])
        fields[id] = "";
    fields.MotorIntro = design.motor;
    fields.AreaIntro = design.area;
    const options = {};
    for (const id of ["OpcionMotor", "OpcionArea", "OpcionAcrobatico", "OpcionNormal", "OpcionVelero",
        "MomentoCorto", "MomentoNormal", "MomentoLargo"])
        options[id] = [design.mode, design.type, design.moment].includes(id);
    const file = join(work, "diseño.trenquil");
    writeFileSync(file, JSON.stringify({
        formato: "Diseño de Trenquil", version: 2, programa: "prueba de la página",
        numeros: mark === "," ? { decimal: ",", grupos: "." } : { decimal: ".", grupos: "," },
        campos: fields, opciones: options, alargamiento: design.ratio, papel: null,
    }));
    return file;
}

// Where the desktop puts the focus when it stops at each check.
const focusAfter = {
    "Seleccione Area o Motor": "OpcionArea", "Falta Area": "AreaIntro", "Falta Motor": "MotorIntro",
    "Falta Alargamiento": "AlargamientoIntro", "Seleccione Tipo de avion": "OpcionNormal",
    "Seleccione Momento": "MomentoNormal",
    "Alargamiento demasiado elevado para un Acrobatico": "AlargamientoIntro",
    "Alargamiento no adecuado para un Sport": "AlargamientoIntro",
    "Alargamiento demasiado corto para un Velero": "AlargamientoIntro",
};

async function openPage(browser) {
    const page = await browser.newPage();
    watch(page);
    await page.goto(origin + "/", { waitUntil: "load" });
    await page.waitForSelector("body[data-estado=listo]");
    return page;
}

async function typeInto(page, id, text) {
    await page.click("#" + id, { clickCount: 3 });
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyA");
    await page.keyboard.up("Control");
    await page.keyboard.press("Backspace");
    if (text)
        await page.keyboard.type(text);
}

// Types the design, presses CALCULAR and reads what the page shows: the ten results, or the
// message and where the focus went once it was closed.
async function calculateOnPage(page, design) {
    if (design.mode !== null)
        await page.click("#" + design.mode);
    await typeInto(page, "MotorIntro", design.motor);
    await typeInto(page, "AreaIntro", design.area);
    if (design.ratio !== null)
        await page.select("#AlargamientoIntro", String(design.ratio));
    if (design.type !== null)
        await page.click("#" + design.type);
    if (design.moment !== null)
        await page.click("#" + design.moment);
    await page.click("#Command1");
    await page.waitForFunction(() => document.querySelector("#Mensaje").open ||
        document.body.dataset.estado === "listo");
    const shown = await page.evaluate(() => {
        const dialog = document.querySelector("#Mensaje");
        const texts = {};
        for (const input of document.querySelectorAll("input[type=text]"))
            texts[input.id] = input.value;
        return { texts, message: dialog.open ? document.querySelector("#MensajeTexto").textContent : null,
            title: dialog.open ? document.querySelector("#MensajeTitulo").textContent : null };
    });
    if (shown.message !== null) {
        await page.click("#MensajeAceptar");
        await page.waitForFunction(() => document.body.dataset.estado === "listo");
        shown.focus = await page.evaluate(() => document.activeElement?.id ?? "");
    }
    return shown;
}

// Random designs of every mode, type, moment class and aspect ratio, and none of each, with
// texts of the kinds a user types: decimals in either mark, blanks, exponents, letters.
function randomDesigns(count, seed) {
    let state = seed;
    const random = () => {
        state = (state * 1103515245 + 12345) % 2147483648;
        return state / 2147483648;
    };
    const pick = (list) => list[Math.floor(random() * list.length)];
    const number = (mark) => {
        const kind = Math.floor(random() * 8);
        if (kind === 0)
            return pick(["", "abc", "12abc", "-3", "0", "5", "0,4", "0.4", "1e3", " 12 "]);
        if (kind === 1)
            return (random() * 1e4).toFixed(Math.floor(random() * 3)).replace(".", mark === "," ? "." : ",") ;
        if (kind === 2)
            return (random() * 9 + 1).toFixed(2).replace(".", mark) + "E" + Math.floor(random() * 9 - 4);
        return (random() * 120).toFixed(Math.floor(random() * 4)).replace(".", pick([mark, mark, "."]));
    };
    // Mostly designs that pass the checks, so that most reach the results; a ratio that suits
    // the type two times in three.
    const suits = { OpcionAcrobatico: [4, 5, 6], OpcionNormal: [4, 5, 6, 7, 8],
        OpcionVelero: [9, 10, 11, 12, 13, 14, 15, 16] };
    const all = [4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16];
    const designs = [];
    for (let i = 0; i < count; ++i) {
        const mark = i % 2 ? "," : ".";
        const type = random() < 0.05 ? null : pick(["OpcionAcrobatico", "OpcionNormal", "OpcionVelero"]);
        const ratio = random() < 0.05 ? null : pick(type && random() < 0.67 ? suits[type] : all);
        const plain = () => (random() * 60 + 0.5).toFixed(Math.floor(random() * 3)).replace(".", mark);
        designs.push({ mark, design: {
            mode: random() < 0.05 ? null : pick(["OpcionArea", "OpcionMotor"]),
            type, ratio,
            moment: random() < 0.05 ? null : pick(["MomentoCorto", "MomentoNormal", "MomentoLargo"]),
            motor: random() < 0.6 ? plain() : number(mark),
            area: random() < 0.6 ? plain() : number(mark) } });
    }
    return designs;
}

// DIBUJAR: the wing and the stabiliser as outlines at 1:20, a centimetre of the design half a
// millimetre on the screen (to the rounding to whole centimetres the sketch makes).
async function checkSketch(page, language, mark, design) {
    await page.click("#Command2");
    await page.waitForSelector("#Form2 svg");
    const boxes = await page.$$eval("#Form2 rect", (rects) =>
        rects.map((r) => [Number(r.getAttribute("width")), Number(r.getAttribute("height"))]));
    const results = Object.fromEntries(desktopResult(design, mark).results.map((r) => [r.campo, r.valor]));
    const expected = [[results.EnvergaduraAla, results.CuerdaAla],
        [results.EnvergaduraEst, results.CuerdaEst]];
    const near = (a, b) => Math.abs(a - b / 2) <= 1;
    if (boxes.length !== 2 || !expected.every(([span, chord], i) =>
        near(boxes[i][0], span) && near(boxes[i][1], chord)))
        fail(`${language}: el dibujo tiene los rectángulos ${JSON.stringify(boxes)} (mm), ` +
            `para ${JSON.stringify(expected)} (cm)`);
}

// What the page says after a download, closing its message; null where it says nothing.
async function noticeAfter(page) {
    const notice = await page.evaluate(() => document.querySelector("#Mensaje").open
        ? document.querySelector("#MensajeTexto").textContent : null);
    if (notice !== null)
        await page.click("#MensajeAceptar");
    return notice;
}

// The page tells what a file leaves out as the command line does (its first words: "Sin
// fuselaje:", "Sin piezas de construcción:"), and nothing where the desktop says nothing;
// `unsaid` is what the page's file has no room for anyway (the page's plan draws no fuselage).
function checkNotice(label, what, notice, desktopMessage, unsaid = null) {
    const said = (text) => {
        const words = (text || "").match(/^Sin [^:]*:/)?.[0] ?? null;
        return words === unsaid ? null : words;
    };
    if (said(notice) !== said(desktopMessage))
        fail(`${label}: con el ${what} la página dice «${notice}», el escritorio «${desktopMessage}»`);
}

// What the page downloads when `act` is done: the file's path, or null where none came.
async function downloadOf(page, act) {
    const folder = mkdtempSync(join(work, "descargas-"));
    const session = await page.createCDPSession();
    const done = new Promise((resolve) => session.on("Browser.downloadProgress", (event) => {
        if (event.state === "completed" || event.state === "canceled")
            resolve(event.state);
    }));
    await session.send("Browser.setDownloadBehavior",
        { behavior: "allowAndName", downloadPath: folder, eventsEnabled: true });
    let guid = null;
    session.on("Browser.downloadWillBegin", (event) => { guid = event.guid; });
    await act();
    const state = await done;
    await session.detach();
    return state === "completed" && guid !== null ? join(folder, guid) : null;
}

// The plan the page's SVG button writes draws the sketch's lines of `trenquil --calcular --svg`
// for the same design, read back by a reader of its own (same_plan_lines.py); Imprimir puts
// the same plan on paper at its size, its 100 mm bar 100 mm long in print.
// With `unlessTooLarge`, a design whose plan the desktop refuses for its paper is passed over;
// returns whether the plans were compared.
async function checkPlan(page, label, mark, design, unlessTooLarge = false) {
    const file = await downloadOf(page, () => page.click("#GuardarSvg"));
    if (file === null) {
        fail(`${label}: el botón SVG no ha escrito el fichero`);
        return false;
    }
    const notice = await noticeAfter(page);
    const desktopSvg = join(work, "escritorio.svg");
    rmSync(desktopSvg, { force: true });
    const desktop = spawnSync(trenquil, ["--calcular", "--svg", desktopSvg, desktopFile(design, mark)],
        { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, encoding: "utf8" });
    // A plan written with a warning (a fuselage the engine does not fit in) is still the plan.
    if (!existsSync(desktopSvg)) {
        if (!(unlessTooLarge && /no cabe/.test(desktop.stderr)))
            fail(`${label}: el escritorio no escribe el SVG: ${desktop.stderr}`);
        return false;
    }
    checkNotice(label, "SVG", notice, desktop.stderr.trim(), "Sin fuselaje:");
    const compared = spawnSync("/usr/bin/python3",
        [new URL("same_plan_lines.py", import.meta.url).pathname, desktopSvg, file], { encoding: "utf8" });
    if (compared.status !== 0)
        fail(`${label}: el SVG de la página no dibuja lo del escritorio: ${compared.stdout}${compared.stderr}`);
    else
        console.log(`${label}: SVG: ${compared.stdout.trim()}`);
    await page.evaluate(() => {
        window.print = () => { document.body.dataset.impreso = "si"; };
    });
    await page.click("#Imprimir");
    await page.waitForSelector("body[data-impreso=si]");
    await page.emulateMediaType("print");
    const bar = await page.evaluate(() => {
        const line = document.querySelector("#Impresion #Barra line");
        return line ? line.getBoundingClientRect().width : null;
    });
    await page.emulateMediaType(null);
    const expected = 100 * 96 / 25.4;
    if (bar === null || Math.abs(bar - expected) > 0.5)
        fail(`${label}: impresa, la barra de 100 mm mide ${bar} px (${expected.toFixed(2)} px)`);
    return true;
}

// The page's DXF button writes the drawing of `trenquil --calcular --dxf` for the same design:
// ezdxf reads the same from both (same_dxf.py).
async function checkDxf(page, label, mark, design) {
    const file = await downloadOf(page, () => page.click("#GuardarDxf"));
    if (file === null) {
        fail(`${label}: el botón DXF no ha escrito el fichero`);
        return;
    }
    const notice = await noticeAfter(page);
    const desktopDxf = join(work, "escritorio.dxf");
    rmSync(desktopDxf, { force: true });
    // The airfoil's points come from cos and pow: glibc's plain versions, as the web's C
    // library has them, not the ones it takes on a processor with FMA, whose last bit differs
    // now and then (as for same_results in scripts/test).
    const desktop = spawnSync(trenquil, ["--calcular", "--dxf", desktopDxf, desktopFile(design, mark)],
        { env: { ...process.env, QT_QPA_PLATFORM: "offscreen",
            GLIBC_TUNABLES: "glibc.cpu.hwcaps=-AVX2,-FMA" }, encoding: "utf8" });
    if (!existsSync(desktopDxf)) {
        fail(`${label}: el escritorio no escribe el DXF: ${desktop.stderr}`);
        return;
    }
    checkNotice(label, "DXF", notice, desktop.stderr.trim());
    const compared = spawnSync("/usr/bin/python3",
        [new URL("same_dxf.py", import.meta.url).pathname, desktopDxf, file], { encoding: "utf8" });
    if (compared.status !== 0)
        fail(`${label}: ezdxf no lee en el DXF de la página lo del escritorio: ${compared.stdout}${compared.stderr}`);
    else
        console.log(`${label}: DXF: ${compared.stdout.trim()}`);
}

// Guardar writes a design that the desktop calculates to the texts the page shows; Abrir in a
// fresh page brings its fields back.
async function checkSaved(browser, page, language, mark, shown) {
    const file = await downloadOf(page, async () => {
        await page.keyboard.down("Control");
        await page.keyboard.press("KeyS");
        await page.keyboard.up("Control");
    });
    if (file === null) {
        fail(`${language}: Guardar no ha escrito el fichero`);
        return;
    }
    const run = spawnSync(trenquil, ["--calcular", "--json", file],
        { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, encoding: "utf8" });
    if (run.status !== 0) {
        fail(`${language}: el escritorio no calcula el diseño guardado: ${run.stderr}`);
        return;
    }
    for (const result of JSON.parse(run.stdout).resultados)
        if (shown.texts[result.campo] !== result.texto)
            fail(`${language}: guardado, ${result.campo} «${result.texto}» en el escritorio, ` +
                `«${shown.texts[result.campo]}» en la página`);
    const fresh = await openPage(browser);
    const input = await fresh.$("#AbrirFichero");
    await input.uploadFile(file);
    await fresh.waitForFunction((area) => document.querySelector("#AreaIntro").value === area,
        {}, shown.texts.AreaIntro);
    const opened = await fresh.evaluate(() => Object.fromEntries(
        [...document.querySelectorAll("input[type=text]")].map((i) => [i.id, i.value])));
    if (JSON.stringify(opened) !== JSON.stringify(shown.texts))
        fail(`${language}: Abrir da ${JSON.stringify(opened)}, guardado ${JSON.stringify(shown.texts)}`);
    await fresh.close();
}

// The worked example in a browser of `language` writes its results as the desktop does with
// its locale set to it: the desktop reads a version-1 design whose texts show no separator
// with the locale's, and writes its results with the locale's decimal mark.
async function checkLanguage(language) {
    const example = { mode: "OpcionArea", motor: "0", area: "30", ratio: 8,
        type: "OpcionNormal", moment: "MomentoNormal" };
    const file = join(work, "versión-1.trenquil");
    const fields = Object.fromEntries(["MotorIntro", "AreaIntro", "AreaAla", "EnvergaduraAla",
        "CuerdaAla", "AreaEst", "EnvergaduraEst", "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon",
        "Cola", "Morro"].map((id) => [id, ""]));
    fields.MotorIntro = "0";
    fields.AreaIntro = "30";
    writeFileSync(file, JSON.stringify({ formato: "Diseño de Trenquil", version: 1,
        programa: "prueba de la página", campos: fields,
        opciones: { OpcionMotor: false, OpcionArea: true, OpcionAcrobatico: false,
            OpcionNormal: true, OpcionVelero: false, MomentoCorto: false, MomentoNormal: true,
            MomentoLargo: false },
        alargamiento: 8, papel: null }));
    const locale = language.replace("-", "_") + ".UTF-8";
    const run = spawnSync(trenquil, ["--calcular", "--json", file], { encoding: "utf8",
        env: { ...process.env, QT_QPA_PLATFORM: "offscreen", LC_ALL: locale, LANG: locale } });
    if (run.status !== 0) {
        fail(`${language}: el escritorio no calcula el ejemplo: ${run.stderr}`);
        return;
    }
    const browser = await launch(language);
    try {
        const page = await openPage(browser);
        const shown = await calculateOnPage(page, example);
        for (const result of JSON.parse(run.stdout).resultados)
            if (shown.texts[result.campo] !== result.texto)
                fail(`${language}: ${result.campo} «${shown.texts[result.campo]}», el escritorio ` +
                    `con ${locale} «${result.texto}»`);
    } finally {
        await browser.close();
    }
}

// A design the desktop wrote with a decimal comma opens in a Spanish page as it is and
// calculates to the desktop's texts; in an English page its numbers take the page's separators
// ("30,5" is seen "30.5"), as in the desktop's window.
async function checkDesktopFile() {
    const file = join(work, "escritorio.trenquil");
    execFileSync(desktopDesign, [file, "30,5", "0", "8"],
        { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, stdio: "pipe" });
    const run = spawnSync(trenquil, ["--calcular", "--json", file],
        { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, encoding: "utf8" });
    for (const [language, expected] of [["es-ES", "30,5"], ["en-US", "30.5"]]) {
        const browser = await launch(language);
        try {
            const page = await openPage(browser);
            await (await page.$("#AbrirFichero")).uploadFile(file);
            await page.waitForFunction(() => document.querySelector("#AreaIntro").value !== "0");
            const area = await page.$eval("#AreaIntro", (input) => input.value);
            if (area !== expected)
                fail(`${language}: el diseño del escritorio («30,5») se abre con AreaIntro «${area}»`);
            if (language !== "es-ES")
                continue;
            await page.click("#Command1");
            await page.waitForFunction(() => document.body.dataset.estado === "listo");
            const texts = await page.evaluate(() => Object.fromEntries(
                [...document.querySelectorAll("input[type=text]")].map((i) => [i.id, i.value])));
            for (const result of JSON.parse(run.stdout).resultados)
                if (texts[result.campo] !== result.texto)
                    fail(`${language}: el diseño del escritorio da ${result.campo} ` +
                        `«${texts[result.campo]}» en la página, «${result.texto}» en el escritorio`);
        } finally {
            await browser.close();
        }
    }
}

// After a first visit the page opens and calculates with its server gone.
async function checkOffline() {
    const browser = await launch("es-ES");
    try {
        const page = await openPage(browser);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller)
                await new Promise((resolve) => navigator.serviceWorker.addEventListener(
                    "controllerchange", resolve, { once: true }));
        });
        server.close();
        server.closeAllConnections();
        await page.reload({ waitUntil: "load" });
        try {
            await page.waitForSelector("body[data-estado=listo]");
        } catch (error) {
            fail(`sin conexión la página no arranca: ${error.message}`);
            return;
        }
        const example = { mode: "OpcionArea", motor: "0", area: "30", ratio: 8,
            type: "OpcionNormal", moment: "MomentoNormal" };
        const shown = await calculateOnPage(page, example);
        if (shown.texts.EnvergaduraAla !== "154")
            fail(`sin conexión la página da envergadura «${shown.texts.EnvergaduraAla}»`);
    } finally {
        await browser.close();
    }
}

function compare(label, design, mark, shown) {
    const desktop = desktopResult(design, mark);
    if (desktop.results) {
        if (shown.message !== null)
            fail(`${label}: la página dice «${shown.message}», el escritorio calcula`);
        for (const result of desktop.results)
            if (shown.texts[result.campo] !== result.texto)
                fail(`${label}: ${result.campo} «${shown.texts[result.campo]}», el escritorio «${result.texto}»`);
        return "calculado";
    }
    if (shown.message === null) {
        fail(`${label}: la página no dice nada, el escritorio «${desktop.message}»`);
        return "parado";
    }
    if (shown.message.trim() !== desktop.message)
        fail(`${label}: la página dice «${shown.message}», el escritorio «${desktop.message}»`);
    const focus = focusAfter[shown.message];
    if (focus && shown.focus !== focus)
        fail(`${label}: el foco va a ${shown.focus}, en el escritorio a ${focus}`);
    return focus ? "mensaje" : "fallo";
}

const tally = {};
try {
    for (const [language, mark] of [["en-US", "."], ["es-ES", ","]]) {
        const browser = await launch(language);
        try {
            // As the window starts.
            const page = await openPage(browser);
            const start = await page.evaluate(() => ({
                language: navigator.language,
                focus: document.activeElement?.id,
                texts: [...document.querySelectorAll("input[type=text]")].map((i) => [i.id, i.value]),
                checked: [...document.querySelectorAll("input[type=radio]")].filter((i) => i.checked).length,
                list: document.querySelector("#AlargamientoIntro").selectedIndex,
                items: [...document.querySelector("#AlargamientoIntro").options].map((o) => o.text),
            }));
            if (start.language !== language)
                fail(`${language}: el navegador dice su idioma «${start.language}»`);
            if (start.focus !== "AreaIntro")
                fail(`${language}: al empezar el foco está en ${start.focus}`);
            for (const [id, value] of start.texts)
                if (value !== (id === "MotorIntro" || id === "AreaIntro" ? "0" : ""))
                    fail(`${language}: al empezar ${id} tiene «${value}»`);
            if (start.checked !== 0 || start.list !== -1)
                fail(`${language}: al empezar hay opciones o alargamiento elegidos`);
            const kinds = ["FunFly", "Acrobático", "Acrobático", "Sport", "Entrenador", "Entrenador",
                "MotoVelero", "MotoVelero", "Velero", "Velero", "Velero", "Velero", "Velero"];
            const items = kinds.map((kind, i) => `${i + 4}${i + 4 < 10 ? "\u00a0\u00a0\u00a0" : " "}${kind}`);
            if (JSON.stringify(start.items) !== JSON.stringify(items))
                fail(`${language}: la lista de alargamientos es ${JSON.stringify(start.items)}`);

            // The worked example: 30 dm², aspect ratio 8, a normal model with normal moments.
            const example = { mode: "OpcionArea", motor: "0", area: "30", ratio: 8,
                type: "OpcionNormal", moment: "MomentoNormal" };
            const shown = await calculateOnPage(page, example);
            if (shown.texts.EnvergaduraAla !== "154" || shown.texts.CuerdaAla !== "19")
                fail(`${language}: el ejemplo da envergadura «${shown.texts.EnvergaduraAla}» y cuerda «${shown.texts.CuerdaAla}»`);
            compare(`${language} ejemplo`, example, mark, shown);
            const figures = await page.$$eval("#VueloCifras li", (items) => items.length);
            if (figures === 0)
                fail(`${language}: sin cifras de vuelo bajo los resultados`);
            await checkSketch(page, language, mark, example);
            await checkPlan(page, `${language} ejemplo`, mark, example);
            await checkDxf(page, `${language} ejemplo`, mark, example);
            await checkSaved(browser, page, language, mark, shown);
            await page.close();

            // Random designs, each on a fresh page.
            let plans = 0;
            for (const { design } of randomDesigns(designCount / 2, mark === "," ? 7 : 3)) {
                const fresh = await openPage(browser);
                const label = `${language} ${JSON.stringify(design)}`;
                const kind = compare(label, design, mark, await calculateOnPage(fresh, design));
                tally[kind] = (tally[kind] || 0) + 1;
                // The first few that calculate, also as plans and outlines, where the
                // desktop's paper holds them at 1:20.
                if (kind === "calculado" && plans < 3 &&
                    await checkPlan(fresh, label, mark, design, true)) {
                    ++plans;
                    tally.planos = (tally.planos || 0) + 1;
                    await checkDxf(fresh, label, mark, design);
                }
                await fresh.close();
            }
        } finally {
            await browser.close();
        }
    }
    for (const url of requested)
        if (!url.startsWith(origin + "/") && !url.startsWith("data:"))
            fail(`petición fuera de la página: ${url}`);
    for (const language of ["de-CH", "fr-FR", "pt-BR", "eu-ES", "gl-ES", "ar-EG", "hi-IN"])
        await checkLanguage(language);
    await checkDesktopFile();
    await checkOffline();
} finally {
    server.close();
    server.closeAllConnections();
    rmSync(work, { recursive: true, force: true });
}

console.log(`página: ${designCount} diseños al azar (${JSON.stringify(tally)}), ` +
    `${requested.length} peticiones, ${failures.length} fallos`);
process.exit(failures.length ? 1 : 0);
