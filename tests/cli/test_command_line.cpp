// The command line as a script uses it, with no display: results and exit statuses for the
// worked example and each stop, plans measured like the window's, bad files.
#include "cli/command_line.h"
#include "tests/support/page_measure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <sys/resource.h>

using namespace trenquil;
using namespace trenquil::testing;

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run runTrenquil(const QStringList& arguments, const QStringList& settings = {},
                const std::function<void()>& inChild = {})
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : settings)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    // Nothing to show on: the program sets up its own headless platform.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    process.start(TRENQUIL_BINARY, arguments);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The worked example's inputs, with `change` made to the JSON.
QString design(const QString& path, const std::function<void(QJsonObject&)>& change = {})
{
    QJsonObject fields;
    for (const char* name :
         {"MotorIntro", "AreaAla", "EnvergaduraAla", "CuerdaAla", "AreaEst", "EnvergaduraEst",
          "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"})
        fields.insert(name, "");
    fields.insert("MotorIntro", "0");
    fields.insert("AreaIntro", "30");
    QJsonObject options;
    for (const char* name : {"OpcionMotor", "OpcionArea", "OpcionAcrobatico", "OpcionNormal",
                             "OpcionVelero", "MomentoCorto", "MomentoNormal", "MomentoLargo"})
        options.insert(name, false);
    for (const char* name : {"OpcionArea", "OpcionNormal", "MomentoNormal"})
        options.insert(name, true);
    QJsonObject root{{"formato", "Diseño de Trenquil"},
                     {"version", 1},
                     {"programa", "prueba"},
                     {"campos", fields},
                     {"opciones", options},
                     {"alargamiento", 8},
                     {"papel", QJsonValue()}};
    if (change)
        change(root);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QJsonDocument(root).toJson());
    return path;
}

void setOption(QJsonObject& root, const char* option, bool value)
{
    QJsonObject options = root.value("opciones").toObject();
    options.insert(option, value);
    root.insert("opciones", options);
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void helpAndVersionInSpanish()
    {
        const Run help = runTrenquil({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Uso: trenquil") && help.out.contains("--calcular"));
        QVERIFY(help.out.contains("por omisión, el del diseño, o el del idioma"));
        const Run version = runTrenquil({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QString("Trenquil 1.0\n"));
        const Run unknown = runTrenquil({"--calcula", "x.trenquil"});
        QCOMPARE(unknown.status, 2);
        QVERIFY(unknown.err.contains("Opción desconocida: --calcula"));
    }

    void theWorkedExampleCalculated()
    {
        const Run run = runTrenquil({"--calcular", design(m_dir.filePath("ejemplo.trenquil"))});
        QCOMPARE(run.status, 0);
        QCOMPARE(
            run.out.split('\n', Qt::SkipEmptyParts).mid(0, 10),
            (QStringList{"Envergadura del ala: 154 cm", "Cuerda del ala: 19 cm",
                         "Área del estabilizador: 6.3 dm²", "Envergadura del estabilizador: 43 cm",
                         "Cuerda del estabilizador: 14.6511627906977 cm",
                         "Área del timón de profundidad: 1.26 dm²", "Área de la deriva: 2.205 dm²",
                         "Área del timón de dirección: 0.77175 dm²", "Momento de cola: 47.5 cm",
                         "Momento de morro: 26 cm"}));
        const Run json =
            runTrenquil({"--calcular", "--json", design(m_dir.filePath("ejemplo.trenquil"))});
        QCOMPARE(json.status, 0);
        const QJsonArray results =
            QJsonDocument::fromJson(json.out.toUtf8())["resultados"].toArray();
        QCOMPARE(results.size(), 10);
        QCOMPARE(results[4]["campo"].toString(), QString("CuerdaEst"));
        QCOMPARE(results[4]["valor"].toDouble(), 14.6511627906977);
        QCOMPARE(results[8]["unidad"].toString(), QString("cm"));
    }

    // The flight figures at the design's weight, at --peso, or at the type's estimate (a kit
    // without its fuselage, which the parts do not weigh); each as worked out by hand from its
    // formula, to 0.1 %, in the JSON; in the text, to its step as worked out by hand (5 g,
    // 0.5 g/dm² and g/dm³, 0.5 km/h, 5 W; a half away from 0).
    void theFlightFiguresFollowTheWeight_data()
    {
        QTest::addColumn<QJsonValue>("inFile");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QList<double>>("figures"); // g, g/dm², g/dm³, km/h, km/h, W
        QTest::addColumn<QList<double>>("stated");
        // clang-format off
        QTest::newRow("estimated") << QJsonValue() << "" << QList<double>{1350, 45, 8.21584, 29.1353, 37.8759, 236.25} << QList<double>{1350, 45, 8, 29, 38, 235};
        QTest::newRow("in the file") << QJsonValue(2500) << "" << QList<double>{2500, 83.3333, 15.2145, 39.6481, 51.5426, 437.5} << QList<double>{2500, 83.5, 15, 39.5, 51.5, 440};
        QTest::newRow("--peso over the file") << QJsonValue(2500) << "1000" << QList<double>{1000, 33.3333, 6.08581, 25.0757, 32.5984, 175} << QList<double>{1000, 33.5, 6, 25, 32.5, 175};
        // clang-format on
    }

    void theFlightFiguresFollowTheWeight()
    {
        QFETCH(QJsonValue, inFile);
        QFETCH(QString, option);
        QFETCH(QList<double>, figures);
        QFETCH(QList<double>, stated);
        const QString path = design(m_dir.filePath("peso.trenquil"), [&](QJsonObject& root) {
            root.insert("peso", inFile);
            root.insert("construccion", QJsonObject{{"perfil", "2412"},
                                                    {"alerones", true},
                                                    {"separacion_costillas", 60},
                                                    {"posicion_larguero", 0.3},
                                                    {"cuerda_alerones", 0.25},
                                                    {"alerones_desde", 0.45},
                                                    {"alerones_hasta", 0.95},
                                                    {"alargamiento_deriva", 1.5},
                                                    {"estrechamiento_deriva", 0.6},
                                                    {"parte_profundidad", 0.2},
                                                    {"fuselaje", false}});
        });
        QStringList arguments{"--calcular", "--json"};
        if (!option.isEmpty())
            arguments << "--peso" << option;
        const Run json = runTrenquil(arguments << path);
        QCOMPARE(json.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        const char* const keys[] = {"peso_g",
                                    "carga_alar_g_dm2",
                                    "carga_alar_cubica_g_dm3",
                                    "velocidad_perdida_km_h",
                                    "velocidad_aterrizaje_km_h",
                                    "potencia_w"};
        for (int i = 0; i < figures.size(); ++i)
            QVERIFY2(std::abs(root[keys[i]].toDouble() - figures[i]) <= figures[i] * 0.001,
                     keys[i]);
        QCOMPARE(root["peso_estimado"].toBool(), inFile.isNull() && option.isEmpty());
        arguments.removeAll("--json");
        const Run text = runTrenquil(arguments);
        QCOMPARE(text.status, 0);
        QVERIFY(text.out.contains("\nVuelo:\n  Peso en vuelo: "));
        const char* const patterns[] = {
            R"(Peso en vuelo: (\S+) g)",
            R"(Carga alar: (\S+) g/dm²)",
            R"(Carga alar cúbica: (\S+) g/dm³)",
            R"(Velocidad de pérdida: (\S+) km/h)",
            R"(aterrizaje \(1.3 × pérdida\): (\S+) km/h)",
            R"(Potencia en eléctrico: (\S+) W)",
        };
        const double steps[] = {5, 0.5, 0.5, 0.5, 0.5, 5};
        for (int i = 0; i < figures.size(); ++i) {
            QVERIFY(std::abs(stated[i] - figures[i]) <= steps[i] / 2);
            const auto m = QRegularExpression(patterns[i]).match(text.out);
            QVERIFY2(m.hasMatch(), patterns[i]);
            QVERIFY2(m.captured(1).toDouble() == stated[i], qPrintable(m.captured(0)));
        }
    }

    // The range designs' kits weighed from their parts: the four keys in the JSON, the figures
    // flying at the parts' weight with their ballast; the same in the text, stated to the 5 g
    // step; the long glider's ballast, more than a tenth of its weight, named in the text and on
    // its 1:20 plan with what to change; a weight typed still wins over the parts'.
    void theKitIsWeighedFromItsParts_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("moments");
        QTest::addColumn<bool>("glider");
        // clang-format off
        QTest::newRow("0.5 m park flyer") << "6.25" << ""   << 4  << "OpcionAcrobatico" << "MomentoNormal" << false;
        QTest::newRow("worked example")   << "30"   << ""   << 8  << "OpcionNormal"     << "MomentoNormal" << false;
        QTest::newRow("2.5 m glider")     << "50"   << ""   << 13 << "OpcionVelero"     << "MomentoLargo"  << true;
        QTest::newRow("10 c.c. engine")   << ""     << "10" << 6  << "OpcionNormal"     << "MomentoNormal" << false;
        // clang-format on
    }

    void theKitIsWeighedFromItsParts()
    {
        QFETCH(QString, area);
        QFETCH(QString, engine);
        QFETCH(int, ratio);
        QFETCH(QString, type);
        QFETCH(QString, moments);
        QFETCH(bool, glider);
        const QString path = design(m_dir.filePath("piezas.trenquil"), [&](QJsonObject& root) {
            QJsonObject fields = root.value("campos").toObject();
            fields.insert("AreaIntro", area.isEmpty() ? "0" : area);
            fields.insert("MotorIntro", engine.isEmpty() ? "0" : engine);
            root.insert("campos", fields);
            for (const char* option :
                 {"OpcionArea", "OpcionMotor", "OpcionNormal", "MomentoNormal"})
                setOption(root, option, false);
            setOption(root, engine.isEmpty() ? "OpcionArea" : "OpcionMotor", true);
            setOption(root, type.toUtf8().constData(), true);
            setOption(root, moments.toUtf8().constData(), true);
            root.insert("alargamiento", ratio);
        });
        const Run json = runTrenquil({"--calcular", "--json", path});
        QCOMPARE(json.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        for (const char* key :
             {"peso_piezas_g", "centro_sin_lastre_mm", "lastre_g", "posicion_bateria_mm"})
            QVERIFY2(root[key].isDouble(), key);
        const double parts = root["peso_piezas_g"].toDouble();
        const double ballast = root["lastre_g"].toDouble();
        QVERIFY(parts > 0 && ballast >= 0);
        QCOMPARE(root["peso_g"].toDouble(), parts + ballast);
        QVERIFY(root["peso_estimado"].toBool());
        QCOMPARE(root["lastre_excesivo"].toBool(), ballast > 0.1 * (parts + ballast));
        // The battery in its bay, from the firewall to the wing's leading edge.
        QVERIFY(root["posicion_bateria_mm"].toDouble() <= 0);

        const Run text = runTrenquil({"--calcular", path});
        QCOMPARE(text.status, 0);
        const auto grams = [](double g) { return QString::number(std::round(g / 5) * 5); };
        QVERIFY2(text.out.contains("  Peso en vuelo: " + grams(parts + ballast) + " g (") &&
                     text.out.contains(", de las piezas, el equipo y el lastre.\n"),
                 qPrintable(text.out));
        QVERIFY(text.out.contains("\n  Peso de las piezas y el equipo: " + grams(parts) + " g ("));
        if (!glider)
            return;
        QVERIFY2(ballast > 0.1 * (parts + ballast), qPrintable(QString::number(ballast)));
        QVERIFY2(text.out.contains("\n  Lastre: " + grams(ballast) + " g en el cortafuegos, "),
                 qPrintable(text.out));
        QVERIFY(text.out.contains("\n  Demasiado lastre, el "));
        QVERIFY(text.out.contains("acorte la cola (momentos «Normal» o «Corto»)"));

        const QString pdf = m_dir.filePath("piezas.pdf");
        const Run plan = runTrenquil({"--calcular", "--pdf", pdf, "--papel", "A3", path});
        QCOMPARE(plan.status, 0);
        QProcess pdftotext;
        pdftotext.start("pdftotext", {pdf, "-"});
        QVERIFY(pdftotext.waitForFinished(-1));
        const QString onPaper = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        QVERIFY2(
            onPaper.contains("Con las piezas y el equipo: " + grams(parts) +
                             " g; centro de gravedad sin lastre a " +
                             QString::number(std::round(root["centro_sin_lastre_mm"].toDouble())) +
                             " mm; lastre " + grams(ballast) + " g en el cortafuegos (el "),
            qPrintable(onPaper));
        QVERIFY(onPaper.contains("Peso en vuelo: " + grams(parts + ballast) + " g"));

        // A weight typed flies the figures; the parts weigh what they weigh.
        const Run typed = runTrenquil({"--calcular", "--json", "--peso", "2000", path});
        const QJsonObject at = QJsonDocument::fromJson(typed.out.toUtf8()).object();
        QCOMPARE(at["peso_g"].toDouble(), 2000.0);
        QVERIFY(!at["peso_estimado"].toBool());
        QCOMPARE(at["peso_piezas_g"].toDouble(), parts);
    }

    // A weight that is none stops with a message naming the field, and no figure.
    void aBadWeightIsRefused_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Escriba el peso en vuelo en gramos.";
        QTest::newRow("zero") << "0"
                              << "El peso en vuelo debe pasar de 0 g.";
        QTest::newRow("negative") << "-5"
                                  << "El peso en vuelo debe pasar de 0 g.";
        QTest::newRow("not a number")
            << "mucho"
            << "El peso en vuelo «mucho» no es un número de gramos (decimales con punto).";
        QTest::newRow("over a tonne")
            << "1000001"
            << "El peso en vuelo pasa de 1000 kg: ningún modelo pesa tanto.";
    }

    void aBadWeightIsRefused()
    {
        QFETCH(QString, weight);
        QFETCH(QString, message);
        const Run run = runTrenquil(
            {"--calcular", "--peso", weight, design(m_dir.filePath("ejemplo.trenquil"))});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, message + "\n");
        QVERIFY(run.out.isEmpty());
        // The same weight in the file refuses the file.
        const Run file = runTrenquil(
            {"--calcular", design(m_dir.filePath("mal.trenquil"), [&](QJsonObject& root) {
                 root.insert("peso", weight == "mucho" ? QJsonValue(weight)
                                                       : QJsonValue(weight.toDouble()));
             })});
        if (!weight.isEmpty()) {
            QCOMPARE(file.status, 2);
            QVERIFY2(file.err.contains("No se ha podido abrir «mal.trenquil»: el peso en vuelo"),
                     qPrintable(file.err));
        }
    }

    // Each check stops with the window's message and status 2.
    void aCheckStopsWithItsMessage_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("message");
        QTest::newRow("no input mode") << "OpcionArea"
                                       << "Seleccione Area o Motor";
        QTest::newRow("no aircraft type") << "OpcionNormal"
                                          << "Seleccione Tipo de avion";
        QTest::newRow("no moments") << "MomentoNormal"
                                    << "Seleccione Momento";
        QTest::newRow("no aspect ratio") << ""
                                         << "Falta Alargamiento";
    }

    void aCheckStopsWithItsMessage()
    {
        QFETCH(QString, option);
        QFETCH(QString, message);
        const QString path = design(m_dir.filePath("parada.trenquil"), [&](QJsonObject& root) {
            if (option.isEmpty())
                root.insert("alargamiento", QJsonValue());
            else
                setOption(root, qPrintable(option), false);
        });
        const Run run = runTrenquil({"--calcular", path});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, message + "\n");
    }

    // The plan without a display, as the window saves it: 1:20, its bar 100 mm.
    void aPlanWithoutADisplay()
    {
        const QString pdf = m_dir.filePath("plano.pdf");
        const QString dxf = m_dir.filePath("contornos.dxf");
        const Run run = runTrenquil({"--calcular", "--pdf", pdf, "--dxf", dxf, "--papel", "A4",
                                     design(m_dir.filePath("ejemplo.trenquil"))});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        const QImage page = renderPdf(pdf);
        QCOMPARE(page.width(), 2100);
        QVERIFY2(qAbs(longestBlackRun(page) - 1000) <= 3,
                 qPrintable(QString::number(longestBlackRun(page))));
        // The wing, 154 cm at 1:20: 77 mm of outline.
        int left = page.width(), right = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (isOutline(page.pixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(qAbs(right - left - 770) <= 3, qPrintable(QString::number(right - left)));
        QFile outlines(dxf);
        QVERIFY(outlines.open(QIODevice::ReadOnly) && outlines.readAll().contains("ALA"));
    }

    // A design never calculated draws nothing a script can use: no output is written, the
    // status is 2, and the message says what to add to the command, or which field is 0.
    void anUncalculatedDesignWritesNothing_data()
    {
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty results")
            << ""
            << "Añada --calcular a la orden para calcular el diseño antes de dibujarlo.";
        QTest::newRow("results all 0") << "0"
                                       << "El campo «Envergadura» del ala vale 0: no hay nada "
                                          "que dibujar";
    }

    void anUncalculatedDesignWritesNothing()
    {
        QFETCH(QString, results);
        QFETCH(QString, message);
        const QString path =
            design(m_dir.filePath("sin-calcular.trenquil"), [&](QJsonObject& root) {
                QJsonObject fields = root.value("campos").toObject();
                for (const char* name :
                     {"AreaAla", "EnvergaduraAla", "CuerdaAla", "AreaEst", "EnvergaduraEst",
                      "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"})
                    fields.insert(name, results);
                root.insert("campos", fields);
            });
        for (const char* option : {"--pdf", "--svg", "--real", "--dxf"}) {
            const QString out = m_dir.filePath(QString("sin-calcular") + option);
            const Run run = runTrenquil({option, out, path});
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
            QVERIFY2(!run.err.contains("demasiado grande") && !run.err.contains("Pulse"),
                     qPrintable(run.err));
            QVERIFY(!QFile::exists(out));
        }
    }

    // Rules from a file meet the checks of Construcción…: where they leave no parts, the plans
    // say why and so does the status.
    void rulesThatLeaveNoPartsGiveStatusTwo_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("message");
        // clang-format off
        // Each rule within its bounds, and yet too much for this aeroplane.
        QTest::newRow("ribs 800 apart")       << "separacion_costillas" << QJsonValue(800)   << "La separación entre costillas de 800 mm no es válida";
        QTest::newRow("a 60 mm spar")         << "ancho_larguero"       << QJsonValue(60)    << "El larguero de 60 × 6 mm no cabe";
        QTest::newRow("ailerons inverted")    << "alerones_desde"       << QJsonValue(0.99)  << "Los alerones deben caber en la media ala";
        QTest::newRow("NACA 0000")            << "perfil"               << QJsonValue("0000") << "El perfil «0000»";
        QTest::newRow("sheeting a third of the rib") << "espesor_forrado" << QJsonValue(8)   << "El forrado de 8 mm no deja costilla";
        // The fuselage's alone: the wing and the tail are still drawn.
        QTest::newRow("formers beyond the tail") << "separacion_cuadernas" << QJsonValue(5000) << "Sin fuselaje: La separación de cuadernas de 5000 mm no es válida: debe ser menor que el largo del fuselaje";
        QTest::newRow("a fuselage 5 mm deep") << "alto_fuselaje"        << QJsonValue(5)     << "Sin fuselaje: El asiento del ala";
        // clang-format on
    }

    void rulesThatLeaveNoPartsGiveStatusTwo()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, message);
        const QString path =
            design(m_dir.filePath("reglas-malas.trenquil"), [&](QJsonObject& root) {
                QJsonObject rules{{"perfil", "2412"},
                                  {"alerones", true},
                                  {"separacion_costillas", 50},
                                  {"ancho_larguero", 6},
                                  {"alto_larguero", 6},
                                  {"posicion_larguero", 0.3},
                                  {"cuerda_alerones", 0.25},
                                  {"alerones_desde", 0.45},
                                  {"alerones_hasta", 0.95},
                                  {"alargamiento_deriva", 2},
                                  {"estrechamiento_deriva", 0.6},
                                  {"parte_profundidad", 0.2}};
                rules.insert(key, value);
                root.insert("construccion", rules);
            });
        const QString dxf = m_dir.filePath("reglas-malas.dxf");
        const Run run = runTrenquil({"--calcular", "--dxf", dxf, path});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(message.startsWith("Sin fuselaje")
                                        ? message
                                        : "Sin piezas de construcción: " + message),
                 qPrintable(run.err));
        QFile outlines(dxf);
        QVERIFY(outlines.open(QIODevice::ReadOnly));
        const QByteArray bytes = outlines.readAll();
        QVERIFY(!bytes.contains("inf") && !bytes.contains("nan"));
    }

    // Design files crafted past anything the program writes: each refused with its reason and
    // status 2 before anything is written, the design and an output already there as they were.
    void aCraftedDesignFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        const QByteArray program = "\"programa\": \"prueba\"";
        // clang-format off
        QTest::newRow("a raw NUL in a text")    << program << QByteArray("\"programa\": \"pr\0ueba\"", 21) << "su JSON se rompe en el byte";
        QTest::newRow("a lone surrogate")       << program << QByteArray("\"programa\": \"\\ud800\"") << "su JSON se rompe en el byte";
        QTest::newRow("not UTF-8")              << program << QByteArray("\"programa\": \"pr\xffueba\"") << "no es texto UTF-8";
        QTest::newRow("cut off")                << QByteArray("\"opciones\"") << QByteArray() << "su JSON se rompe en el byte";
        QTest::newRow("another format")         << QByteArray("Diseño de Trenquil") << QByteArray("Otra cosa") << "no es un diseño de Trenquil";
        QTest::newRow("a newer version")        << QByteArray("\"version\": 1") << QByteArray("\"version\": 99") << "es de una versión más nueva del formato (99)";
        QTest::newRow("an aspect ratio 1.2e61") << QByteArray("\"alargamiento\": 8") << QByteArray("\"alargamiento\": 1.2e61") << "el alargamiento no es uno de la lista";
        QTest::newRow("a field past its limit") << QByteArray("\"AreaAla\": \"\"") << "\"AreaAla\": \"" + QByteArray(8193, '1') + "\"" << "pasa de";
        QTest::newRow("a file past its limit")  << QByteArray("\"AreaAla\": \"\"") << "\"AreaAla\": \"" + QByteArray(2 << 20, '1') + "\"" << "y un diseño no pasa de";
        // clang-format on
    }

    void aCraftedDesignFileIsRefused()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        const QString path = design(m_dir.filePath("hecho-a-mano.trenquil"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        const qsizetype at = bytes.indexOf(from);
        QVERIFY(at >= 0);
        // With nothing after it, the file stops where the change begins.
        bytes = to.isEmpty() ? bytes.left(at) : bytes.replace(at, from.size(), to);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QString out = m_dir.filePath("hecho-a-mano.pdf");
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("viejo");
        old.close();
        const Run run = runTrenquil({"--calcular", "--pdf", out, path});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("No se ha podido abrir «hecho-a-mano.trenquil»: ") &&
                     run.err.contains(message),
                 qPrintable(run.err.left(500)));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("viejo"));
        old.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == bytes);
    }

    // The usual conventions: "--" ends the options, a value never starts with "--", an option
    // given twice is an error, no output may be the design or another output (by identity, a
    // link included), and every message is Spanish and names what was given. Nothing is
    // written, and the design is as it was.
    void theCommandLinesCornersAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString d = m_dir.filePath("esquinas.trenquil");
        const QString link = m_dir.filePath("enlace.trenquil");
        const QString out = m_dir.filePath("esquinas.pdf");
        // clang-format off
        QTest::newRow("the design as output")   << QStringList{"--pdf", d, d}                  << "es el propio diseño";
        QTest::newRow("a link to the design")   << QStringList{"--dxf", link, d}               << "es el propio diseño";
        QTest::newRow("two outputs, one file")  << QStringList{"--pdf", out, "--real", out, d} << "Dos salidas van al mismo fichero";
        QTest::newRow("an option as value")     << QStringList{"--pdf", "--calcular", d}       << "Falta el valor de --pdf";
        QTest::newRow("an output twice")        << QStringList{"--pdf", out, "--pdf", out + "2", d} << "--pdf se da dos veces";
        QTest::newRow("json alone")             << QStringList{"--json", d}                    << "--json da los resultados de --calcular";
        QTest::newRow("a device as output")     << QStringList{"--calcular", "--pdf", m_dir.filePath("nulo.pdf"), d} << "No es un fichero normal";
        QTest::newRow("standard output by link")<< QStringList{"--calcular", "--dxf", m_dir.filePath("salida.dxf"), d} << "No es un fichero normal";
        QTest::newRow("a folder as output")     << QStringList{"--calcular", "--pdf", m_dir.filePath("no-hay/"), d} << "«" + m_dir.filePath("no-hay/") + "»";
        // clang-format on
    }

    void theCommandLinesCornersAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString d = design(m_dir.filePath("esquinas.trenquil"));
        QFile::remove(m_dir.filePath("enlace.trenquil"));
        QVERIFY(QFile::link(d, m_dir.filePath("enlace.trenquil")));
        // Links to what is no file: they stay links, and what they name stays as it was.
        for (const auto& [name, target] :
             {std::pair{"nulo.pdf", "/dev/null"}, std::pair{"salida.dxf", "/proc/self/fd/1"}})
            if (!QFileInfo(m_dir.filePath(name)).isSymLink())
                QVERIFY(QFile::link(target, m_dir.filePath(name)));
        QFile file(d);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        const Run run = runTrenquil(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        for (const char* name : {"enlace.trenquil", "nulo.pdf", "salida.dxf"})
            QVERIFY2(QFileInfo(m_dir.filePath(name)).isSymLink(), name);
        QVERIFY(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
        QVERIFY(!QFile::exists(m_dir.filePath("esquinas.pdf")));
    }

    // "--" ends the options: a design whose name starts with "-" is read.
    void aDesignNamedLikeAnOption()
    {
        const QString d = design(m_dir.filePath("-raro.trenquil"));
        QDir::setCurrent(m_dir.path());
        const Run run = runTrenquil({"--calcular", "--", "-raro.trenquil"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith("Envergadura del ala: 154 cm"));
        QVERIFY(QFile::exists(d));
    }

    // A section from a coordinate file in either usual form (the NACA 4412 as its report
    // tabulates it), as it was written or as an editor saves it (UTF-16, a UTF-8 mark, CRLF or
    // CR alone), read back from the DXF's PERFIL layer with a reader of its own: every
    // point within 0.05 mm at the worked example's 190 mm chord; the plans name it, and the
    // design file is not touched.
    void aSectionFileIsDrawnAtTheChord_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("saved"); // as an editor saved it: line ends and encoding
        // clang-format off
        QTest::newRow("trailing edge round to trailing edge") << "naca4412_selig.dat"    << "";
        QTest::newRow("upper then lower, with counts")        << "naca4412_lednicer.dat" << "";
        QTest::newRow("UTF-16 with its mark, CRLF")           << "naca4412_selig.dat"    << "UTF-16";
        QTest::newRow("a UTF-8 mark, CR alone")               << "naca4412_lednicer.dat" << "CR";
        // clang-format on
    }

    void aSectionFileIsDrawnAtTheChord()
    {
        QFETCH(QString, file);
        QFETCH(QString, saved);
        const QString section = QFINDTESTDATA("../sections/" + file);
        QString given = section;
        if (!saved.isEmpty()) {
            given = m_dir.filePath(saved + "-" + file);
            QString text = QString::fromUtf8(contents(section));
            QFile out(given);
            QVERIFY(out.open(QIODevice::WriteOnly));
            if (saved == "UTF-16") {
                text.replace("\n", "\r\n").prepend(QChar(0xfeff));
                out.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            } else {
                out.write("\xef\xbb\xbf" + text.replace("\n", "\r").toUtf8());
            }
        }
        const QString d = design(m_dir.filePath("perfil.trenquil"));
        const QByteArray before = contents(d);
        const QString dxf = m_dir.filePath("perfil.dxf");
        const QString pdf = m_dir.filePath("perfil.pdf");
        const Run run =
            runTrenquil({"--calcular", "--perfil", given, "--dxf", dxf, "--pdf", pdf, d});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QProcess reader;
        reader.start("/usr/bin/python3",
                     {QFINDTESTDATA("../output/read_section.py"), dxf, section, "190"});
        QVERIFY(reader.waitForFinished(-1));
        const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
        // Round each of the 30 ribs.
        QCOMPARE(read["outlines"].toInt(), 30);
        QVERIFY(read["points"].toInt() >= 35);
        QVERIFY2(read["farthest"].toDouble() < 0.05,
                 qPrintable(QString::number(read["farthest"].toDouble())));
        QProcess pdftotext;
        pdftotext.start("pdftotext", {pdf, "-"});
        QVERIFY(pdftotext.waitForFinished(-1));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        // A Normal design's own section would be the 2412.
        QVERIFY(text.contains("Costillas NACA 4412, balsa de 1.5 mm"));
        QCOMPARE(contents(d), before);
    }

    // A section file that cannot serve is refused, naming the file as given and the reason:
    // status 2, no output, the design as it was.
    void aBadSectionFileIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // none: the path is not a file
        QTest::addColumn<QString>("reason");
        QByteArray many = "1 0.001\n";
        for (int i = 1; i < 1000; ++i)
            many += i < 500 ? QByteArray::number(1 - i / 500.0) + " 0.05\n"
                            : QByteArray::number(i / 500.0 - 1) + " -0.05\n";
        many += "1 -0.001\n";
        // The 4412 at a tenth of its thickness: under 1.2 % deep, less than its sheeting.
        QByteArray thin;
        QFile table(QFINDTESTDATA("../sections/naca4412_selig.dat"));
        QVERIFY(table.open(QIODevice::ReadOnly));
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> xy = line.simplified().split(' ');
            thin += xy.size() == 2 && xy[1].toDouble() != 0
                        ? xy[0] + " " + QByteArray::number(xy[1].toDouble() / 10) + "\n"
                        : line + "\n";
        }
        // clang-format off
        QTest::newRow("missing")  << "nada.dat"   << QByteArray()                              << "no existe.";
        QTest::newRow("a folder") << "."          << QByteArray()                              << "es una carpeta.";
        QTest::newRow("words")    << "texto.dat"  << QByteArray("perfil\n1 0\nhola\n")        << "la línea 3 no son dos números.";
        QTest::newRow("crossing") << "ocho.dat"   << QByteArray("1 0\n0.6 0.1\n0.4 -0.08\n0 0\n0.4 -0.05\n0.6 -0.1\n1 0\n") << "se cruza consigo misma al 40 % de la cuerda.";
        QTest::newRow("too many") << "mucho.dat"  << many                                      << "tiene 1001 puntos; se admiten hasta 1000.";
        QTest::newRow("too thin for the spar") << "fino.dat" << thin                           << "El forrado de 1.5 mm no deja costilla: el perfil mide 2.3 mm de alto en el larguero.";
        // clang-format on
    }

    void aBadSectionFileIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QDir::setCurrent(m_dir.path());
        if (!bytes.isEmpty()) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        const QString d = design(m_dir.filePath("perfil.trenquil"));
        const QByteArray before = contents(d);
        const QString out = m_dir.filePath("no.dxf");
        const Run run = runTrenquil({"--calcular", "--perfil", name, "--dxf", out, d});
        QCOMPARE(run.status, 2);
        QVERIFY2(
            run.err.startsWith(QString("El perfil «%1» no se puede usar: %2").arg(name, reason)),
            qPrintable(run.err));
        QVERIFY(!QFile::exists(out));
        QCOMPARE(contents(d), before);
    }

    // The design's own construction rules, not its type's, in every plan the command line
    // writes.
    void theDesignsConstructionGoesToEveryOutput()
    {
        const QString path = design(m_dir.filePath("reglas.trenquil"), [](QJsonObject& root) {
            root.insert("construccion", QJsonObject{{"perfil", "4412"},
                                                    {"alerones", false},
                                                    {"separacion_costillas", 50},
                                                    {"ancho_larguero", 6},
                                                    {"alto_larguero", 6},
                                                    {"posicion_larguero", 0.3},
                                                    {"cuerda_alerones", 0.25},
                                                    {"alerones_desde", 0.45},
                                                    {"alerones_hasta", 0.95},
                                                    {"alargamiento_deriva", 2},
                                                    {"estrechamiento_deriva", 0.6},
                                                    {"parte_profundidad", 0.2}});
        });
        const QString pdf = m_dir.filePath("reglas.pdf");
        const QString full = m_dir.filePath("reglas-1-1.pdf");
        const QString dxf = m_dir.filePath("reglas.dxf");
        const Run run =
            runTrenquil({"--calcular", "--pdf", pdf, "--real", full, "--dxf", dxf, path});
        QCOMPARE(run.status, 0);
        for (const QString& plan : {pdf, full}) {
            QProcess pdftotext;
            pdftotext.start("pdftotext", {plan, "-"});
            QVERIFY(pdftotext.waitForFinished(-1));
            const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
            QVERIFY2(text.contains("Costillas NACA 4412, balsa de 1.5 mm, a 50 mm o menos"),
                     qPrintable(text));
            QVERIFY(text.contains("Sin alerones."));
            QVERIFY(text.contains("deriva: alargamiento 2, "));
        }
        QFile outlines(dxf);
        QVERIFY(outlines.open(QIODevice::ReadOnly));
        const QByteArray bytes = outlines.readAll();
        QVERIFY(bytes.contains("Costillas: 34, de la 1 a la 17 en cada media ala"));
        // No entity on the ailerons' layer: the rules have none.
        QVERIFY(!bytes.contains("  8\nALERONES\n"));
    }

    // The worked example as a trapezoid (taper 0.5, the leading edge swept 5°): the results stay
    // CALCULAR's, and the chords follow from its 30 dm² on its 154 cm: root = 2 × area / (span ×
    // (1 + λ)), the mean aerodynamic chord ⅔ · root · (1 + λ + λ²) / (1 + λ) at y = (s/3)(1 +
    // 2λ)/(1 + λ), its leading edge at the sweep's offset there. As a rectangle, the same file
    // gives its 190 mm chord everywhere and no line of chords.
    void aTaperedWingStatesItsMeanChord()
    {
        const auto shaped = [&](const char* shape) {
            return design(
                m_dir.filePath(QString("planta-%1.trenquil").arg(shape)), [&](QJsonObject& root) {
                    root.insert("construccion", QJsonObject{{"perfil", "2412"},
                                                            {"alerones", true},
                                                            {"separacion_costillas", 60},
                                                            {"posicion_larguero", 0.3},
                                                            {"cuerda_alerones", 0.25},
                                                            {"alerones_desde", 0.45},
                                                            {"alerones_hasta", 0.95},
                                                            {"alargamiento_deriva", 1.5},
                                                            {"estrechamiento_deriva", 0.6},
                                                            {"parte_profundidad", 0.2},
                                                            {"forma_ala", shape},
                                                            {"estrechamiento_ala", 0.5},
                                                            {"flecha_ala", 5}});
                });
        };
        const Run json = runTrenquil({"--calcular", "--json", shaped("trapezoidal")});
        QCOMPARE(json.status, 0);
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(root["resultados"].toArray().at(1).toObject().value("texto").toString(),
                 QString("19"));
        const double lambda = 0.5, s = 770, root_ = 2 * 300000 / (1540 * (1 + lambda));
        const double y = s / 3 * (1 + 2 * lambda) / (1 + lambda);
        const std::pair<const char*, double> expected[] = {
            {"cuerda_raiz_mm", root_},
            {"cuerda_punta_mm", lambda * root_},
            {"cuerda_media_geometrica_mm", 300000 / 1540.0},
            {"cma_mm", 2.0 / 3 * root_ * (1 + lambda + lambda * lambda) / (1 + lambda)},
            {"cma_y_mm", y},
            {"cma_x_mm", y * std::tan(5 * std::numbers::pi / 180)},
        };
        for (const auto& [key, value] : expected)
            QVERIFY2(std::abs(root[key].toDouble() - value) < 1e-4,
                     qPrintable(QString("%1: %2").arg(key).arg(root[key].toDouble())));
        const Run text = runTrenquil({"--calcular", shaped("trapezoidal")});
        QVERIFY2(text.out.contains("  Cuerdas: 259.7 mm en la raíz, 129.9 mm en la punta, 194.8 mm "
                                   "de media geométrica; cuerda media aerodinámica de 202 mm, a "
                                   "342.2 mm de la raíz, con su borde de ataque 29.94 mm detrás "
                                   "del de la raíz."),
                 qPrintable(text.out));
        QVERIFY(text.out.contains("con CL máx. 1.099 (1.1 del perfil × cos de la flecha a ¼ de "
                                  "cuerda)."));

        const Run square = runTrenquil({"--calcular", "--json", shaped("rectangular")});
        const QJsonObject rect = QJsonDocument::fromJson(square.out.toUtf8()).object();
        // At one weight, the two kits weighing what their parts weigh apart.
        const auto stallAt1200g = [&](const char* shape) {
            const Run weighed =
                runTrenquil({"--calcular", "--json", "--peso", "1200", shaped(shape)});
            return QJsonDocument::fromJson(weighed.out.toUtf8())
                .object()["velocidad_perdida_km_h"]
                .toDouble();
        };
        for (const char* key : {"cuerda_raiz_mm", "cuerda_punta_mm", "cma_mm"})
            QCOMPARE(rect[key].toDouble(), 190.0);
        QCOMPARE(rect["cma_y_mm"].toDouble(), 385.0);
        QCOMPARE(rect["cma_x_mm"].toDouble(), 0.0);
        QVERIFY(stallAt1200g("rectangular") < stallAt1200g("trapezoidal"));
        const Run squareText = runTrenquil({"--calcular", shaped("rectangular")});
        QVERIFY(!squareText.out.contains("Cuerdas:"));
        QVERIFY(squareText.out.contains("con CL máx. 1.1 del perfil."));
    }

    // The same trapezoid's DXF read back with ezdxf and shapely: the ALA outlines hold the 30 dm²
    // to 0.1 %; each rib station runs from the leading edge swept 5° to the chord the taper gives
    // there, each outer section is its station's chord, and the ribs shrink in a straight line
    // from the root to the tip, all to 0.05 mm. The 1:20 plan states the band on the mean chord:
    // 25 % of 202.02 mm behind its leading edge, 29.94 mm behind the root's, is 80.45 mm. As a
    // rectangle, the file gives the same DXF and SVG as one with no rules, its ALA 154 × 19 cm.
    void aTaperedWingIsBuiltToItsPlanform()
    {
        const auto shaped = [&](const QString& folder, const char* shape) {
            QDir(m_dir.path()).mkpath(folder);
            return design(m_dir.filePath(folder + "/planta.trenquil"), [&](QJsonObject& root) {
                if (!shape)
                    return;
                root.insert("construccion", QJsonObject{{"perfil", "2412"},
                                                        {"alerones", true},
                                                        {"separacion_costillas", 60},
                                                        {"posicion_larguero", 0.3},
                                                        {"cuerda_alerones", 0.25},
                                                        {"alerones_desde", 0.45},
                                                        {"alerones_hasta", 0.95},
                                                        {"alargamiento_deriva", 1.5},
                                                        {"estrechamiento_deriva", 0.6},
                                                        {"parte_profundidad", 0.2},
                                                        {"forma_ala", shape},
                                                        {"estrechamiento_ala", 0.5},
                                                        {"flecha_ala", 5}});
            });
        };
        const auto read = [&](const QString& dxf, double root, double taper, double sweep) {
            QProcess reader;
            reader.start("/usr/bin/python3",
                         {QFINDTESTDATA("../output/read_planform.py"), dxf,
                          QString::fromUtf8(QJsonDocument(QJsonObject{{"root", root},
                                                                      {"taper", taper},
                                                                      {"sweep", sweep},
                                                                      {"span", 1540}})
                                                .toJson(QJsonDocument::Compact))});
            reader.waitForFinished(-1);
            return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
        };
        const auto write = [&](const QString& folder, const char* shape) {
            const QString d = shaped(folder, shape);
            const Run run = runTrenquil({"--calcular", "--dxf", m_dir.filePath(folder + "/a.dxf"),
                                         "--svg", m_dir.filePath(folder + "/a.svg"), "--pdf",
                                         m_dir.filePath(folder + "/a.pdf"), d},
                                        {"SOURCE_DATE_EPOCH=0"});
            QVERIFY2(run.status == 0, qPrintable(run.err));
        };
        write("trapecio", "trapezoidal");
        const QJsonObject t =
            read(m_dir.filePath("trapecio/a.dxf"), 2 * 300000 / (1540 * 1.5), 0.5, 5);
        QCOMPARE(t["outlines"].toInt(), 2);
        QVERIFY2(std::abs(t["area"].toDouble() - 300000) <= 300,
                 qPrintable(QJsonDocument(t).toJson()));
        // 14 on each half and the joint's: 60 mm apart at most, and at the ailerons' ends.
        QCOMPARE(t["stations"].toInt(), 29);
        QCOMPARE(t["sections"].toInt(), 30);
        QCOMPARE(t["ribs"].toInt(), 30);
        for (const char* miss : {"station_miss", "section_miss", "linear_miss"})
            QVERIFY2(t[miss].toDouble() < 0.05, qPrintable(QJsonDocument(t).toJson()));
        QVERIFY(t["tip_rib"].toDouble() < t["root_rib"].toDouble() * 0.6);
        QProcess pdftotext;
        pdftotext.start("pdftotext", {m_dir.filePath("trapecio/a.pdf"), "-"});
        QVERIFY(pdftotext.waitForFinished(-1));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        QVERIFY2(text.contains("Centrado para el primer vuelo (banda): de 8.04 a 9.66 cm del borde "
                               "de ataque en la raíz (25.00 % a 33.00 % de la cuerda media, "
                               "20.20 cm)."),
                 qPrintable(text));
        QVERIFY(
            text.contains("Ala en planta trapezoidal, estrechamiento 0.5, flecha del borde de "
                          "ataque 5°: costillas de 259.7 mm en la raíz a 129.9 mm en la punta"));

        write("rectangulo", "rectangular");
        write("sin-reglas", nullptr);
        const QJsonObject r = read(m_dir.filePath("rectangulo/a.dxf"), 190, 1, 0);
        QCOMPARE(r["area"].toDouble(), 1540.0 * 190);
        QCOMPARE(r["linear_miss"].toDouble(), 0.0);
        for (const char* file : {"a.dxf", "a.svg", "a.pdf"})
            QVERIFY2(contents(m_dir.filePath(QString("rectangulo/") + file)) ==
                         contents(m_dir.filePath(QString("sin-reglas/") + file)),
                     file);
    }

    // Every planform but the rectangle keeps the wing's 30 dm² on the ALA layer, to 0.1 %, read
    // back with ezdxf and shapely. The ellipse's ribs end short of its tip, where its chord
    // does, and say so.
    void everyPlanformKeepsTheWingsArea_data()
    {
        QTest::addColumn<QString>("shape");
        // The ribs' line in the DXF's notes (written in Latin-1: its ASCII alone), worked by
        // hand: root = 2 × area / (span × (1 + λ)), for two panels area / (span × (η + (1 − η)(1
        // + λ)/2)), for the ellipse 4 × area / (π × span).
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<QByteArray>("tip");
        // clang-format off
        QTest::newRow("trapezoid")  << "trapezoidal" << QByteArray("costillas de 278.3 mm en la ra") << QByteArray("a 111.3 mm en la punta");
        QTest::newRow("two panels") << "dos_tramos"  << QByteArray("costillas de 246.6 mm en la ra") << QByteArray("a 98.6 mm en la punta");
        QTest::newRow("ellipse")    << "eliptica"    << QByteArray("costillas de 248 mm en la ra")   << QByteArray("de balsa maciza, lijada a la planta.");
        // clang-format on
    }

    void everyPlanformKeepsTheWingsArea()
    {
        QFETCH(QString, shape);
        QFETCH(QByteArray, root);
        QFETCH(QByteArray, tip);
        const QString d = design(m_dir.filePath(shape + ".trenquil"), [&](QJsonObject& root) {
            root.insert("construccion", QJsonObject{{"perfil", "2412"},
                                                    {"alerones", true},
                                                    {"separacion_costillas", 60},
                                                    {"posicion_larguero", 0.3},
                                                    {"cuerda_alerones", 0.25},
                                                    {"alerones_desde", 0.45},
                                                    {"alerones_hasta", 0.95},
                                                    {"alargamiento_deriva", 1.5},
                                                    {"estrechamiento_deriva", 0.6},
                                                    {"parte_profundidad", 0.2},
                                                    {"forma_ala", shape},
                                                    {"estrechamiento_ala", 0.4},
                                                    {"flecha_ala", 12},
                                                    {"tramo_central", 0.3}});
        });
        const QString dxf = m_dir.filePath(shape + ".dxf");
        const Run run = runTrenquil({"--calcular", "--dxf", dxf, d});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(contents(dxf).contains(root), root.constData());
        QVERIFY2(contents(dxf).contains(tip), tip.constData());
        QProcess reader;
        reader.start("/usr/bin/python3", {QFINDTESTDATA("../output/read_planform.py"), dxf,
                                          R"({"root": 1, "taper": 1, "sweep": 0, "span": 1540})"});
        QVERIFY(reader.waitForFinished(-1));
        const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
        QCOMPARE(read["outlines"].toInt(), 2);
        QVERIFY2(std::abs(read["area"].toDouble() - 300000) <= 300,
                 qPrintable(QString::number(read["area"].toDouble())));
    }

    // Rules beyond what can be built, as a careless hand or a hostile file writes them: each
    // output is refused, status 2, naming the rule and its bounds, before any builder sees it;
    // within 3 GB of address space (a sheeting of 2.4e13 mm grew the ribs' inset without end).
    void rulesBeyondWhatCanBeBuiltAreRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        const struct {
            const char* key;
            double value;
            const char* message;
            bool everyOutput = true;
        } rules[] = {
            // clang-format off
            {"espesor_forrado", 1e15, "«Espesor del forrado (mm)», 1e+15 mm, no se puede construir: debe estar entre 0 mm y 25 mm."},
            {"espesor_forrado", 2.4e13, "«Espesor del forrado (mm)», 2.4e+13 mm, no se puede construir"},
            {"separacion_cuadernas", 1e12, "«Separación de cuadernas (mm)», 1e+12 mm, no se puede construir: debe estar entre 1 mm y 10000 mm."},
            // Beyond any aeroplane, each refused as it is read.
            {"parte_profundidad", 1e308, "«Timón de profundidad, % del estabilizador» no es un número y no se puede construir: debe estar entre 1 % y 99 %.", false},
            {"parte_profundidad", -5, "«Timón de profundidad, % del estabilizador», -500 %,", false},
            {"separacion_costillas", 0, "«Separación de costillas (mm)», 0 mm, no se puede construir: debe estar entre 1 mm y 10000 mm.", false},
            {"ancho_larguero", 500, "«Ancho del larguero (mm)», 500 mm,", false},
            {"alargamiento_deriva", 1e308, "«Alargamiento de la deriva», 1e+308, no se puede construir: debe estar entre 0.2 y 10.", false},
            {"incidencia_ala", 30, "«Incidencia del ala (°)», 30°, no se puede construir: debe estar entre -10° y 10°.", false},
            {"alto_fuselaje", 1e308, "«Alto del fuselaje (mm)», 1e+308 mm,", false},
            {"flecha_ala", 50, "«Flecha del borde de ataque (°)», 50°, no se puede construir: debe estar entre -10° y 45°.", false},
            {"estrechamiento_ala", 0.1, "«Estrechamiento del ala (punta / raíz)», 0.1, no se puede construir: debe estar entre 0.2 y 1.", false},
            {"torsion_punta", 6, "«Torsión en la punta (°)», 6°,", false},
            {"estrechamiento_estabilizador", 1.5, "«Estrechamiento del estabilizador», 1.5,", false},
            // clang-format on
        };
        for (const auto& rule : rules)
            for (const char* output : {"--dxf", "--pdf", "--real", "--corte"})
                if (rule.everyOutput || output == std::string_view("--dxf"))
                    QTest::addRow("%s %g %s", rule.key, rule.value, output)
                        << rule.key << rule.value << output << rule.message;
    }

    void rulesBeyondWhatCanBeBuiltAreRefused()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the sanitizer's shadow memory counts against the limit");
#endif
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(QString, output);
        QFETCH(QString, message);
        const QString d = design(m_dir.filePath("reglas.trenquil"), [&](QJsonObject& root) {
            QJsonObject rules{{"perfil", "2412"},
                              {"alerones", true},
                              {"separacion_costillas", 60},
                              {"posicion_larguero", 0.3},
                              {"cuerda_alerones", 0.25},
                              {"alerones_desde", 0.45},
                              {"alerones_hasta", 0.95},
                              {"alargamiento_deriva", 1.5},
                              {"estrechamiento_deriva", 0.6},
                              {"parte_profundidad", 0.2}};
            rules.insert(key, value);
            root.insert("construccion", rules);
        });
        const QString out = m_dir.filePath("salida");
        const Run run = runTrenquil({"--calcular", output, out, d}, {}, [] {
            constexpr rlim_t limit = rlim_t(3) << 30;
            const rlimit space{limit, limit};
            setrlimit(RLIMIT_AS, &space);
        });
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("«" + key + "» de la construcción: el valor de " + message),
                 qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(out));
    }

    // The park flyer (6 dm², aspect ratio 6, aerobatic, short): its 0012 is thinner at the
    // trailing edge's front than its two sheets, and the stock was "10 × nan"; the stock now
    // reaches forward to where the rib has its least face.
    void theParkFlyersTrailingEdgeIsANumber()
    {
        const QString d = design(m_dir.filePath("parque.trenquil"), [&](QJsonObject& root) {
            QJsonObject fields = root.value("campos").toObject();
            fields.insert("AreaIntro", "6");
            root.insert("campos", fields);
            root.insert("alargamiento", 6);
            setOption(root, "OpcionNormal", false);
            setOption(root, "OpcionAcrobatico", true);
            setOption(root, "MomentoNormal", false);
            setOption(root, "MomentoCorto", true);
        });
        const QString svg = m_dir.filePath("parque.svg");
        const QString dxf = m_dir.filePath("parque.dxf");
        const Run run = runTrenquil({"--calcular", "--svg", svg, "--dxf", dxf, d});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QByteArray plan = contents(svg);
        // Its rib ends at a face of 1.5 mm, where the trailing edge starts.
        QVERIFY(plan.contains("mm (hasta una cara de costilla de 1.5 mm)"));
        const QRegularExpression notANumber("\\b(nan|inf)\\b",
                                            QRegularExpression::CaseInsensitiveOption);
        for (const QByteArray& bytes : {plan, contents(dxf)}) {
            QVERIFY(!bytes.isEmpty());
            QVERIFY(!QString::fromLatin1(bytes).contains(notANumber));
        }
    }

    // Four designs a builder would try, through every output: the wing's covering read back
    // from the DXF and the cut folder by a reader of its own (ezdxf, shapely, its own NACA
    // model) and fitted as a builder fits it, each skin round the section and on its rib, each
    // cap over its rib, each web between the caps, each FORRADO and ALMAS piece on a sheet and
    // in materiales.csv; no number that is not finite in any output.
    void theWingGoesTogether_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("moments");
        QTest::addColumn<QString>("airfoil");
        QTest::addColumn<QString>("sheeting");
        QTest::addColumn<bool>("ailerons");
        // clang-format off
        QTest::newRow("0.6 m park flyer") << "6"  << ""   << 6  << "OpcionAcrobatico" << "MomentoCorto"  << "0012" << "todo"           << true;
        QTest::newRow("worked example")   << "30" << ""   << 8  << "OpcionNormal"     << "MomentoNormal" << "2412" << "hasta_larguero" << true;
        QTest::newRow("2.5 m glider")     << "50" << ""   << 13 << "OpcionVelero"     << "MomentoLargo"  << "4412" << "hasta_larguero" << false;
        QTest::newRow("10 cc engine")     << "30" << "10" << 8  << "OpcionNormal"     << "MomentoNormal" << "2412" << "hasta_larguero" << true;
        // clang-format on
    }

    void theWingGoesTogether()
    {
        QFETCH(QString, area);
        QFETCH(QString, engine);
        QFETCH(int, ratio);
        QFETCH(QString, type);
        QFETCH(QString, moments);
        QFETCH(QString, airfoil);
        QFETCH(QString, sheeting);
        QFETCH(bool, ailerons);
        const QString name = QString(QTest::currentDataTag()).replace(' ', '-');
        const QString d = design(m_dir.filePath(name + ".trenquil"), [&](QJsonObject& root) {
            QJsonObject fields = root.value("campos").toObject();
            fields.insert("AreaIntro", area);
            if (!engine.isEmpty())
                fields.insert("MotorIntro", engine);
            root.insert("campos", fields);
            root.insert("alargamiento", ratio);
            for (const char* option : {"OpcionNormal", "MomentoNormal"})
                setOption(root, option, false);
            setOption(root, engine.isEmpty() ? "OpcionArea" : "OpcionMotor", true);
            if (!engine.isEmpty())
                setOption(root, "OpcionArea", false);
            setOption(root, qPrintable(type), true);
            setOption(root, qPrintable(moments), true);
        });
        const QString dxf = m_dir.filePath(name + ".dxf");
        const QString real = m_dir.filePath(name + "-real.pdf");
        const QString kit = m_dir.filePath(name + "-corte");
        const Run run =
            runTrenquil({"--calcular", "--dxf", dxf, "--real", real, "--corte", kit, d});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QProcess reader;
        const QJsonObject facts{
            {"airfoil", airfoil}, {"sheeting", sheeting}, {"ailerons", ailerons}};
        reader.start("/usr/bin/python3",
                     {QFINDTESTDATA("../output/read_covering.py"), dxf, kit,
                      QString::fromUtf8(QJsonDocument(facts).toJson(QJsonDocument::Compact))});
        QVERIFY(reader.waitForFinished(-1));
        const QByteArray out = reader.readAllStandardOutput();
        const QJsonObject read = QJsonDocument::fromJson(out).object();
        QVERIFY2(!read.isEmpty(), out + reader.readAllStandardError());
        QVERIFY2(read["failures"].toArray().isEmpty(), out.constData());
        QVERIFY(read["skins"].toInt() >= 4);
        // Ribs 1 and 2 of each half, which the joiner passes.
        QCOMPARE(read["slotted"].toInt(), 4);
        // No nan or inf in the DXF, the cut folder's files or the 1:1 plan's text.
        const QRegularExpression notANumber("\\b(nan|inf)\\b",
                                            QRegularExpression::CaseInsensitiveOption);
        QStringList files{dxf};
        for (const QFileInfo& file : QDir(kit).entryInfoList({"*.dxf", "*.svg", "*.csv"}))
            files << file.filePath();
        for (const QString& file : files)
            QVERIFY2(!QString::fromUtf8(contents(file)).contains(notANumber), qPrintable(file));
        QProcess pdftotext;
        pdftotext.start("pdftotext", {real, "-"});
        QVERIFY(pdftotext.waitForFinished(-1));
        QVERIFY(!QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(notANumber));
    }

    // `trenquil diseño.trenquil` from a shell or a double-click (%f) starts the windows with
    // that design; nothing else is asked of the command line then.
    // A 16 m wing's DXF runs to some 78 MB; it goes to disk as it is made, so the program
    // writes it whole with less room for its data than that (it held the whole text in memory,
    // twice, and died of it).
    void aBigDxfIsWrittenInLittleMemory()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the sanitizer's shadow memory counts against the limit");
#endif
        constexpr rlim_t limit = 48 << 20;
        const QString d = design(m_dir.filePath("grande.trenquil"), [&](QJsonObject& root) {
            QJsonObject fields = root.value("campos").toObject();
            fields.insert("AreaIntro", "6400");
            root.insert("campos", fields);
            root.insert("alargamiento", 4);
        });
        const QString out = m_dir.filePath("grande.dxf");
        const Run written = runTrenquil({"--calcular", "--dxf", out, d}, {}, [] {
            const rlimit data{limit, limit};
            setrlimit(RLIMIT_DATA, &data);
        });
        QVERIFY2(written.status == 0, qPrintable(written.err));
        QVERIFY2(QFileInfo(out).size() > qint64(limit),
                 qPrintable(QString::number(QFileInfo(out).size())));
    }

    // A packager's or a script's rebuild: with SOURCE_DATE_EPOCH set, two runs give the same
    // bytes in every output, from the worked example to a 16 m wing (whose 1:20 plan is on no
    // page), dated by it.
    void everyOutputIsTheSameFromRunToRun_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("aspectRatio");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("worked example")
            << "30" << 8 << QStringList{"--pdf",  "plano.pdf", "--svg", "plano.svg",
                                        "--real", "real.pdf",  "--dxf", "contornos.dxf"};
        QTest::newRow("16 m") << "6400" << 4
                              << QStringList{"--real", "real.pdf", "--dxf", "contornos.dxf"};
    }
    void everyOutputIsTheSameFromRunToRun()
    {
        QFETCH(QString, area);
        QFETCH(int, aspectRatio);
        QFETCH(QStringList, names);
        const QString d = design(m_dir.filePath("mismo.trenquil"), [&](QJsonObject& root) {
            QJsonObject fields = root.value("campos").toObject();
            fields.insert("AreaIntro", area);
            root.insert("campos", fields);
            root.insert("alargamiento", aspectRatio);
        });
        std::map<QString, QByteArray> first;
        for (int run = 0; run < 2; ++run) {
            const QDir out(m_dir.filePath(QString("mismo-%1").arg(run)));
            QVERIFY(out.mkpath("."));
            QStringList arguments{"--calcular", "--papel", "A4"};
            for (qsizetype i = 0; i < names.size(); i += 2)
                arguments << names[i] << out.filePath(names[i + 1]);
            // 2026-01-02 03:04:05 UTC.
            const Run written = runTrenquil(arguments << d, {"SOURCE_DATE_EPOCH=1767323045"});
            QVERIFY2(written.status == 0, qPrintable(written.err));
            for (qsizetype i = 1; i < names.size(); i += 2) {
                const QString& name = names[i];
                QFile file(out.filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                if (name.endsWith(".pdf"))
                    QVERIFY2(bytes.contains("/CreationDate (D:20260102030405Z)"), qPrintable(name));
                if (name.endsWith(".svg"))
                    QVERIFY(QString::fromUtf8(bytes).contains("2 de enero de 2026"));
                if (run == 0)
                    first[name] = bytes;
                else
                    QVERIFY2(bytes == first[name], qPrintable(name + " differs"));
            }
        }
    }

    // Each document's title names the design, from its file's name, and what the document is;
    // the templates of the cut folder are not the 1:1 plan.
    void eachDocumentsTitleNamesTheDesignAndWhatItIs()
    {
        const QString d = design(m_dir.filePath("ala grande.trenquil"));
        const QDir out(m_dir.filePath("titulos"));
        QVERIFY(out.mkpath("."));
        const Run written = runTrenquil(
            {"--calcular", "--pdf", out.filePath("plano.pdf"), "--svg", out.filePath("plano.svg"),
             "--real", out.filePath("real.pdf"), "--corte", out.filePath("corte"), d});
        QVERIFY2(written.status == 0, qPrintable(written.err));
        const auto title = [&](const QString& pdf) {
            static const QRegularExpression line(R"(^Title:\s+(.*)$)",
                                                 QRegularExpression::MultilineOption);
            return line.match(run("pdfinfo", {"-enc", "UTF-8", out.filePath(pdf)})).captured(1);
        };
        QCOMPARE(title("plano.pdf"), QString("«ala grande» — planta 1:20 — Trenquil"));
        QCOMPARE(title("real.pdf"), QString("«ala grande» — plano a tamaño real — Trenquil"));
        QCOMPARE(title("corte/plantillas.pdf"),
                 QString("«ala grande» — plantillas de corte a tamaño real — Trenquil"));
        QFile svg(out.filePath("plano.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(svg.readAll())
                    .contains("<title>«ala grande» — planta 1:20 — Trenquil</title>"));
    }

    void aDesignNamedAloneOpensInTheWindow()
    {
        QByteArray program("trenquil"), file("/tmp/ala grande.trenquil");
        char* argv[] = {program.data(), file.data(), nullptr};
        const CommandLine line = runCommandLine(2, argv);
        QVERIFY(!line.status);
        QCOMPARE(line.designToOpen, QString("/tmp/ala grande.trenquil"));
        char* bare[] = {program.data(), nullptr};
        QVERIFY(!runCommandLine(1, bare).status && runCommandLine(1, bare).designToOpen.isEmpty());
    }

    void aBadFileGivesStatusTwoAndItsReason()
    {
        const QString path = m_dir.filePath("roto.trenquil");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"formato\": ");
        file.close();
        for (const QStringList& arguments : {QStringList{"--calcular", path},
                                             QStringList{"--pdf", m_dir.filePath("x.pdf"), path}}) {
            const Run run = runTrenquil(arguments);
            QCOMPARE(run.status, 2);
            QCOMPARE(run.out, QString());
            QVERIFY2(run.err.startsWith("No se ha podido abrir «roto.trenquil»: "),
                     qPrintable(run.err));
        }
        QVERIFY(!QFile::exists(m_dir.filePath("x.pdf")));
    }
};

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
