// The main window's six handlers over the core compiled to WebAssembly. The core does every
// calculation and writes every text; this script hands it the fields and options, writes back
// what it wrote, and shows its messages and focus moves one after the other.
"use strict";

const fieldIds = ["MotorIntro", "AreaIntro", "AreaAla", "EnvergaduraAla", "CuerdaAla", "AreaEst",
    "EnvergaduraEst", "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"];
const optionIds = ["OpcionMotor", "OpcionArea", "OpcionAcrobatico", "OpcionNormal",
    "OpcionVelero", "MomentoCorto", "MomentoNormal", "MomentoLargo"];

const element = (id) => document.getElementById(id);

// The separators the desktop takes for the browser's language (from the table scripts/web
// writes out of the desktop's locale data): the language with its script and territory, then
// with its territory, then alone; the browser's own locale data for a language not there.
function numberFormatOf(language, formats) {
    const parts = language.split("-");
    for (const key of [parts.join("_"), [parts[0], parts[parts.length - 1]].join("_"), parts[0]])
        if (Object.hasOwn(formats, key))
            return formats[key];
    return browserNumberFormat(language);
}

function browserNumberFormat(language) {
    let parts;
    try {
        parts = new Intl.NumberFormat(language, { useGrouping: true }).formatToParts(1234567.5);
    } catch (_) {
        parts = new Intl.NumberFormat("es").formatToParts(1234567.5);
    }
    const part = (type, fallback) => (parts.find((p) => p.type === type) || { value: fallback }).value;
    return { decimal: part("decimal", "."), group: part("group", "") };
}

let design = null;
const formats = fetch("number-formats.json").then((response) => response.json()).catch(() => ({}));
const ready = Promise.all([createTrenquil(), formats]).then(([module, known]) => {
    const format = numberFormatOf(navigator.language, known);
    design = new module.WebDesign(format.decimal, format.group);
    document.body.dataset.estado = "listo";
});

// One OK-only message at a time, modal; resolves when it has been closed.
function showMessage(text, title) {
    const dialog = element("Mensaje");
    element("MensajeTitulo").textContent = title;
    element("MensajeTexto").textContent = text;
    return new Promise((resolve) => {
        dialog.addEventListener("close", () => resolve(), { once: true });
        dialog.showModal();
        element("MensajeAceptar").focus();
    });
}

function moveFocus(id) {
    element(id).focus();
}

function setHint(fieldId, hint) {
    const field = element(fieldId);
    if (hint) {
        field.dataset.hint = hint;
        field.title = hint;
        field.setAttribute("aria-description", hint);
    } else if (field.dataset.hint) {
        delete field.dataset.hint;
        field.removeAttribute("title");
        field.removeAttribute("aria-description");
    }
}

function showFlight() {
    const list = element("VueloCifras");
    list.replaceChildren();
    for (const line of design.flight()) {
        const item = document.createElement("li");
        item.textContent = line;
        list.append(item);
    }
}

let calculating = false;

async function Command1_Click() {
    if (calculating)
        return;
    calculating = true;
    document.body.dataset.estado = "calculando";
    try {
        await ready;
        for (const id of fieldIds)
            design.setText(id, element(id).value);
        for (const id of optionIds)
            design.setSelected(id, element(id).checked);
        const result = design.calculate();
        for (const id of fieldIds) {
            const text = design.text(id);
            if (element(id).value !== text)
                element(id).value = text;
        }
        if (result.hint)
            setHint(result.hint.field, result.hint.text);
        showFlight();
        for (const event of result.events) {
            if (event.focus)
                moveFocus(event.focus);
            else
                await showMessage(event.text, event.title);
        }
        if (result.failure)
            await showMessage(result.failure, "Trenquil");
    } finally {
        calculating = false;
        document.body.dataset.estado = "listo";
    }
}

// The sketch window, as the desktop opens it: 464 × 404 pixels, white, with BORRAR, and the
// drawing in millimetres at the screen's 96 pixels an inch, clipped at its edge.
const svgNamespace = "http://www.w3.org/2000/svg";
const pixelsPerMillimetre = 96 / 25.4;

function svgOf(operations) {
    const svg = document.createElementNS(svgNamespace, "svg");
    svg.setAttribute("width", "464");
    svg.setAttribute("height", "404");
    svg.setAttribute("viewBox", `0 0 ${464 / pixelsPerMillimetre} ${404 / pixelsPerMillimetre}`);
    for (const operation of operations) {
        let shape;
        if (operation.kind === "line") {
            shape = document.createElementNS(svgNamespace, "line");
            shape.setAttribute("x1", operation.x1);
            shape.setAttribute("y1", operation.y1);
            shape.setAttribute("x2", operation.x2);
            shape.setAttribute("y2", operation.y2);
        } else if (operation.kind === "box") {
            shape = document.createElementNS(svgNamespace, "rect");
            shape.setAttribute("x", Math.min(operation.x1, operation.x2));
            shape.setAttribute("y", Math.min(operation.y1, operation.y2));
            shape.setAttribute("width", Math.abs(operation.x2 - operation.x1));
            shape.setAttribute("height", Math.abs(operation.y2 - operation.y1));
        } else {
            shape = document.createElementNS(svgNamespace, "circle");
            shape.setAttribute("cx", operation.x1);
            shape.setAttribute("cy", operation.y1);
            shape.setAttribute("r", operation.radius);
        }
        const [red, green, blue] = operation.colour;
        shape.setAttribute("stroke", `rgb(${red}, ${green}, ${blue})`);
        shape.setAttribute("stroke-width", "1");
        shape.setAttribute("vector-effect", "non-scaling-stroke");
        shape.setAttribute("fill", "none");
        svg.append(shape);
    }
    return svg;
}

async function Command2_Click() {
    await ready;
    element("Form2")?.remove();
    for (const id of fieldIds)
        design.setText(id, element(id).value);
    for (const id of optionIds)
        design.setSelected(id, element(id).checked);
    const drawn = design.drawing();
    const sketch = document.createElement("div");
    sketch.id = "Form2";
    sketch.className = "sketch";
    sketch.setAttribute("role", "region");
    sketch.setAttribute("aria-label", "Planta a 1:20");
    const erase = document.createElement("button");
    erase.type = "button";
    erase.className = "command-small";
    erase.dataset.control = "Command1";
    erase.textContent = "BORRAR";
    erase.addEventListener("click", () => sketch.remove());
    sketch.append(erase, svgOf(drawn.operations));
    element("Form2Sitio").append(sketch);
    sketch.scrollIntoView({ block: "nearest" });
    if (drawn.failure)
        await showMessage(drawn.failure, "Trenquil");
}

// The 1:20 plan on paper, in millimetres: a title, the sketch's recording at its own 1:20 (the
// same operations, colours and pen as the desktop's SVG draws, 0.25 mm with square ends) over
// the parts the core places on the planform, a 100 mm bar to check the printed scale against,
// and the results. The drawing stands where the page's own layout puts it; its lines are the
// desktop's.
const planMargin = 15;
const planTitleHeight = 20;

function planElement(name, attributes, text) {
    const shape = document.createElementNS(svgNamespace, name);
    for (const [key, value] of Object.entries(attributes))
        shape.setAttribute(key, value);
    if (text !== undefined)
        shape.textContent = text;
    return shape;
}

function hexColour([red, green, blue]) {
    return "#" + [red, green, blue].map((c) => c.toString(16).padStart(2, "0")).join("");
}

// Qt's dash patterns, in pen widths, for the kinds' line styles: solid, dash, dash-dot, dot.
const dashes = [null, [4, 2], [4, 2, 1, 2], [1, 2]];

// The parts on the planform, under the sketch's outlines as on the desktop's plan: the balance
// band's fill, each line in its kind's pen, the neutral point.
function partsGroup(parts, transform) {
    const group = planElement("g", { id: "Piezas", transform });
    for (const band of parts.bands)
        group.append(planElement("rect", { x: Math.min(band.x1, band.x2),
            y: Math.min(band.y1, band.y2), width: Math.abs(band.x2 - band.x1),
            height: Math.abs(band.y2 - band.y1), fill: hexColour(band.colour), stroke: "none" }));
    for (const line of parts.lines) {
        const points = [];
        for (let i = 0; i < line.points.length; i += 2)
            points.push(`${line.points[i]},${line.points[i + 1]}`);
        const attributes = { points: points.join(" "), fill: "none",
            stroke: hexColour(line.colour), "stroke-width": line.width,
            "stroke-linecap": line.square ? "square" : "butt", "stroke-linejoin": "bevel" };
        if (dashes[line.style])
            attributes["stroke-dasharray"] = dashes[line.style].map((d) => d * line.width).join(" ");
        group.append(planElement(line.closed ? "polygon" : "polyline", attributes));
    }
    for (const point of parts.points)
        group.append(planElement("circle", { cx: point.x, cy: point.y, r: 0.8,
            fill: hexColour(point.colour), stroke: "none" }));
    return group;
}

function planSvg(operations, results, parts) {
    let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    for (const operation of operations) {
        const r = operation.kind === "circle" ? operation.radius : 0;
        const xs = operation.kind === "circle" ? [operation.x1] : [operation.x1, operation.x2];
        const ys = operation.kind === "circle" ? [operation.y1] : [operation.y1, operation.y2];
        left = Math.min(left, ...xs.map((x) => x - r));
        right = Math.max(right, ...xs.map((x) => x + r));
        top = Math.min(top, ...ys.map((y) => y - r));
        bottom = Math.max(bottom, ...ys.map((y) => y + r));
    }
    if (!operations.length)
        left = top = right = bottom = 0;
    const barTop = planMargin + planTitleHeight + (bottom - top) + 8;
    const resultsTop = barTop + 20;
    const width = Math.ceil(Math.max(right - left, 120) + 2 * planMargin);
    const height = Math.ceil(resultsTop + 5 * (results.length + 1) + planMargin);
    const svg = planElement("svg", { xmlns: svgNamespace, width: `${width}mm`,
        height: `${height}mm`, viewBox: `0 0 ${width} ${height}` });
    svg.append(planElement("title", {}, "Trenquil — planta 1:20"));
    const write = (x, y, text, size = 3.2, bold = false) => svg.append(planElement("text",
        { x, y, "font-family": "Liberation Sans, Arial, sans-serif", "font-size": size,
            "font-weight": bold ? "bold" : "normal" }, text));
    write(planMargin, planMargin + 5, "Trenquil — Planta a escala 1:20", 4.2, true);
    write(planMargin, planMargin + 11, "El boceto con las piezas del ala y del estabilizador; " +
        "sin cotas", 2.8);
    const transform = `translate(${planMargin - left} ${planMargin + planTitleHeight - top})`;
    svg.append(partsGroup(parts, transform));
    const drawing = planElement("g", { id: "Dibujo", fill: "none", "stroke-width": "0.25",
        "stroke-linecap": "square", "stroke-linejoin": "miter", transform });
    for (const operation of operations) {
        const stroke = hexColour(operation.colour);
        if (operation.kind === "line")
            drawing.append(planElement("line", { x1: operation.x1, y1: operation.y1,
                x2: operation.x2, y2: operation.y2, stroke }));
        else if (operation.kind === "box")
            drawing.append(planElement("rect", { x: Math.min(operation.x1, operation.x2),
                y: Math.min(operation.y1, operation.y2), width: Math.abs(operation.x2 - operation.x1),
                height: Math.abs(operation.y2 - operation.y1), stroke }));
        else
            drawing.append(planElement("circle", { cx: operation.x1, cy: operation.y1,
                r: operation.radius, stroke }));
    }
    svg.append(drawing);
    write(planMargin, barTop + 5, "100 mm — compruebe la escala");
    const bar = planElement("g", { id: "Barra", stroke: "#000000", "stroke-width": "0.3",
        "stroke-linecap": "butt" });
    bar.append(planElement("line", { x1: planMargin, y1: barTop + 8, x2: planMargin + 100,
        y2: barTop + 8 }));
    for (let mm = 0; mm <= 100; mm += 10)
        bar.append(planElement("line", { x1: planMargin + mm, y1: barTop + 8,
            x2: planMargin + mm, y2: barTop + (mm % 50 ? 9.5 : 11) }));
    svg.append(bar);
    write(planMargin, barTop + 15, "Escala 1:20");
    write(planMargin, resultsTop + 5, "Resultados", 3.2, true);
    results.forEach((line, i) => {
        const y = resultsTop + 5 * (i + 2);
        write(planMargin, y, line.name);
        svg.append(planElement("text", { x: planMargin + 100, y, "text-anchor": "end",
            "font-family": "Liberation Sans, Arial, sans-serif", "font-size": 3.2 }, line.text));
        write(planMargin + 102, y, line.unit);
    });
    return svg;
}

// The plan of the fields as they stand and what it leaves out, or none where the sketch
// stopped: then the page says why, as DIBUJAR does.
async function currentPlan() {
    await ready;
    for (const id of fieldIds)
        design.setText(id, element(id).value);
    for (const id of optionIds)
        design.setSelected(id, element(id).checked);
    const drawn = design.drawing();
    if (drawn.failure) {
        await showMessage(drawn.failure, "Trenquil");
        return null;
    }
    const parts = design.planParts();
    return { svg: planSvg(drawn.operations, design.results(), parts), notice: parts.notice };
}

async function GuardarSvg() {
    const plan = await currentPlan();
    if (!plan)
        return;
    const text = '<?xml version="1.0" encoding="UTF-8"?>\n' +
        new XMLSerializer().serializeToString(plan.svg) + "\n";
    download(new Blob([text], { type: "image/svg+xml" }), "planta.svg");
    if (plan.notice)
        await showMessage(plan.notice, "Trenquil");
}

// "Guardar contornos DXF (1:1)": the desktop's DXF of the fields as they stand, with the
// aircraft type's rules, written by the same entities' writer; or the page says why not.
async function GuardarDxf() {
    await ready;
    for (const id of fieldIds)
        design.setText(id, element(id).value);
    for (const id of optionIds)
        design.setSelected(id, element(id).checked);
    const written = design.dxf();
    if (written.failure) {
        await showMessage(written.failure, "Trenquil");
        return;
    }
    // The view lies in the core's memory: copied before anything else runs there.
    download(new Blob([new Uint8Array(written.bytes)], { type: "image/vnd.dxf" }), "contornos.dxf");
    if (written.notice)
        await showMessage(written.notice, "Trenquil");
}

// The browser's print of the same plan, at its size in CSS millimetres: true scale on paper.
async function Imprimir() {
    const plan = await currentPlan();
    if (!plan)
        return;
    element("Impresion").replaceChildren(plan.svg);
    window.print();
}

function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// The design file, as the desktop writes it: every field's text as it stands, with the
// separators the page writes numbers with, the options and the aspect ratio; the rules,
// weight and paper that only the desktop chooses go unchosen.
function designFileText() {
    const format = design.numberFormat();
    const campos = {};
    for (const id of fieldIds)
        campos[id] = element(id).value;
    const opciones = {};
    for (const id of optionIds)
        opciones[id] = element(id).checked;
    const list = element("AlargamientoIntro");
    return JSON.stringify({
        formato: "Diseño de Trenquil", version: 2, programa: "Trenquil 1.0 (web)",
        numeros: { decimal: format.decimal, grupos: format.group },
        campos, opciones,
        alargamiento: list.selectedIndex >= 0 ? list.selectedIndex + 4 : null,
        papel: null, construccion: null, peso: null,
    }, null, 4) + "\n";
}

async function Guardar() {
    await ready;
    download(new Blob([designFileText()], { type: "application/x-trenquil" }), "diseño.trenquil");
}

// Why `read` is no design this page can open, in Spanish; empty when it is one.
function designProblem(read) {
    if (typeof read !== "object" || read === null || read.formato !== "Diseño de Trenquil")
        return "no es un diseño de Trenquil.";
    if (read.version !== 1 && read.version !== 2)
        return "es de una versión más nueva del formato.";
    if (typeof read.campos !== "object" || typeof read.opciones !== "object")
        return "le faltan los campos o las opciones.";
    for (const id of fieldIds)
        if (typeof read.campos[id] !== "string")
            return `le falta el campo ${id}.`;
    for (const id of optionIds)
        if (typeof read.opciones[id] !== "boolean")
            return `le falta la opción ${id}.`;
    const ratio = read.alargamiento;
    if (ratio !== null && !(Number.isInteger(ratio) && ratio >= 4 && ratio <= 16))
        return "su alargamiento no es uno de la lista (4 a 16).";
    return "";
}

async function Abrir(file) {
    await ready;
    let read = null;
    try {
        read = JSON.parse(await file.text());
    } catch (_) {
        read = null;
    }
    const problem = read === null ? "no es un diseño de Trenquil: su JSON no se puede leer."
                                  : designProblem(read);
    if (problem) {
        await showMessage(`No se ha podido abrir «${file.name}»: ${problem}`, "Trenquil");
        return;
    }
    // A version-1 file does not say its separators: the page's are taken.
    const format = design.numberFormat();
    const numbers = read.numeros || { decimal: format.decimal, grupos: format.group };
    for (const id of fieldIds) {
        element(id).value = design.textFromFile(read.campos[id], numbers.decimal, numbers.grupos);
        setHint(id, "");
    }
    for (const id of optionIds)
        element(id).checked = read.opciones[id];
    const list = element("AlargamientoIntro");
    list.selectedIndex = read.alargamiento === null ? -1 : read.alargamiento - 4;
    design.putValues(read.alargamiento === null ? 0 : read.alargamiento);
}

function connectHandlers() {
    element("OpcionMotor").addEventListener("change", () => moveFocus("MotorIntro"));
    element("OpcionArea").addEventListener("change", () => moveFocus("AreaIntro"));
    // The background: the window itself, the line that takes no clicks included.
    element("Form1").addEventListener("click", (event) => {
        if (event.target !== element("Form1"))
            return;
        const area = element("OpcionArea");
        if (!area.checked) {
            area.checked = true;
            area.dispatchEvent(new Event("change"));
        }
    });
    element("AlargamientoIntro").addEventListener("change", async () => {
        await ready;
        design.chooseAspectRatio(element("AlargamientoIntro").selectedIndex);
    });
    element("Command1").addEventListener("click", Command1_Click);
    element("Command2").addEventListener("click", Command2_Click);
    for (const id of fieldIds)
        element(id).addEventListener("input", () => setHint(id, ""));
    element("Guardar").addEventListener("click", Guardar);
    element("Abrir").addEventListener("click", () => element("AbrirFichero").click());
    element("GuardarSvg").addEventListener("click", GuardarSvg);
    element("Imprimir").addEventListener("click", Imprimir);
    element("GuardarDxf").addEventListener("click", GuardarDxf);
    element("AbrirFichero").addEventListener("change", () => {
        const file = element("AbrirFichero").files[0];
        element("AbrirFichero").value = "";
        if (file)
            Abrir(file);
    });
    document.addEventListener("keydown", (event) => {
        if (!event.ctrlKey || event.altKey || event.shiftKey || event.metaKey)
            return;
        if (event.key === "s" || event.key === "S") {
            event.preventDefault();
            Guardar();
        } else if (event.key === "o" || event.key === "O") {
            event.preventDefault();
            element("AbrirFichero").click();
        }
    });
}

// As the window starts: no item chosen, the focus in AreaIntro.
element("AlargamientoIntro").selectedIndex = -1;
connectHandlers();
element("AreaIntro").focus();

if ("serviceWorker" in navigator && location.protocol.startsWith("http"))
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
