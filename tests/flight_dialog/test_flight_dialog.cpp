// "Peso y vuelo…" as a user reaches it: the main window's right-click menu after CALCULAR, a
// weight typed, refused and mended, kept in the design and handed to the plans.
#include "tests/support/window_test_support.h"
#include "ui/flight_dialog/flight_dialog.h"
#include "ui/main_window/form1.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>

using namespace trenquil;

class TestFlightDialog : public QObject {
    Q_OBJECT

    // Opens the dialog from the window's menu and runs `use` on it while it is open.
    static void inTheDialog(Form1& window, const std::function<void(FlightDialog&)>& use)
    {
        const QPoint background(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, background,
                                window.mapToGlobal(background));
        QApplication::sendEvent(&window, &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QAction* weight = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == "Peso y vuelo…")
                weight = action;
        QVERIFY(weight);
        menu->close();
        bool used = false;
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = qobject_cast<FlightDialog*>(QApplication::activeModalWidget());
            if (dialog) {
                use(*dialog);
                used = true;
                if (dialog->isVisible())
                    dialog->reject();
            }
        });
        weight->trigger();
        QVERIFY(used);
    }

    static QString figures(FlightDialog& dialog)
    {
        return testing::control<QLabel>(&dialog, "Cifras")->text();
    }

    static void press(FlightDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void aWeightTypedGoesWithTheDesignAndItsPlans()
    {
        Form1 window(QLocale::c());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        testing::chooseWorkedExample(&window);
        testing::control<QLineEdit>(&window, "AreaIntro")->setText("30");
        QTest::mouseClick(testing::control(&window, "Command1"), Qt::LeftButton);
        testing::BoxCloser closer;
        QString estimated, refused, heavy;
        bool stayedOpen = false;
        inTheDialog(window, [&](FlightDialog& dialog) {
            estimated = figures(dialog);
            auto* grams = testing::control<QLineEdit>(&dialog, "Peso");
            QTest::keyClicks(grams, "mucho");
            refused = figures(dialog);
            press(dialog, QDialogButtonBox::Ok);
            stayedOpen = dialog.isVisible();
            grams->clear();
            QTest::keyClicks(grams, "2500");
            heavy = figures(dialog);
            press(dialog, QDialogButtonBox::Ok);
        });
        // Left to the estimate, the kit weighs its parts, and says how it balances.
        QVERIFY2(QRegularExpression(R"(^Peso en vuelo: \d+ g \([\d.]+ oz\), de las piezas, el )"
                                    R"(equipo y el lastre\.\n)")
                     .match(estimated)
                     .hasMatch(),
                 qPrintable(estimated));
        for (const char* line : {"\nPeso de las piezas y el equipo: ",
                                 "\nSupuestos del peso: balsa 160 kg/m³, contrachapado 650 kg/m³",
                                 "\nCentro de gravedad sin lastre: ", "\nLastre: "})
            QVERIFY2(estimated.contains(QString::fromUtf8(line)), line);
        const QString message = "«mucho» no es un número: Peso en vuelo (g). Decimales con coma o "
                                "con punto, sin separar "
                                "los miles.";
        QCOMPARE(refused, message);
        QVERIFY(stayedOpen);
        QCOMPARE(closer.seen.size(), std::size_t(1));
        QCOMPARE(closer.seen.front().text, message);
        QCOMPARE(closer.seen.front().format, Qt::PlainText);
        QVERIFY2(heavy.contains("Carga alar: 83.5 g/dm² (27.4 oz/ft²), cargado para un "
                                "entrenador; de acrobático."),
                 qPrintable(heavy));
        QCOMPARE(window.design().weight, std::optional(2500.0));

        QTest::mouseClick(testing::control(&window, "Command2"), Qt::LeftButton);
        QVERIFY(window.sketch());
        QCOMPARE(window.sketch()->model()->weight(), std::optional(2500.0));

        // Back to the estimate; a cancel keeps what was there.
        inTheDialog(window, [&](FlightDialog& dialog) {
            QCOMPARE(testing::control<QLineEdit>(&dialog, "Peso")->text(), QString("2500"));
            testing::control<QRadioButton>(&dialog, "PesoEstimado")->click();
            press(dialog, QDialogButtonBox::Cancel);
        });
        QCOMPARE(window.design().weight, std::optional(2500.0));
        inTheDialog(window, [&](FlightDialog& dialog) {
            testing::control<QRadioButton>(&dialog, "PesoEstimado")->click();
            QVERIFY(figures(dialog).contains("de las piezas, el equipo y el lastre"));
            press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(window.design().weight, std::nullopt);
        testing::deleteSketchWindows();
    }

    // The weight in Spain and in the United States alike: a comma or a point is the decimal
    // mark, never a digit-group separator, and the dialog says so under the field.
    void aWeightTakesEitherDecimalMark_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("grams");
        for (const char* locale : {"es_ES", "en_US"}) {
            QTest::addRow("%s point", locale) << locale << "1500.5" << 1500.5;
            QTest::addRow("%s comma", locale) << locale << "1500,5" << 1500.5;
            QTest::addRow("%s grouped", locale) << locale << "1.500,5" << 0.0;
            QTest::addRow("%s grouped the other way", locale) << locale << "1,500.5" << 0.0;
            QTest::addRow("%s a point alone", locale) << locale << "1.500" << 1.5;
        }
    }

    void aWeightTakesEitherDecimalMark()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, grams);
        Form1 window{QLocale(locale)};
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        testing::chooseWorkedExample(&window);
        testing::control<QLineEdit>(&window, "AreaIntro")->setText("30");
        QTest::mouseClick(testing::control(&window, "Command1"), Qt::LeftButton);
        testing::BoxCloser closer;
        QString hint;
        inTheDialog(window, [&](FlightDialog& dialog) {
            hint = testing::control<QLabel>(&dialog, "PesoAyuda")->text();
            QTest::keyClicks(testing::control<QLineEdit>(&dialog, "Peso"), typed);
            press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(hint, QString("Decimales con coma o con punto, sin separar los miles."));
        if (grams > 0) {
            QCOMPARE(closer.seen.size(), std::size_t(0));
            QCOMPARE(window.design().weight, std::optional(grams));
        } else {
            QCOMPARE(closer.seen.size(), std::size_t(1));
            QCOMPARE(closer.seen.front().text,
                     "«" + typed +
                         "» no es un número: Peso en vuelo (g). Decimales con coma o con punto, "
                         "sin separar los miles.");
            QCOMPARE(window.design().weight, std::nullopt);
        }
    }

    // A design whose wing is a trapezoid (taper 0.5, swept 5°): the dialog states its chords
    // and mean aerodynamic chord, worked by hand (root 2 × 3000 / (154 × 1.5) cm, the mean
    // ⅔ · root · 1.75 / 1.5 at 770 / 3 × 2 / 1.5 mm, its leading edge tan 5° of that back), and
    // the section's 1.1 reduced by the quarter-chord line's 2.595° of sweep.
    void aTaperedWingStatesItsChords()
    {
        Form1 window(QLocale::c());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        testing::chooseWorkedExample(&window);
        testing::control<QLineEdit>(&window, "AreaIntro")->setText("30");
        QTest::mouseClick(testing::control(&window, "Command1"), Qt::LeftButton);
        Design design = window.design();
        Construction rules;
        rules.wingShape = PlanformShape::Trapezoidal;
        rules.wingTaper = 0.5;
        rules.wingSweep = 5;
        design.construction = rules;
        window.setDesign(design);
        QString shown;
        inTheDialog(window, [&](FlightDialog& dialog) { shown = figures(dialog); });
        QVERIFY2(shown.contains("Cuerdas: 259.7 mm en la raíz, 129.9 mm en la punta, 194.8 mm de "
                                "media geométrica; cuerda media aerodinámica de 202 mm, a 342.2 mm "
                                "de la raíz, con su borde de ataque 29.94 mm detrás del de la "
                                "raíz."),
                 qPrintable(shown));
        QVERIFY(shown.contains("con CL máx. 1.099 (1.1 del perfil × cos de la flecha a ¼ de "
                               "cuerda)."));
    }

    // Before CALCULAR there is no area: the dialog says so and shows no figure.
    void noFigureWithoutACalculatedArea()
    {
        Form1 window(QLocale::c());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QString shown;
        inTheDialog(window, [&](FlightDialog& dialog) { shown = figures(dialog); });
        QCOMPARE(shown, QString("Sin superficie alar calculada: pulse CALCULAR."));
    }
};

QTEST_MAIN(TestFlightDialog)
#include "test_flight_dialog.moc"
