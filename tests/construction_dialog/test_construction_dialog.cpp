// "Construcción…" over the worked example's sketch, filled in as a user fills it: each bad
// value is named in a message and changes nothing; good values are what the DXF then cuts.
#include "output/full_size.h"
#include "tests/support/window_test_support.h"
#include "tests/support/worked_example.h"
#include "ui/construction_dialog/construction_dialog.h"
#include "ui/sketch_window/form2.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace trenquil;

class TestConstructionDialog : public QObject {
    Q_OBJECT

    // Opens the dialog, types `value` into the field `name`, presses OK, then notes the box
    // and cancels if the dialog stays open.
    QStringList fillIn(Form2& sketch, const char* name, const QString& value, bool& stayed)
    {
        QStringList messages;
        stayed = false;
        bool typed = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages << box->text();
                box->button(QMessageBox::Ok)->click();
            } else if (auto* dialog = qobject_cast<ConstructionDialog*>(modal)) {
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                if (typed) {
                    stayed = true;
                    buttons->button(QDialogButtonBox::Cancel)->click();
                    return;
                }
                auto* field = dialog->findChild<QLineEdit*>(name);
                field->selectAll();
                QTest::keyClicks(field, value);
                typed = true;
                // Queued: the box it may open runs a loop of its own, which this tick must not
                // hold.
                QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok), "click",
                                          Qt::QueuedConnection);
            }
        });
        driver.start(5);
        sketch.chooseConstruction();
        return messages;
    }

private Q_SLOTS:
    void badValuesAreNamedAndChangeNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("spacing 0")        << "Separacion"   << "0"    << "La separación entre costillas de 0 mm no es válida";
        QTest::newRow("spacing negative") << "Separacion"   << "-5"   << "de -5 mm no es válida";
        QTest::newRow("spacing too long") << "Separacion"   << "800"  << "no mayor que la media ala (770 mm)";
        QTest::newRow("spacing not a number") << "Separacion" << "diez" << "«diez» no es un número: Separación de costillas (mm).";
        QTest::newRow("a point, with a comma") << "AnchoLarguero" << "2.5" << "«2.5» no es un número: Ancho del larguero (mm). Escriba los decimales con coma.";
        QTest::newRow("the other decimal mark") << "AlargamientoDeriva" << "1,5" << "«1,5» no es un número: Alargamiento de la deriva. Escriba los decimales con punto.";
        QTest::newRow("NACA 9999")        << "Perfil"       << "9999" << "El perfil «9999»";
        QTest::newRow("NACA 00")          << "Perfil"       << "00"   << "El perfil «00» no es un NACA de cuatro cifras";
        QTest::newRow("spar too deep")    << "AltoLarguero" << "12"   << "El larguero de 6 × 12 mm no cabe en la costilla";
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
    // decimal comma; the dialog says which mark it takes.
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
                 QString("Escriba los decimales con coma."));
        QCOMPARE(dialog.findChild<QLineEdit*>("AlargamientoDeriva")->text(), QString("2,5"));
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
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                text = QString::fromUtf8(file.readAll()).simplified();
            }
            const QString expected = QString(output.format->suffix) == "dxf"
                                         ? "Costillas: 34, de la 1 a la 17 en cada media ala"
                                         : "a 50 mm o menos y en los extremos de medias alas y "
                                           "alerones: 34.";
            QVERIFY2(text.contains(expected), qPrintable(path));
        }
        QCOMPARE(written, 4);
    }
};

QTEST_MAIN(TestConstructionDialog)
#include "test_construction_dialog.moc"
