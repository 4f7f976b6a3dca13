// The main window's six handlers over the core compiled to WebAssembly. The core does every
// calculation and writes every text; this script hands it the fields and options, writes back
// what it wrote, and shows its messages and focus moves one after the other.
"use strict";

const fieldIds = ["MotorIntro", "AreaIntro", "AreaAla", "EnvergaduraAla", "CuerdaAla", "AreaEst",
    "EnvergaduraEst", "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"];
const optionIds = ["OpcionMotor", "OpcionArea", "OpcionAcrobatico", "OpcionNormal",
    "OpcionVelero", "MomentoCorto", "MomentoNormal", "MomentoLargo"];

const element = (id) => document.getElementById(id);

// The separators the browser's language writes numbers with, as the desktop takes its
// locale's: the decimal mark and the digit-group separator of the same data.
function numberFormatOf(language) {
    let parts;
    try {
        parts = new Intl.NumberFormat(language, { useGrouping: true }).formatToParts(1234567.5);
    } catch (_) {
        parts = new Intl.NumberFormat("es").formatToParts(1234567.5);
    }
    const part = (type, fallback) => (parts.find((p) => p.type === type) || { value: fallback }).value;
    return { decimal: part("decimal", "."), group: part("group", "") };
}

const format = numberFormatOf(navigator.language);
let design = null;
const ready = createTrenquil().then((module) => {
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

async function Command2_Click() {
    await showMessage("El plano 1:20 aún no se dibuja en esta página: use el programa de escritorio.",
        "Trenquil");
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
}

// As the window starts: no item chosen, the focus in AreaIntro.
element("AlargamientoIntro").selectedIndex = -1;
connectHandlers();
element("AreaIntro").focus();

if ("serviceWorker" in navigator && location.protocol.startsWith("http"))
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
