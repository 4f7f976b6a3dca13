// "Construcción…" over the worked example's sketch, filled in as a user fills it: each bad
// value is named in a message and changes nothing; good values are what the DXF then cuts.
#include "output/common/plan_text.h"
#include "output/full_size/pdf.h"
#include "tests/support/window_test_support.h"
#include "tests/support/worked_example.h"
#include "ui/construction_dialog/construction_dialog.h"
#include "ui/sketch_window/form2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <optional>

using namespace trenquil;

class TestConstructionDialog : public QObject {
    Q_OBJECT

    // Opens the dialog, types each field's text (an empty one cleared), picks the sheeting
    // where given and each list's item in `choices` (a check box clicked to the state given),
    // chooses the section files in turn with "Elegir…" (the last kept), and presses OK; notes
    // every box and cancels if the dialog stays open.
    QStringList fillInAll(Form2& sketch, const std::map<QString, QString>& fields,
                          std::optional<int> sheeting, QStringList sectionFiles, bool& stayed,
                          QString* sectionShown = nullptr,
                          const std::map<QString, int>& choices = {})
    {
        QStringList messages;
        stayed = false;
        bool typed = false;
        // Between a click on "Elegir…" and its file dialog's answer.
        bool choosing = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages << box->text();
                box->button(QMessageBox::Ok)->click();
            } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                if (!choosing)
                    return;
                files->selectFile(sectionFiles.front());
                if (files->selectedFiles().value(0) != sectionFiles.front())
                    return;
                sectionFiles.removeFirst();
                choosing = false;
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            } else if (auto* dialog = qobject_cast<ConstructionDialog*>(modal)) {
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                // Until the file dialog has answered and the choice is taken.
                if (choosing || dialog->findChild<QFileDialog*>())
                    return;
                if (!sectionFiles.isEmpty()) {
                    choosing = true;
                    QMetaObject::invokeMethod(dialog->findChild<QPushButton*>("ElegirPerfil"),
                                              "click", Qt::QueuedConnection);
                    return;
                }
                if (sectionShown)
                    *sectionShown =
                        dialog->findChild<QLabel*>("PerfilFichero")->text() +
                        (dialog->findChild<QLineEdit*>("Perfil")->isEnabled() ? ""
                                                                              : " (NACA apagado)");
                if (typed) {
                    stayed = true;
                    buttons->button(QDialogButtonBox::Cancel)->click();
                    return;
                }
                for (const auto& [name, value] : fields) {
                    auto* field = dialog->findChild<QLineEdit*>(name);
                    field->selectAll();
                    if (value.isEmpty())
                        QTest::keyClick(field, Qt::Key_Delete);
                    else
                        QTest::keyClicks(field, value);
                }
                if (sheeting)
                    dialog->findChild<QComboBox*>("Forrado")->setCurrentIndex(*sheeting);
                for (const auto& [name, choice] : choices) {
                    if (auto* box = dialog->findChild<QCheckBox*>(name)) {
                        if (box->isChecked() != bool(choice))
                            QTest::mouseClick(box, Qt::LeftButton, {},
                                              QPoint(box->height() / 2, box->height() / 2));
                    } else
                        dialog->findChild<QComboBox*>(name)->setCurrentIndex(choice);
                }
                typed = true;
                QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok), "click",
                                          Qt::QueuedConnection);
            }
        });
        driver.start(5);
        sketch.chooseConstruction();
        return messages;
    }

    // Types `value` into the field `name` alone, and presses OK.
    QStringList fillIn(Form2& sketch, const char* name, const QString& value, bool& stayed)
    {
        return fillInAll(sketch, {{name, value}}, std::nullopt, {}, stayed);
    }

private Q_SLOTS:
    void badValuesAreNamedAndChangeNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("spacing 0")        << "Separacion"   << "0"    << "El valor de «Separación de costillas (mm)», 0 mm, no se puede construir: debe estar entre 1 mm y 10000 mm.";
        QTest::newRow("spacing negative") << "Separacion"   << "-5"   << "«Separación de costillas (mm)», -5 mm,";
        QTest::newRow("spacing too long") << "Separacion"   << "800"  << "no mayor que la media ala (770 mm)";
        QTest::newRow("spacing not a number") << "Separacion" << "diez" << "«diez» no es un número: Separación de costillas (mm).";
        QTest::newRow("a group separator") << "AnchoLarguero" << "1.500,5" << "«1.500,5» no es un número: Ancho del larguero (mm). Decimales con coma o con punto, sin separar los miles.";
        QTest::newRow("two decimal marks") << "AlargamientoDeriva" << "1,5,0" << "«1,5,0» no es un número: Alargamiento de la deriva.";
        QTest::newRow("sheeting 1e15")    << "EspesorForrado" << "1e15" << "El valor de «Espesor del forrado (mm)», 1e+15 mm, no se puede construir: debe estar entre 0 mm y 25 mm.";
        QTest::newRow("sheeting a third of the rib") << "EspesorForrado" << "8" << "El forrado de 8 mm no deja costilla: el perfil mide 22.8 mm de alto en el larguero. Debe ser de menos de un tercio de ese alto.";
        QTest::newRow("formers 1e12 apart") << "SeparacionCuadernas" << "1e12" << "El valor de «Separación de cuadernas (mm)», 1e+12 mm, no se puede construir: debe estar entre 1 mm y 10000 mm.";
        QTest::newRow("formers farther apart than the fuselage is long") << "SeparacionCuadernas" << "5000" << "La separación de cuadernas de 5000 mm no es válida: debe ser menor que el largo del fuselaje";
        QTest::newRow("NACA 9999")        << "Perfil"       << "9999" << "El perfil «9999»";
        QTest::newRow("NACA 00")          << "Perfil"       << "00"   << "El perfil «00» no es un NACA de cuatro cifras";
        QTest::newRow("spar too deep")    << "AltoLarguero" << "12"   << "El larguero de 6 × 12 mm no cabe en la costilla";
        QTest::newRow("dihedral 45°")     << "Diedro"       << "45"   << "El valor de «Diedro por media ala (°)», 45°, no se puede construir: debe estar entre 0° y 15°.";
        QTest::newRow("sheeting thicker than the rib") << "EspesorForrado" << "12" << "El forrado de 12 mm no deja costilla: el perfil mide 22.8 mm de alto en el larguero.";
        QTest::newRow("joiner longer than the half") << "VanosUnion" << "20" << "La unión sobre 20 vanos no es válida: debe ser un número entero de vanos, de 1 a los 14 de la media ala.";
        QTest::newRow("leading edge to the spar") << "BordeAtaque" << "60" << "El borde de ataque de 60 mm llega al larguero, a 54 mm del borde.";
        QTest::newRow("short stock")      << "LargoListones" << "50"  << "El valor de «Largo de los listones (mm)», 50 mm, no se puede construir: debe estar entre 100 mm y 10000 mm.";
        QTest::newRow("tail sheet 30 mm") << "EspesorCola"  << "30"   << "El valor de «Balsa de la cola (mm)», 30 mm, no se puede construir: debe estar entre 0.5 mm y 25 mm.";
        QTest::newRow("fuselage narrower than its sides") << "AnchoFuselaje" << "5" << "El fuselaje de 5 mm de ancho no deja sitio entre sus laterales de 2 mm.";
        QTest::newRow("wing seat deeper than the side") << "AltoFuselaje" << "5" << "El asiento del ala, de 9.3 mm de hondo, no cabe en el lateral de 5 mm de alto.";
        QTest::newRow("formers closer than their thickness") << "SeparacionCuadernas" << "4" << "La separación de cuadernas de 4 mm no es válida: debe ser al menos el doble de su espesor (6 mm).";
        QTest::newRow("incidence 12°")    << "IncidenciaAla" << "12"  << "El valor de «Incidencia del ala (°)», 12°, no se puede construir: debe estar entre -10° y 10°.";
        QTest::newRow("fuselage sheet 30 mm") << "EspesorFuselaje" << "30" << "El valor de «Balsa del fuselaje (mm)», 30 mm, no se puede construir: debe estar entre 0.5 mm y 25 mm.";
        QTest::newRow("a negative kerf")   << "Corte"        << "-1"   << "El valor de «Corte del láser (mm)», -1 mm, no se puede construir: debe estar entre 0 mm y 2 mm.";
        QTest::newRow("balsa 5 mm wide")   << "AnchoBalsa"   << "5"    << "El valor de «Ancho de la balsa (mm)», 5 mm, no se puede construir: debe estar entre 10 mm y 5000 mm.";
        QTest::newRow("balsa as heavy as oak") << "DensidadBalsa" << "700" << "El valor de «Densidad de la balsa (kg/m³)», 700, no se puede construir: debe estar entre 40 y 400.";
        QTest::newRow("glue 150 %")        << "Pegamento"    << "150"  << "El valor de «Pegamento, % del peso de la madera», 150 %, no se puede construir: debe estar entre 0 % y 100 %.";
        QTest::newRow("taper 0.1")         << "EstrechamientoAla" << "0.1" << "El valor de «Estrechamiento del ala (punta / raíz)», 0.1, no se puede construir: debe estar entre 0.2 y 1.";
        QTest::newRow("sweep 50°")         << "FlechaAla"    << "50"   << "El valor de «Flecha del borde de ataque (°)», 50°, no se puede construir: debe estar entre -10° y 45°.";
        QTest::newRow("washout 6°")        << "TorsionPunta" << "6"    << "«Torsión en la punta (°)», 6°,";
        QTest::newRow("stabiliser taper 2") << "EstrechamientoEstabilizador" << "2" << "«Estrechamiento del estabilizador», 2,";
        // clang-format on
    }

    void badValuesAreNamedAndChangeNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // The decimal comma where a row says so, else the point.
        Form2 sketch(examples::workedExampleResults(message.contains("con coma")
                                                        ? NumberFormat::decimalComma()
                                                        : NumberFormat::decimalPoint()));
        const Construction before = sketch.construction();
        bool stayed = false;
        const QStringList messages = fillIn(sketch, qPrintable(field), value, stayed);
        QVERIFY(stayed);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(message), qPrintable(messages.front()));
        QCOMPARE(sketch.construction().ribSpacing, before.ribSpacing);
        QCOMPARE(sketch.construction().airfoil, before.airfoil);
        QCOMPARE(sketch.construction().sparHeight, before.sparHeight);
    }

    // A percentage is the fraction typed, to the last bit: 95 % is 0.95, 2,5 is 2.5 with a
    // decimal comma; the dialog shows the user's mark and says it takes either.
    void numbersAreReadWithTheUsersDecimalMark()
    {
        Form2 sketch(examples::workedExampleResults(NumberFormat::decimalComma()));
        bool stayed = false;
        QCOMPARE(fillIn(sketch, "AleronHasta", "95", stayed), QStringList());
        QVERIFY(sketch.construction().aileronTo == 0.95);
        QCOMPARE(fillIn(sketch, "AlargamientoDeriva", "2,5", stayed), QStringList());
        QCOMPARE(sketch.construction().finAspectRatio, 2.5);
        ConstructionDialog dialog(sketch.construction(), {}, NumberFormat::decimalComma());
        QCOMPARE(dialog.findChild<QLabel*>("Decimales")->text(),
                 QString("Decimales con coma o con punto, sin separar los miles."));
        QCOMPARE(dialog.findChild<QLineEdit*>("AlargamientoDeriva")->text(), QString("2,5"));
    }

    // In Spain and in the United States alike, a comma or a point is the decimal mark and no
    // digit-group separator is taken: "1.500,5" would be 1500.5 in one and 1.5005 in the other.
    void eitherDecimalMarkInAnyLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("length");
        for (const char* locale : {"es_ES", "en_US"}) {
            QTest::addRow("%s point", locale) << locale << "1500.5" << 1500.5;
            QTest::addRow("%s comma", locale) << locale << "1500,5" << 1500.5;
            QTest::addRow("%s grouped", locale) << locale << "1.500,5" << 0.0;
            QTest::addRow("%s grouped the other way", locale) << locale << "1,500.5" << 0.0;
            QTest::addRow("%s grouped by a space", locale) << locale << "1 500,5" << 0.0;
        }
    }

    void eitherDecimalMarkInAnyLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, length);
        Form2 sketch(examples::workedExampleResults(numberFormatOf(QLocale(locale))));
        const Construction before = sketch.construction();
        bool stayed = false;
        const QStringList messages = fillIn(sketch, "LargoListones", typed, stayed);
        if (length > 0) {
            QCOMPARE(messages, QStringList());
            QCOMPARE(sketch.construction().stockLength, length);
        } else {
            QVERIFY(stayed);
            QCOMPARE(messages, QStringList{"«" + typed +
                                           "» no es un número: Largo de los listones (mm). "
                                           "Decimales con coma o con punto, sin separar los "
                                           "miles."});
            QCOMPARE(sketch.construction().stockLength, before.stockLength);
        }
    }

    // Ribs at most 50 mm apart and at the ailerons' ends: 7 + 8 + 1 bays and 17 ribs a half,
    // 34 to cut; every output the sketch's menu writes states and cuts them so.
    void goodValuesAreWhatEveryOutputUses()
    {
        Form2 sketch(examples::workedExampleResults());
        bool stayed = false;
        QCOMPARE(fillIn(sketch, "Separacion", "50", stayed), QStringList());
        QVERIFY(!stayed);
        QCOMPARE(sketch.construction().ribSpacing, 50.0);
        QTemporaryDir dir;
        int written = 0;
        for (const Form2::Output& output : Form2::outputs()) {
            if (!output.format || QString(output.format->suffix) == "png")
                continue;
            const QString path =
                dir.filePath(QString("salida%1.%2").arg(written++).arg(output.format->suffix));
            QCOMPARE(sketch.write(*output.format, path).problem(), QString());
            QString text;
            if (QString(output.format->suffix) == "pdf") {
                QProcess pdftotext;
                pdftotext.start("pdftotext", {path, "-"});
                QVERIFY(pdftotext.waitForFinished(-1));
                text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
            } else {
                // The cut folder's bill counts the ribs.
                QFile file(output.format->folder ? QDir(path).filePath("materiales.csv") : path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                text = QString::fromUtf8(file.readAll()).simplified();
            }
            const QString expected = output.format->folder ? "pieza,balsa,1.5,Costilla,34"
                                     : QString(output.format->suffix) == "stl" ? "34 costillas"
                                     : QString(output.format->suffix) == "dxf"
                                         ? "Costillas: 34, de la 1 a la 17 en cada media ala"
                                         : "a 50 mm o menos y en los extremos de medias alas y "
                                           "alerones: 34.";
            QVERIFY2(text.contains(expected), qPrintable(path));
        }
        QCOMPARE(written, 6);
    }

    // The weight's rules as typed: the 1:20 plan states them and weighs the kit by them, lighter
    // with lighter balsa.
    void theWeightsRulesWeighTheKit()
    {
        const auto planText = [](Form2& sketch, const QString& path) {
            for (const Form2::Output& output : Form2::outputs())
                if (output.format && QString(output.format->suffix) == "pdf" &&
                    !output.format->fullSize) {
                    if (!sketch.write(*output.format, path).problem().isEmpty())
                        return QString();
                    QProcess pdftotext;
                    pdftotext.start("pdftotext", {path, "-"});
                    pdftotext.waitForFinished(-1);
                    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
                }
            return QString();
        };
        const QRegularExpression weighed("Con las piezas y el equipo: (\\d+) g;");
        QTemporaryDir dir;
        Form2 sketch(examples::calculatedDesign("30", 8, Option::OpcionNormal));
        const QString before = planText(sketch, dir.filePath("antes.pdf"));
        QVERIFY2(before.contains("Supuestos del peso: balsa 160 kg/m³, contrachapado 650 kg/m³, "
                                 "entelado 50 g/m² por cara cubierta, pegamento 10 % de la madera"),
                 qPrintable(before));
        bool stayed = false;
        QCOMPARE(fillIn(sketch, "DensidadBalsa", "80", stayed), QStringList());
        QVERIFY(!stayed);
        QCOMPARE(sketch.construction().balsaDensity, 80.0);
        const QString after = planText(sketch, dir.filePath("despues.pdf"));
        QVERIFY2(after.contains("Supuestos del peso: balsa 80 kg/m³, contrachapado 650 kg/m³, "
                                "entelado 50 g/m² por cara cubierta, pegamento 10 % de la madera"),
                 qPrintable(after));
        const auto light = weighed.match(after), heavy = weighed.match(before);
        QVERIFY2(light.hasMatch() && heavy.hasMatch(), qPrintable(after));
        QVERIFY2(light.captured(1).toInt() < heavy.captured(1).toInt(),
                 qPrintable(light.captured(0) + " / " + heavy.captured(0)));
    }

    // Every rule of the wing's structure and the tail as typed, the sheeting picked from its
    // list; a size cleared again follows its rule.
    void theStructuresRulesAreKept()
    {
        Form2 sketch(examples::workedExampleResults());
        bool stayed = false;
        const std::map<QString, QString> typed{{"AnchoLarguero", "8"},   {"AltoLarguero", "3"},
                                               {"AlmaMinima", "2.5"},    {"BordeAtaque", "6"},
                                               {"BordeSalida", "20"},    {"EspesorForrado", "2"},
                                               {"LargoListones", "600"}, {"Diedro", "5"},
                                               {"VanosUnion", "3"},      {"EspesorCola", "4"}};
        QCOMPARE(fillInAll(sketch, typed, int(Sheeting::All), {}, stayed), QStringList());
        QVERIFY(!stayed);
        const Construction& c = sketch.construction();
        QCOMPARE(c.sparWidth, std::optional<double>(8));
        QCOMPARE(c.sparHeight, std::optional<double>(3));
        QCOMPARE(c.sparWeb, 2.5);
        QCOMPARE(c.leadingEdge, std::optional<double>(6));
        QCOMPARE(c.trailingEdge, std::optional<double>(20));
        QCOMPARE(c.sheetThickness, std::optional<double>(2));
        QCOMPARE(c.stockLength, 600.0);
        QCOMPARE(c.dihedral, 5.0);
        QCOMPARE(c.joinerBays, 3.0);
        QCOMPARE(c.tailSheet, std::optional<double>(4));
        QVERIFY(c.sheeting == Sheeting::All);
        std::map<QString, QString> cleared;
        for (const char* size : {"AnchoLarguero", "AltoLarguero", "BordeAtaque", "BordeSalida",
                                 "EspesorForrado", "EspesorCola"})
            cleared[size] = "";
        QCOMPARE(fillInAll(sketch, cleared, int(Sheeting::None), {}, stayed), QStringList());
        const Construction& r = sketch.construction();
        QVERIFY(!r.sparWidth && !r.sparHeight && !r.leadingEdge && !r.trailingEdge &&
                !r.sheetThickness && !r.tailSheet);
        QVERIFY(r.sheeting == Sheeting::None);
        QCOMPARE(r.dihedral, 5.0);
    }

    // The planform as picked and typed: a trapezoid of taper 0.5 swept 5°, checked on the
    // worked example's wing as it shapes it, and kept; the sketch redrawn with it. 10 cm left
    // of the root its trailing edge stands 25.16 cm back (5 mm on the sketch below the 19 cm
    // rectangle's 9.5), where the rectangle had nothing.
    void thePlanformsRulesAreKept()
    {
        Form2 sketch(examples::calculatedDesign("30", 8, Option::OpcionNormal));
        const auto inkBelowTheBox = [&] {
            const QImage& image = sketch.image();
            const double perMm = image.width() / (sketch.width() / (sketch.logicalDpiX() / 25.4));
            const int x = int(std::lround(45 * perMm));
            int ink = 0;
            for (int y = int(std::lround(35.5 * perMm)); y < int(std::lround(40 * perMm)); ++y)
                ink += image.pixel(x, y) != image.pixel(x, int(std::lround(45 * perMm)));
            return ink;
        };
        QCOMPARE(inkBelowTheBox(), 0);
        bool stayed = false;
        QCOMPARE(fillInAll(sketch, {{"EstrechamientoAla", "0.5"}, {"FlechaAla", "5"}}, std::nullopt,
                           {}, stayed, nullptr, {{"FormaAla", 1}}),
                 QStringList());
        QVERIFY(!stayed);
        const Construction& c = sketch.construction();
        QVERIFY(c.wingShape == PlanformShape::Trapezoidal);
        QCOMPARE(c.wingTaper, 0.5);
        QCOMPARE(c.wingSweep, 5.0);
        QCOMPARE(c.stabiliserTaper, 1.0);
        QVERIFY(inkBelowTheBox() > 0);
    }

    // The fuselage's rules as typed and picked, the low wing from its list and the doublers
    // clicked off; every output states them, and with the box clicked off there is none.
    void theFuselagesRulesAreKept()
    {
        Form2 sketch(examples::workedExampleResults());
        bool stayed = false;
        const std::map<QString, QString> typed{
            {"IncidenciaAla", "2"},   {"IncidenciaEstabilizador", "-1"}, {"EmpujeAbajo", "3"},
            {"EmpujeDerecha", "1"},   {"AnchoFuselaje", "70"},           {"AltoFuselaje", "90"},
            {"EspesorFuselaje", "4"}, {"SeparacionCuadernas", "120"}};
        QCOMPARE(fillInAll(sketch, typed, std::nullopt, {}, stayed, nullptr,
                           {{"PosicionAla", int(WingPosition::Low)}, {"Refuerzos", 0}}),
                 QStringList());
        QVERIFY(!stayed);
        const Construction& c = sketch.construction();
        QVERIFY(c.fuselage && !c.doublers && c.wingPosition == WingPosition::Low);
        QCOMPARE(c.wingIncidence, 2.0);
        QCOMPARE(c.stabiliserIncidence, -1.0);
        QCOMPARE(c.downThrust, 3.0);
        QCOMPARE(c.sideThrust, 1.0);
        QCOMPARE(c.fuselageWidth, std::optional<double>(70));
        QCOMPARE(c.fuselageDepth, std::optional<double>(90));
        QCOMPARE(c.fuselageSheet, std::optional<double>(4));
        QCOMPARE(c.formerSpacing, std::optional<double>(120));
        QTemporaryDir dir;
        const auto dxfText = [&] {
            const QString path = dir.filePath("reglas.dxf");
            const Form2::Output* dxf = nullptr;
            for (const Form2::Output& output : Form2::outputs())
                if (output.format && QString(output.format->suffix) == "dxf")
                    dxf = &output;
            if (!dxf || !sketch.write(*dxf->format, path).problem().isEmpty())
                return QString();
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
        };
        const QString text = dxfText();
        QVERIFY(text.contains(QString("Fuselaje de caja de 70 × 90 mm, un tercio en la cola; "
                                      "laterales de 4 mm; ala baja a 2°")));
        QCOMPARE(fillInAll(sketch, {}, std::nullopt, {}, stayed, nullptr, {{"Fuselaje", 0}}),
                 QStringList());
        QVERIFY(!sketch.construction().fuselage);
        const QString without = dxfText();
        QVERIFY(without.contains("Supuestos de construcción"));
        QVERIFY(!without.contains("Laterales del fuselaje"));
    }

    // "Elegir…" takes a coordinate file's section in place of the NACA code, which it turns
    // off; a file that cannot serve is named in a message and the section stays as it was;
    // "Quitar" goes back to the code.
    void aSectionFileIsChosenInTheDialog()
    {
        QTemporaryDir dir;
        const QString crossing = dir.filePath("ocho.dat");
        QFile file(crossing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1 0\n0.6 0.1\n0.4 -0.08\n0 0\n0.4 -0.05\n0.6 -0.1\n1 0\n");
        file.close();
        // As the file dialog names it.
        const QString good =
            QFileInfo(QFINDTESTDATA("../sections/naca4412_lednicer.dat")).canonicalFilePath();
        Form2 sketch(examples::workedExampleResults());
        bool stayed = false;
        QString shown;
        QCOMPARE(fillInAll(sketch, {}, int(Sheeting::ToSpar), {good}, stayed, &shown),
                 QStringList());
        QCOMPARE(shown, QString("NACA 4412 (NACA apagado)"));
        QVERIFY(sketch.construction().section);
        QCOMPARE(sketch.construction().section->points.size(), std::size_t(35));
        QCOMPARE(sketch.construction().airfoil, std::string("2412"));

        const QStringList refused =
            fillInAll(sketch, {}, int(Sheeting::ToSpar), {crossing}, stayed, &shown);
        QCOMPARE(refused, QStringList(QString("El perfil «%1» no se puede usar: se cruza consigo "
                                              "misma al 40 % de la cuerda.")
                                          .arg(crossing)));
        QCOMPARE(shown, QString("NACA 4412 (NACA apagado)"));
        QCOMPARE(sketch.construction().section->name, std::string("NACA 4412"));

        ConstructionDialog dialog(sketch.construction(), {}, NumberFormat::decimalPoint());
        dialog.findChild<QPushButton*>("QuitarPerfil")->click();
        QVERIFY(dialog.findChild<QLineEdit*>("Perfil")->isEnabled());
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dialog.construction().section);
    }
};

QTEST_MAIN(TestConstructionDialog)
#include "test_construction_dialog.moc"
