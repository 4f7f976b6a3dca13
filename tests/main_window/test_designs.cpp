// Designs through the real window: saved with its keys and dialogs, opened in a fresh window to
// the same state and the same numbers, the unsaved-changes question, bad files, the recent
// list, a dropped file, and the design's name on the sketch's outputs.
#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"
#include "output/common/page.h"
#include "tests/support/hostile_texts.h"
#include "tests/support/window_test_support.h"
#include "ui/main_window/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <map>
#include <optional>

using namespace trenquil;

namespace {

// Answers the window's dialogs as a user would: a file dialog with `path`, the question about
// unsaved changes with `answer`; notes every box's text.
class Answerer : public QObject {
public:
    Answerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                suggested = dialog->selectedFiles().value(0);
                folder = dialog->directory().absolutePath();
                if (path.isEmpty()) {
                    dialog->reject();
                    return;
                }
                // Accepted once the dialog has taken the name, which may need its folder loaded.
                dialog->selectFile(path);
                if (dialog->selectedFiles().value(0) != path)
                    return;
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen << box->text();
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == answer || box->buttons().size() == 1) {
                        button->click();
                        return;
                    }
                if (box->button(QMessageBox::Yes))
                    box->button(answer == "No" ? QMessageBox::No : QMessageBox::Yes)->click();
            }
        });
        m_timer.start(5);
    }

    QString path;
    QString answer = "Guardar";
    QString suggested;
    QString folder;
    QStringList seen;

private:
    QTimer m_timer;
};

// Keys pressed in the window, made active first: with no desktop, a closed dialog leaves no
// window active.
void press(QWidget* window, QKeySequence keys)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("the window does not become active");
    QTest::keySequence(window, keys);
}

// The window's state as the user sees it, control by control.
QStringList shown(const Form1& window)
{
    QStringList state;
    for (const Field field : allFields)
        state << testing::control<QLineEdit>(&window, designName(field).data())->text();
    for (const Option option : allOptions)
        state << QString::number(
            testing::control<QRadioButton>(&window, designName(option).data())->isChecked());
    state << testing::control<QComboBox>(&window, "AlargamientoIntro")->currentText();
    return state;
}

QStringList results(const Form1& window)
{
    QStringList texts;
    for (const Field field : resultFields)
        texts << testing::control<QLineEdit>(&window, designName(field).data())->text();
    return texts;
}

// The worked example typed and chosen with the mouse and keys.
void enterWorkedExample(Form1& window, const QString& area = "30")
{
    testing::chooseWorkedExample(&window);
    testing::control<QLineEdit>(&window, "AreaIntro")->setText(area);
}

// A field's text as a number, read as `locale` writes numbers; none where it is no number.
std::optional<double> valueOf(const QString& text, const QLocale& locale)
{
    try {
        return StrictRead(text.toStdString(), numberFormatOf(locale));
    } catch (const ConversionFailure&) {
        return std::nullopt;
    }
}

// Every output of the command line for `design` under the language `lang`, by suffix.
std::map<QString, QByteArray> outputsUnder(const QString& lang, const QString& design,
                                           const QString& folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", lang);
    environment.insert("LANG", lang);
    process.setProcessEnvironment(environment);
    const QDir out(folder);
    process.start(TRENQUIL_BINARY, {"--papel", "A4", "--pdf", out.filePath("plan.pdf"), "--svg",
                                    out.filePath("plan.svg"), "--real", out.filePath("real.pdf"),
                                    "--dxf", out.filePath("contornos.dxf"), design});
    process.waitForFinished(-1);
    if (process.exitCode() != 0)
        qWarning("%s", process.readAllStandardError().constData());
    std::map<QString, QByteArray> outputs;
    for (const char* name : {"plan.pdf", "plan.svg", "real.pdf", "contornos.dxf"}) {
        QFile file(out.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            // The one thing that differs by nature: the second each PDF was written at.
            outputs[name] = QString::fromLatin1(file.readAll())
                                .remove(QRegularExpression(R"(/CreationDate \(D:\d+Z\))"))
                                .toLatin1();
    }
    return outputs;
}

// The window shown with the worked example typed, CALCULAR and DIBUJAR pressed as a user
// presses them; whether its sketch opened.
bool showWorkedExampleSketch(Form1& window)
{
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    enterWorkedExample(window);
    QTest::mouseClick(testing::control(&window, "Command1"), Qt::LeftButton);
    QTest::mouseClick(testing::control(&window, "Command2"), Qt::LeftButton);
    return window.sketch() != nullptr;
}

} // namespace

class TestDesigns : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QTemporaryDir m_config;

private Q_SLOTS:
    void initTestCase()
    {
        // The recent list of these tests stays in a folder of their own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        installFontSubstitutes();
    }

    // Saved with Ctrl+S (a design never saved asks where), opened with Ctrl+O in a fresh
    // window: the same texts, options and list choice, and CALCULAR gives the same numbers.
    void aDesignSavedOpensTheSame_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Spain)})
            for (const testing::HostileText& t :
                 {testing::hostileTexts()[1], testing::hostileTexts()[10],
                  testing::hostileTexts()[12], testing::hostileTexts()[14]})
                QTest::newRow(qPrintable(locale.name() + ", " + t.name)) << locale << t.text;
    }

    void aDesignSavedOpensTheSame()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        Form1 first(locale);
        first.show();
        QVERIFY(QTest::qWaitForWindowActive(&first));
        enterWorkedExample(first);
        QTest::mouseClick(testing::control(&first, "Command1"), Qt::LeftButton);
        testing::control<QLineEdit>(&first, "Morro")->setText(text);
        Answerer answers;
        answers.path = m_dir.filePath(QString("ida-%1.trenquil").arg(QTest::currentDataTag()));
        press(&first, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(first.designPath(), answers.path);
        QVERIFY(!first.hasUnsavedChanges());
        QVERIFY(first.recentDesigns().contains(answers.path));

        Form1 second(locale);
        second.show();
        QVERIFY(QTest::qWaitForWindowActive(&second));
        press(&second, QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(second.designPath(), answers.path);
        QCOMPARE(shown(second), shown(first));
        QCOMPARE(second.sheet().values().AlargamientoAla, 8);
        QVERIFY(answers.seen.isEmpty());
        for (Form1* window : {&first, &second})
            QTest::mouseClick(testing::control(window, "Command1"), Qt::LeftButton);
        QCOMPARE(results(second), results(first));
    }

    // Typed and saved on a Spanish desktop, a design means the same on an English one and in
    // C: the fields show each number with a point and the same value, and the command line
    // writes every output the same, byte for byte.
    void aDesignMeansTheSameInEveryLanguage()
    {
        const QLocale spanish(QLocale::Spanish, QLocale::Spain);
        Form1 first(spanish);
        first.show();
        QVERIFY(QTest::qWaitForWindowActive(&first));
        enterWorkedExample(first, "30,5");
        QTest::mouseClick(testing::control(&first, "Command1"), Qt::LeftButton);
        QVERIFY(results(first).join(' ').contains(','));
        Answerer answers;
        answers.path = m_dir.filePath("en-castellano.trenquil");
        press(&first, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(first.designPath(), answers.path);

        for (const QLocale& locale :
             {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
            Form1 second(locale);
            second.show();
            QVERIFY(QTest::qWaitForWindowActive(&second));
            press(&second, QKeySequence(Qt::CTRL | Qt::Key_O));
            QCOMPARE(second.designPath(), answers.path);
            QVERIFY(!second.hasUnsavedChanges());
            for (const Field field : allFields) {
                const QString there =
                    testing::control<QLineEdit>(&first, designName(field).data())->text();
                const QString here =
                    testing::control<QLineEdit>(&second, designName(field).data())->text();
                QVERIFY2(!here.contains(','), qPrintable(here));
                QCOMPARE(valueOf(here, locale), valueOf(there, spanish));
            }
        }
        QVERIFY(answers.seen.isEmpty());

        QTemporaryDir out;
        std::map<QString, std::map<QString, QByteArray>> written;
        for (const char* lang : {"es_ES.UTF-8", "en_US.UTF-8", "C.UTF-8"}) {
            QVERIFY(QDir(out.path()).mkdir(lang));
            written[lang] = outputsUnder(lang, answers.path, out.filePath(lang));
            QCOMPARE(written[lang].size(), std::size_t(4));
        }
        for (const auto& [name, bytes] : written["es_ES.UTF-8"]) {
            QVERIFY(bytes.size() > 1000);
            QVERIFY2(written["en_US.UTF-8"][name] == bytes, qPrintable(name));
            QVERIFY2(written["C.UTF-8"][name] == bytes, qPrintable(name));
        }
    }

    // Closing or opening over changes to a design that was saved asks, and each answer does
    // what it says; a design never saved closes without a question.
    void unsavedChangesAreAskedAbout_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Guardar") << "Guardar" << true << true;
        QTest::newRow("Descartar") << "Descartar" << true << false;
        QTest::newRow("Cancelar") << "Cancelar" << false << false;
    }

    void unsavedChangesAreAskedAbout()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Form1 window(QLocale::c());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        enterWorkedExample(window);
        Answerer answers;
        QVERIFY(QDir(m_dir.path()).mkpath(QTest::currentDataTag()));
        answers.path =
            QDir(m_dir.filePath(QTest::currentDataTag())).filePath("ala-grande.trenquil");
        press(&window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QFile file(answers.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        testing::control<QLineEdit>(&window, "AreaIntro")->setText("31");
        QVERIFY(window.hasUnsavedChanges());
        answers.answer = answer;
        QCOMPARE(window.close(), closes);
        QCOMPARE(answers.seen, QStringList{"¿Guardar los cambios en «ala-grande.trenquil»?"});
        QCOMPARE(window.isVisible(), !closes);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll() != before, saved);
    }

    void aDesignNeverSavedClosesWithoutAQuestion()
    {
        Form1 window(QLocale::c());
        window.show();
        enterWorkedExample(window);
        Answerer answers;
        QVERIFY(window.close());
        QVERIFY(answers.seen.isEmpty());
    }

    // A file that cannot be read is reported, naming it, and the window stays as it was.
    void aBadFileChangesNothing()
    {
        Form1 window(QLocale::c());
        window.show();
        enterWorkedExample(window);
        const QStringList before = shown(window);
        const QString path = m_dir.filePath("roto.trenquil");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"formato\": \"Diseño de Trenquil\", \"version\": 9}");
        }
        Answerer answers;
        QVERIFY(!window.openDesign(path));
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen.front().contains("«roto.trenquil»") &&
                     answers.seen.front().contains("versión más nueva"),
                 qPrintable(answers.seen.front()));
        QCOMPARE(shown(window), before);
        QVERIFY(window.designPath().isEmpty());
    }

    // Two designs of one name show their folders in the recent list; one that has gone is
    // offered for removal from it.
    void theRecentListNamesFoldersAndForgetsWhatIsGone()
    {
        Form1 window(QLocale::c());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        enterWorkedExample(window);
        QVERIFY(QDir(m_dir.path()).mkpath("a") && QDir(m_dir.path()).mkpath("b"));
        Answerer answers;
        for (const char* folder : {"a", "b"}) {
            answers.path = QDir(m_dir.filePath(folder)).filePath("mismo.trenquil");
            press(&window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        }
        QCOMPARE(window.recentDesigns().mid(0, 2),
                 (QStringList{QDir(m_dir.filePath("b")).filePath("mismo.trenquil"),
                              QDir(m_dir.filePath("a")).filePath("mismo.trenquil")}));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                window.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&window, &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QMenu* recent = nullptr;
        QStringList entries;
        for (QAction* action : menu->actions()) {
            entries << action->text();
            if (action->menu())
                recent = action->menu();
        }
        QCOMPARE(entries, (QStringList{"Nuevo diseño", "Abrir diseño…", "Guardar diseño",
                                       "Guardar diseño como…", "Diseños recientes", "",
                                       "Peso y vuelo…", "", "Acerca de Trenquil"}));
        QVERIFY(recent);
        QCOMPARE(recent->actions().value(0)->text(),
                 QString("mismo.trenquil (%1)").arg(m_dir.filePath("b")));
        menu->close();

        const QString gone = QDir(m_dir.filePath("a")).filePath("mismo.trenquil");
        QVERIFY(QFile::remove(gone));
        answers.answer = "Yes";
        QVERIFY(!window.openDesign(gone));
        QVERIFY2(answers.seen.last().contains("¿Quitarlo de «Diseños recientes»?"),
                 qPrintable(answers.seen.last()));
        QVERIFY(!window.recentDesigns().contains(gone));
    }

    // The construction rules chosen over the sketch go with the design: saved, opened in a
    // fresh window, they are the next sketch's.
    void theConstructionRulesAreKeptWithTheDesign()
    {
        Form1 window(QLocale::c());
        QVERIFY(showWorkedExampleSketch(window));
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                dialog && dialog->objectName() == "Construccion") {
                dialog->findChild<QLineEdit*>("Separacion")->setText("45");
                dialog->findChild<QLineEdit*>("Perfil")->setText("0012");
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        driver.start(5);
        window.sketch()->chooseConstruction();
        driver.stop();
        QCOMPARE(window.sketch()->construction().ribSpacing, 45.0);
        Answerer answers;
        answers.path = m_dir.filePath("reglas.trenquil");
        press(&window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

        Form1 fresh(QLocale::c());
        fresh.show();
        QVERIFY(fresh.openDesign(answers.path));
        QTest::mouseClick(testing::control(&fresh, "Command2"), Qt::LeftButton);
        QCOMPARE(fresh.sketch()->construction().ribSpacing, 45.0);
        QCOMPARE(fresh.sketch()->construction().airfoil, std::string("0012"));
        testing::deleteSketchWindows();

        // Rules from a file that leave no parts are said on opening, as Construcción… says them.
        QFile file(answers.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonObject rules = root.value("construccion").toObject();
        // Within its bounds, longer than the worked example's half span.
        rules.insert("separacion_costillas", 800);
        root.insert("construccion", rules);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(root).toJson());
        file.close();
        Form1 third(QLocale::c());
        third.show();
        QVERIFY(QTest::qWaitForWindowActive(&third));
        press(&third, QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(third.designPath(), answers.path);
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen.front().startsWith("Las reglas de construcción de «reglas.trenquil» "
                                                 "no dan piezas: La separación entre costillas "
                                                 "de 800 mm no es válida"),
                 qPrintable(answers.seen.front()));
    }

    // F1: the version, the licence, the libraries with theirs, and a word on the inputs and
    // the outputs.
    void f1TellsWhatTheProgramIs()
    {
        Form1 window(QLocale::c());
        window.show();
        Answerer answers;
        press(&window, QKeySequence(Qt::Key_F1));
        QCOMPARE(answers.seen.size(), 1);
        const QString about = answers.seen.front();
        for (const char* part :
             {"Trenquil 1.0", "GPL-3.0-or-later", "Qt ", "LGPL-3.0-only", "dxflib",
              "GPL-2.0-or-later", "CALCULAR", "DIBUJAR", "DXF", ".trenquil"})
            QVERIFY2(about.contains(part), part);
    }

    // A design dropped on the window opens; the sketch's outputs offer its name.
    // The title names the design once it has a file and marks its changes; "Nuevo diseño"
    // (Ctrl+N) asks about them and puts the window as it starts.
    void theTitleNamesTheDesignAndNuevoStartsAfresh()
    {
        Form1 window(QLocale::c());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QStringList initial = shown(window);
        const auto title = [&] { return window.windowHandle()->title(); };
        QCOMPARE(title(), QString("Trenquil"));
        enterWorkedExample(window);
        QCOMPARE(title(), QString("Trenquil"));
        Answerer answers;
        answers.path = m_dir.filePath("titulo.trenquil");
        press(&window, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(title(), QString("titulo — Trenquil"));
        testing::control<QLineEdit>(&window, "AreaIntro")->setText("31");
        QCOMPARE(title(), QString("titulo* — Trenquil"));
        testing::control<QLineEdit>(&window, "AreaIntro")->setText("30");
        QCOMPARE(title(), QString("titulo — Trenquil"));
        testing::control<QLineEdit>(&window, "AreaIntro")->setText("32");

        answers.answer = "Descartar";
        press(&window, QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY(answers.seen.front().contains("titulo.trenquil"));
        QCOMPARE(title(), QString("Trenquil"));
        QVERIFY(window.designPath().isEmpty());
        QCOMPARE(shown(window), initial);
        QCOMPARE(window.sheet().values().AlargamientoAla, 0);
    }

    // The paper chosen in the sketch's menu, clicked as a user clicks it, is the design's: the
    // main window's title marks the change at once, the design saves it, and the next sketch
    // opens on it.
    void thePaperChosenInTheSketchIsTheDesigns()
    {
        Form1 window(QLocale::c());
        QVERIFY(showWorkedExampleSketch(window));
        Form2* sketch = window.sketch();
        QVERIFY(sketch);
        Answerer answers;
        answers.path = m_dir.filePath("papel.trenquil");
        press(&window, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(window.windowHandle()->title(), QString("papel — Trenquil"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 200),
                                sketch->mapToGlobal(QPoint(300, 200)));
        QApplication::sendEvent(sketch, &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QAction* a3 = nullptr;
        for (QAction* action : menu->actions())
            if (action->menu() && action->text() == "Tamaño del papel")
                for (QAction* choice : action->menu()->actions())
                    if (choice->text() == "A3")
                        a3 = choice;
        QVERIFY(a3);
        a3->trigger();
        menu->close();
        QCOMPARE(window.windowHandle()->title(), QString("papel* — Trenquil"));
        QCOMPARE(window.design().paper, std::optional(QPageSize::A3));
        QCOMPARE(sketch->paperSettings().paper.id(), QPageSize::A3);
        press(&window, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(window.windowHandle()->title(), QString("papel — Trenquil"));

        Form1 fresh(QLocale::c());
        fresh.show();
        QVERIFY(fresh.openDesign(answers.path));
        QTest::mouseClick(testing::control(&fresh, "Command2"), Qt::LeftButton);
        QCOMPARE(fresh.sketch()->paper().id(), QPageSize::A3);
        testing::deleteSketchWindows();
    }

    // Ctrl+S saves the design in the sketch as in the main window; the sketch's PDF is Ctrl+E.
    // Dialogs open in the folder used last, and an opened design shows its texts from the start.
    void oneShortcutOneMeaningAndTheLastFolder()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("ultima"));
        const QString folder = m_dir.filePath("ultima");
        Form1 window(QLocale::c());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        enterWorkedExample(window);
        QTest::mouseClick(testing::control(&window, "Command1"), Qt::LeftButton);
        Answerer answers;
        answers.path = QDir(folder).filePath("atajos.trenquil");
        press(&window, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(window.designPath(), answers.path);

        QTest::mouseClick(testing::control(&window, "Command2"), Qt::LeftButton);
        Form2* sketch = window.sketch();
        QVERIFY(sketch);
        testing::control<QLineEdit>(&window, "Morro")->setText("27");
        QVERIFY(window.hasUnsavedChanges());
        press(sketch, QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY(!window.hasUnsavedChanges());
        answers.path.clear();
        answers.folder.clear();
        press(sketch, QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(QFileInfo(answers.suggested).fileName(), QString("atajos.pdf"));
        QCOMPARE(answers.folder, folder);
        testing::deleteSketchWindows();

        Form1 other(QLocale::c());
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        answers.path = QDir(folder).filePath("atajos.trenquil");
        answers.folder.clear();
        press(&other, QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(answers.folder, folder);
        QCOMPARE(other.designPath(), answers.path);
        auto* chord = testing::control<QLineEdit>(&other, "CuerdaEst");
        QVERIFY(chord->text().size() > 10);
        QCOMPARE(chord->cursorPosition(), 0);
    }

    void aDroppedDesignOpensAndNamesTheOutputs()
    {
        Form1 saved(QLocale::c());
        saved.show();
        QVERIFY(QTest::qWaitForWindowActive(&saved));
        enterWorkedExample(saved);
        QTest::mouseClick(testing::control(&saved, "Command1"), Qt::LeftButton);
        Answerer answers;
        answers.path = m_dir.filePath("planeador.trenquil");
        press(&saved, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

        Form1 window(QLocale::c());
        window.show();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(answers.path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        QCOMPARE(window.designPath(), answers.path);
        QCOMPARE(shown(window), shown(saved));

        QTest::mouseClick(testing::control(&window, "Command2"), Qt::LeftButton);
        QVERIFY(window.sketch());
        answers.path.clear();
        window.sketch()->actions()[0]->trigger();
        QCOMPARE(QFileInfo(answers.suggested).fileName(), QString("planeador.pdf"));
        QCOMPARE(window.sketch()->paperSettings().designName, QString("planeador"));
        testing::deleteSketchWindows();
    }
};

QTEST_MAIN(TestDesigns)
#include "test_designs.moc"
