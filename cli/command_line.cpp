#include "cli/command_line.h"

#include "calc/calculate.h"
#include "calc/conversion_failure.h"
#include "calc/failure_report.h"
#include "calc/memory_sheet.h"
#include "calc/number_conventions.h"
#include "document/design_file.h"
#include "document/section_file.h"
#include "output/outputs.h"
#include "output/scale_plan/scale_plan.h"
#include "plan/construction_rules.h"
#include "plan/design_model.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <vector>

namespace trenquil {
namespace {

constexpr int failed = 2;

// The usage, its outputs from the table of outputs.
QString helpText()
{
    QString usage =
        "     trenquil [--calcular] [--peso GRAMOS] [--papel A4|Carta|A3] [--perfil FICHERO]";
    QString options;
    int column = int(usage.size());
    for (const OutputFormat& output : outputFormats()) {
        if (!output.option)
            continue;
        const QString value = output.folder ? "CARPETA" : "SALIDA";
        const QString item = QString(" [%1 %2]").arg(output.option, value);
        if (column + item.size() > 86) {
            usage += "\n             ";
            column = 13;
        }
        usage += item;
        column += int(item.size());
        options += QString("  %1 %2").arg(output.option, value).leftJustified(18) +
                   fromUtf8(output.help) + "\n";
    }
    return "Uso: trenquil [DISEÑO.trenquil]\n"
           "     trenquil --calcular [--json] DISEÑO.trenquil\n" +
           usage +
           " DISEÑO.trenquil\n"
           "\n"
           "Sin opciones abre la ventana, con el diseño si se nombra uno.\n"
           "\n"
           "  --calcular      pulsa CALCULAR sobre los datos del diseño y escribe los diez\n"
           "                  resultados y las cifras de vuelo; con otras salidas, las hace con\n"
           "                  ellos\n"
           "  --json          los resultados y las cifras de vuelo en JSON\n"
           "  --peso GRAMOS   el peso en vuelo, en gramos con punto decimal, en lugar del del\n"
           "                  diseño (o de la estimación por el tipo de avión)\n" +
           options +
           "  --papel PAPEL   A4, Carta o A3 (por omisión, el del diseño, o el del idioma\n"
           "                  si el diseño no lo dice)\n"
           "  --perfil FICHERO  el perfil de las costillas de un fichero de coordenadas .dat\n"
           "                  (de borde de salida a borde de salida, o extradós e intradós con\n"
           "                  sus cuentas), en lugar del NACA del diseño\n"
           "  --help          esta ayuda\n"
           "  --version       la versión\n"
           "  --              lo que sigue es el diseño, aunque empiece por -\n"
           "\n"
           "Estas órdenes no necesitan pantalla. Estado de salida: 0 si todo se ha hecho; 2 si el\n"
           "diseño no se puede leer, una comprobación detiene el cálculo, el dibujo no se "
           "completa\n"
           "(un diseño sin calcular: añada --calcular) o una salida no se escribe.\n";
}

void say(FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toUtf8().constData());
}

MemorySheet sheetOf(const Design& design, const NumberFormat& format)
{
    MemorySheet sheet(format);
    putDesign(
        design, [&](Field field, const QString& text) { sheet.setText(field, text.toStdString()); },
        [&](Option option, bool selected) { sheet.setState(option, selected); }, sheet.values());
    return sheet;
}

// CALCULAR on the sheet: false, with the window's message, where a check or a failure stops it.
bool calculate(MemorySheet& sheet)
{
    try {
        Calculate(sheet);
    } catch (const ConversionFailure& failure) {
        say(stderr, fromUtf8(failureReport(failure, FailedAction::Calculation, sheet)));
        return false;
    }
    for (const MemorySheet::Event& event : sheet.events())
        if (const auto* message = std::get_if<MemorySheet::Message>(&event)) {
            say(stderr, fromUtf8(message->text));
            return false;
        }
    return true;
}

// The results and the flight figures of the design's model.
void printResults(const MemorySheet& sheet, const DesignModel& model, bool json)
{
    const DesignFlight& design = model.designFlight();
    const FlightRead& flight = design.flight;
    if (!json) {
        for (const Field field : resultFields)
            say(stdout, QString("%1: %2 %3")
                            .arg(fromUtf8(facts(field).paperName), fromUtf8(sheet.text(field)),
                                 fromUtf8(facts(field).paperUnit)));
        say(stdout, "Vuelo:");
        for (const std::string& line : designFlightLines(design, sheet.numberFormat()))
            say(stdout, "  " + fromUtf8(line));
        return;
    }
    QJsonArray results;
    for (const Field field : resultFields) {
        QJsonObject result;
        result.insert("campo", fromUtf8(designName(field)));
        result.insert("nombre", fromUtf8(facts(field).paperName));
        result.insert("texto", fromUtf8(sheet.text(field)));
        result.insert("valor", StrictRead(sheet.text(field), sheet.numberFormat()));
        result.insert("unidad", fromUtf8(facts(field).paperUnit));
        results.append(result);
    }
    QJsonObject root{{"resultados", results}};
    const auto figure = [&](const char* key, auto value) {
        root.insert(key, flight.figures ? QJsonValue(value(*flight.figures)) : QJsonValue());
    };
    using F = const FlightFigures&;
    figure("peso_g", [](F f) { return f.weightGrams; });
    figure("peso_estimado", [](F f) { return f.estimated; });
    figure("carga_alar_g_dm2", [](F f) { return f.wingLoading; });
    figure("carga_alar_clase", [](F f) { return fromUtf8(f.loadingClass); });
    figure("carga_alar_cubica_g_dm3", [](F f) { return f.cubicLoading; });
    figure("velocidad_perdida_km_h", [](F f) { return FlightFigures::kmh(f.stallSpeed); });
    figure("velocidad_aterrizaje_km_h", [](F f) { return FlightFigures::kmh(f.landingSpeed); });
    figure("potencia_w", [](F f) { return f.power; });
    if (!flight.figures)
        root.insert("vuelo_problema", fromUtf8(flight.problem));
    // The weight and balance of the parts, mm from the wing's leading edge.
    const auto balance = [&](const char* key, auto value) {
        const auto& w = design.weight.weight;
        root.insert(key, w ? QJsonValue(value(*w)) : QJsonValue());
    };
    using W = const WeightBalance&;
    balance("peso_piezas_g", [](W w) { return w.grams; });
    balance("centro_sin_lastre_mm", [](W w) { return w.centreWithoutBallast; });
    balance("lastre_g", [](W w) { return w.ballastGrams; });
    balance("lastre_posicion_mm", [](W w) { return w.ballastStation; });
    balance("lastre_excesivo", [](W w) { return w.tooMuchBallast(); });
    balance("posicion_bateria_mm", [](W w) { return w.batteryStation; });
    if (!design.weight.weight)
        root.insert("peso_piezas_problema", fromUtf8(design.weight.problem));
    // The wing's chords, a rectangle's too: its mean aerodynamic chord is its chord.
    const std::optional<Planform> wing = wingPlanformOf(model.record(), model.construction());
    const auto chord = [&](const char* key, auto value) {
        root.insert(key, wing ? QJsonValue(value(*wing)) : QJsonValue());
    };
    using P = const Planform&;
    chord("cuerda_raiz_mm", [](P p) { return p.rootChord(); });
    chord("cuerda_punta_mm", [](P p) { return p.tipChord(); });
    chord("cuerda_media_geometrica_mm", [](P p) { return p.meanGeometricChord(); });
    chord("cma_mm", [](P p) { return p.meanAerodynamicChord().length; });
    chord("cma_y_mm", [](P p) { return p.meanAerodynamicChord().y; });
    chord("cma_x_mm", [](P p) { return p.meanAerodynamicChord().leadingEdge; });
    std::fputs(QJsonDocument(root).toJson().constData(), stdout);
}

// The file at `path`, by identity, where it exists.
std::optional<std::pair<dev_t, ino_t>> identityOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair(info.st_dev, info.st_ino);
}

// Where `path` leads, whether or not it is there yet: its folder resolved, its name as given;
// a folder's name without the slash it may end in.
QString resolvedPath(QString path, bool folder)
{
    while (folder && path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const QFileInfo info(path);
    return info.exists()
               ? info.canonicalFilePath()
               : QFileInfo(info.absolutePath()).canonicalFilePath() + "/" + info.fileName();
}

// Why the outputs cannot be written as named: one is the design itself or the section file,
// two are one file, or one of them, or an input, lies in the kit's folder, which is replaced
// whole.
QString clashOf(const QString& design, const std::optional<QString>& section,
                const std::map<QString, QString>& outputs)
{
    const auto input = identityOf(design);
    const auto sectionInput = section ? identityOf(*section) : std::nullopt;
    std::vector<std::pair<QString, QString>> seen;  // file as given, and as it resolves
    std::optional<std::pair<QString, QString>> kit; // the kit's option and folder, resolved
    for (const auto& [option, file] : outputs) {
        const auto identity = identityOf(file);
        if (identity && identity == input)
            return QString("La salida de %1, «%2», es el propio diseño: no se escribe nada.")
                .arg(option, file);
        if (identity && identity == sectionInput)
            return QString("La salida de %1, «%2», es el perfil de --perfil: no se escribe nada.")
                .arg(option, file);
        const bool folder = outputOfOption(option)->folder;
        const QString resolved = resolvedPath(file, folder);
        for (const auto& [other, otherResolved] : seen)
            if (otherResolved == resolved)
                return QString("Dos salidas van al mismo fichero, «%1» y «%2»: no se escribe nada.")
                    .arg(other, file);
        seen.emplace_back(file, resolved);
        if (folder)
            kit = {option, resolved};
    }
    if (!kit)
        return {};
    const auto inKit = [&](const QString& path) {
        return resolvedPath(path, false).startsWith(kit->second + "/");
    };
    const QString replaced =
        QString("está en la carpeta de %1, que se reemplaza entera: no se escribe nada.")
            .arg(kit->first);
    for (const auto& [option, file] : outputs)
        if (inKit(file))
            return QString("La salida de %1, «%2», %3").arg(option, file, replaced);
    if (inKit(design))
        return QString("El diseño, «%1», %2").arg(design, replaced);
    if (section && inKit(*section))
        return QString("El perfil de --perfil, «%1», %2").arg(*section, replaced);
    return {};
}

} // namespace

CommandLine runCommandLine(int argc, char** argv)
{
    std::vector<QString> args;
    for (int i = 1; i < argc; ++i) {
        // A name that is not UTF-8 could not be named back, nor written under its own name.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString arg = utf8.decode(QByteArray(argv[i]));
        if (utf8.hasError()) {
            say(stderr, QString("«%1» no está escrito en UTF-8: renombre el fichero.").arg(arg));
            return {failed, {}};
        }
        args.push_back(arg);
    }
    bool calcular = false;
    bool json = false;
    QString paper;
    std::optional<QString> weight;
    std::optional<QString> sectionPath;
    QString design;
    std::map<QString, QString> outputs; // option -> file
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option's value never looks like an option: "--pdf --calcular" lacks its file.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size() || args[i + 1].startsWith("--"))
                return std::nullopt;
            return args[++i];
        };
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded) {
            if (!design.isEmpty()) {
                say(stderr,
                    QString("Sobra «%1»: se abre un diseño cada vez. Vea trenquil --help.").arg(a));
                return {failed, {}};
            }
            design = a;
            continue;
        }
        if (a == "--help" || a == "-h") {
            std::fputs(helpText().toUtf8().constData(), stdout);
            return {0, {}};
        }
        if (a == "--version") {
            std::printf("Trenquil %s\n", TRENQUIL_VERSION);
            return {0, {}};
        }
        if (a == "--calcular")
            calcular = true;
        else if (a == "--json")
            json = true;
        else if (a == "--papel" || a == "--peso" || a == "--perfil" || outputOfOption(a)) {
            const auto v = value();
            if (!v) {
                say(stderr, QString("Falta el valor de %1. Vea trenquil --help.").arg(a));
                return {failed, {}};
            }
            if ((a == "--peso" && weight) || (a == "--papel" && !paper.isEmpty()) ||
                (a == "--perfil" && sectionPath) || outputs.count(a)) {
                say(stderr, QString("%1 se da dos veces. Vea trenquil --help.").arg(a));
                return {failed, {}};
            }
            if (a == "--peso")
                weight = *v;
            else if (a == "--perfil")
                sectionPath = *v;
            else
                (a == "--papel" ? paper : outputs[a]) = *v;
        } else if (a.startsWith("-") && a != "-") {
            say(stderr, QString("Opción desconocida: %1. Vea trenquil --help.").arg(a));
            return {failed, {}};
        } else if (design.isEmpty())
            design = a;
        else {
            say(stderr,
                QString("Sobra «%1»: se abre un diseño cada vez. Vea trenquil --help.").arg(a));
            return {failed, {}};
        }
    }
    const bool headless =
        calcular || json || !outputs.empty() || !paper.isEmpty() || weight || sectionPath;
    if (!headless)
        return {std::nullopt, design};
    if (design.isEmpty()) {
        say(stderr, "Falta el diseño (un fichero .trenquil). Vea trenquil --help.");
        return {failed, {}};
    }
    if (json && !calcular) {
        say(stderr, "--json da los resultados de --calcular: añádalo. Vea trenquil --help.");
        return {failed, {}};
    }
    if (const QString clash = clashOf(design, sectionPath, outputs); !clash.isEmpty()) {
        say(stderr, clash);
        return {failed, {}};
    }

    // No display is needed for any of these, nor the toolkit's notes about its set-up: what
    // goes to standard error is the program's own, in Spanish.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            say(stderr, text);
    });
    QGuiApplication app(argc, argv);
    const DesignRead read = readDesign(design, numberFormatOf(QLocale()));
    if (!read.design) {
        say(stderr, read.problem);
        return {failed, {}};
    }
    if (!read.note.isEmpty())
        say(stderr, read.note);
    PaperSettings settings;
    settings.paper = defaultPaper();
    if (read.design->paper)
        settings.paper = QPageSize(*read.design->paper);
    if (!paper.isEmpty()) {
        const auto named = paperNamed(paper);
        if (!named) {
            say(stderr, QString("El papel «%1» %2.").arg(paper, notAPaper()));
            return {failed, {}};
        }
        settings.paper = QPageSize(*named);
    }
    settings.designName = QFileInfo(design).completeBaseName();
    std::optional<Construction> construction = read.design->construction;
    std::optional<double> weightGrams = read.design->weight;
    if (weight) {
        // A script's number reads the same in any language: a decimal point.
        const WeightRead grams = readWeight(weight->toStdString(), NumberFormat::decimalPoint());
        if (!grams.grams) {
            say(stderr, fromUtf8(grams.problem));
            return {failed, {}};
        }
        weightGrams = grams.grams;
    }
    // Read as the design writes its numbers, not as this machine does: the same file gives the
    // same outputs everywhere.
    MemorySheet sheet = sheetOf(*read.design, read.design->numbers);
    if (sectionPath) {
        const SectionFileAt section = readSectionFileAt(*sectionPath);
        if (!section.section) {
            say(stderr, section.problem);
            return {failed, {}};
        }
        Construction c = chosenOrTypeRules(construction, SketchRecord::of(sheet).aircraftType());
        c.section = section.section;
        construction = c;
    }
    if (calcular && !calculate(sheet))
        return {failed, {}};
    if (!calcular && outputs.empty())
        return {0, {}};
    // The design as the results and every output take it, drawn and built once.
    PlanValues values;
    const SketchRecord record = SketchRecord::drawn(sheet, values);
    const DesignModel model = DesignModel::of(record, construction, weightGrams);
    if (calcular && (outputs.empty() || json))
        printResults(sheet, model, json);
    if (outputs.empty())
        return {0, {}};

    // Half a plan is no plan for a script: nothing is written, and the status says so.
    if (record.stopped) {
        say(stderr, fromUtf8(failureReport(*record.stopped, FailedAction::Outputs, sheet)));
        say(stderr, "No se escribe ninguna salida.");
        return {failed, {}};
    }
    int status = 0;
    const BuildRead& parts = model.build();
    // A section asked for on the command line that the rules refuse is refused whole.
    if (sectionPath && !parts.parts) {
        say(stderr, unusableSection(*sectionPath, fromUtf8(parts.problem)));
        say(stderr, "No se escribe ninguna salida.");
        return {failed, {}};
    }
    // Rules that leave no parts still give the plans, which say why; a script hears it too.
    if (!parts.parts) {
        say(stderr, "Sin piezas de construcción: " + fromUtf8(parts.problem) +
                        " Las salidas llevan los contornos, sin las piezas.");
        status = failed;
    } else if (!parts.parts->fuselageProblem.empty()) {
        say(stderr, "Sin fuselaje: " + fromUtf8(parts.parts->fuselageProblem) +
                        " Las salidas llevan el ala y la cola, sin el fuselaje.");
        status = failed;
    }
    for (const auto& [option, file] : outputs)
        if (const WriteResult result = outputOfOption(option)->write(file, {model, settings});
            !result.isWritten()) {
            say(stderr, result.problem());
            status = failed;
        }
    return {status, {}};
}

} // namespace trenquil
