#include "calc/memory_sheet.h"
#include "output/cut/kit.h"
#include "output/full_size/pdf.h"
#include "output/scale_plan/scale_plan.h"
#include "tests/support/page_measure.h"
#include "tests/support/worked_example.h"
#include "ui/sketch_window/form2.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <map>
#include <unistd.h>

using namespace trenquil;
using namespace trenquil::testing;

namespace {

MemorySheet workedExample()
{
    return trenquil::examples::workedExampleResults();
}

QImage renderSvg(const QString& svg)
{
    QSvgRenderer renderer(svg);
    // The view box counts tenths of a millimetre: one pixel each.
    QImage image(renderer.viewBox().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Answers what the sketch asks: the file dialog with `path`, the question before a long write
// with `answer` ("yes", "no"; "cancel" and "close" say yes, then press Cancelar on the progress
// dialog or close the sketch while it writes), and notes every other box.
class Driver : public QObject {
public:
    explicit Driver(QString path, QString answer = "yes", QWidget* sketch = nullptr)
        : m_path(std::move(path)), m_answer(std::move(answer)), m_sketch(sketch)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start(1);
    }

    QString question;
    QStringList boxes;

private:
    void step()
    {
        if (m_sketch && m_answer != "yes" && m_answer != "no")
            if (auto* progress = m_sketch->findChild<QProgressDialog*>()) {
                m_answer == "cancel" ? progress->cancel() : (void)m_sketch->close();
                m_answer = "done";
                return;
            }
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->selectFile(m_path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->button(QMessageBox::Yes)) {
                // The question before the write; the file dialog's own before replacing a file
                // is answered yes.
                const bool sheets = box->text().contains("hojas");
                if (sheets)
                    question = box->text();
                box->button(sheets && m_answer == "no" ? QMessageBox::No : QMessageBox::Yes)
                    ->click();
            } else {
                boxes << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        }
    }

    QString m_path;
    QString m_answer;
    QPointer<QWidget> m_sketch;
    QTimer m_timer;
};

} // namespace

class TestPaperOutput : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The wing is 77 x 9.5 mm on paper, the bar 100 mm: pixels at 10 a millimetre, give or
    // take the width of a line.
    void checkTrueScale(const QImage& page)
    {
        QCOMPARE(page.width(), 2100);
        QVERIFY(qAbs(page.height() - 2970) <= 1);
        const QRect outlines = extentOf(page, isOutline);
        QVERIFY2(qAbs(outlines.width() - 770) <= 3, qPrintable(QString::number(outlines.width())));
        // Left of the stabiliser only the wing's tip stands.
        const QRect wingTip =
            extentOf(page, isOutline, QRect(outlines.left(), 0, 50, page.height()));
        QVERIFY2(qAbs(wingTip.height() - 95) <= 3, qPrintable(QString::number(wingTip.height())));
        QVERIFY2(qAbs(longestBlackRun(page) - 1000) <= 3,
                 qPrintable(QString::number(longestBlackRun(page))));
    }

private Q_SLOTS:
    void pdfIsTrueScaleOnA4()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        const QString path = m_dir.filePath("plan.pdf");
        QCOMPARE(writePdf(path, *window.model()).problem(), QString());
        checkTrueScale(renderPdf(path));
    }

    void svgIsTrueScaleOnA4()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        // A plan of one page: the fuselage's side view, rules and fittings take the worked
        // example's to a second, stacked under the first.
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.fuselage = false;
        window.session().setConstruction(rules);
        const QString path = m_dir.filePath("plan.svg");
        QCOMPARE(writeSvg(path, *window.model()).problem(), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        QVERIFY(svg.contains("width=\"210mm\" height=\"297mm\""));
        checkTrueScale(renderSvg(path));
    }

    void printingIsTrueScale()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString path = m_dir.filePath("printed.pdf");
        printer.setOutputFileName(path);
        QCOMPARE(printPlan(printer, *window.model()).problem(), QString());
        checkTrueScale(renderPdf(path));
    }

    void pngIsTheWindowsImage()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        const QString path = m_dir.filePath("plan.png");
        QCOMPARE(writePng(path, window.image()).problem(), QString());
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
                 window.image().convertToFormat(QImage::Format_RGB32));
    }

    void orientationFollowsTheDrawing()
    {
        MemorySheet sheet = workedExample();
        QCOMPARE(planPaper(*Form2(sheet).model(), QPageSize(QPageSize::A4)).orientation,
                 QPageLayout::Portrait);
        sheet.setText(Field::EnvergaduraAla, "400");
        // Without its fuselage: the 4 m wing's fuselage with its fittings, rules and bill no
        // longer fits a second A4 page.
        Form2 window(sheet);
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.fuselage = false;
        window.session().setConstruction(rules);
        const PaperPlan wide = planPaper(*window.model(), QPageSize(QPageSize::A4));
        QVERIFY(wide.fits);
        QCOMPARE(wide.orientation, QPageLayout::Landscape);
        // So wide a plan leaves its first page room for the drawing, the balance and the
        // results alone: the assumptions go to the second page with the fuselage and the bill,
        // and the first says so.
        const QString path = m_dir.filePath("wide.pdf");
        QCOMPARE(writePdf(path, *window.model()).problem(), QString());
        const QString first = run("pdftotext", {"-l", "1", path, "-"}).simplified();
        const QString second = run("pdftotext", {"-f", "2", path, "-"}).simplified();
        QVERIFY2(first.contains("Los supuestos de construcción, el fuselaje de lado y las hojas "
                                "para cortar siguen en la página 2."),
                 qPrintable(first));
        QVERIFY(!first.contains("Supuestos de construcción:") && first.contains("Resultados"));
        for (const char* expected :
             {"Supuestos de construcción:", "Costillas NACA", "Hojas para cortar:"})
            QVERIFY2(second.contains(expected), expected);
    }

    void tooLargeIsSaidNotShrunk()
    {
        MemorySheet sheet = workedExample();
        sheet.setText(Field::EnvergaduraAla, "6000");
        Form2 window(sheet);
        const QString path = m_dir.filePath("large.pdf");
        QVERIFY(writePdf(path, *window.model()).problem().contains("no cabe"));
        QVERIFY(
            writeSvg(m_dir.filePath("large.svg"), *window.model()).problem().contains("no cabe"));
        QVERIFY(!QFile::exists(path));
    }

    void writeErrorsAreReportedAndLeaveNoFile()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        QFile blocker(m_dir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = m_dir.filePath("not-a-folder/plan.pdf");
        const QString problem = writePdf(path, *window.model()).problem();
        QVERIFY2(problem.startsWith("No se ha podido guardar «plan.pdf»"), qPrintable(problem));
        QVERIFY(writePng(m_dir.filePath("not-a-folder/plan.png"), window.image()).isFailed());
        QVERIFY(!QFile::exists(path));
    }

    void theSketchAsDrawnWhateverFollowed()
    {
        MemorySheet sheet = workedExample();
        sheet.setText(Field::Cola, "47.5 cm");
        Form2 window(sheet);
        QVERIFY(window.loadFailure());
        QCOMPARE(window.record().drawing.elements().size(), 2u);
        // Edits after the sketch opened change neither what it saves nor what it prints.
        sheet.setText(Field::EnvergaduraAla, "999");
        sheet.setText(Field::CuerdaAla, "88");
        const QString path = m_dir.filePath("as-drawn.svg");
        QCOMPARE(writeSvg(path, *window.model()).problem(), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        QVERIFY(svg.contains(">154.00<"));
        QVERIFY(svg.contains(">47.5 cm<"));
        QVERIFY(!svg.contains(">999") && !svg.contains(">88"));
        const QImage page = renderSvg(path);
        const QRect outlines = extentOf(page, isOutline);
        QVERIFY2(qAbs(outlines.width() - 770) <= 3, qPrintable(QString::number(outlines.width())));
        const QRect wingTip =
            extentOf(page, isOutline, QRect(outlines.left(), 0, 50, page.height()));
        QVERIFY2(qAbs(wingTip.height() - 95) <= 3, qPrintable(QString::number(wingTip.height())));
    }

    // Text that XML forbids, typed into a field, still makes a valid SVG and PDF; the field's
    // text shows it as U+FFFD.
    void controlCharactersMakeValidFiles()
    {
        MemorySheet sheet = workedExample();
        sheet.setText(Field::Timon, std::string("ctl\x01\x0b\x1b[31m\0end", 14));
        Form2 window(sheet);
        const QString svgPath = m_dir.filePath("control.svg");
        QCOMPARE(writeSvg(svgPath, *window.model()).problem(), QString());
        bool parsed = false;
        const QString texts = svgTexts(svgPath, parsed);
        QVERIFY(parsed);
        QVERIFY(texts.contains(u"ctl\uFFFD\uFFFD\uFFFD[31m\uFFFDend"));

        const QString pdfPath = m_dir.filePath("control.pdf");
        QCOMPARE(writePdf(pdfPath, *window.model()).problem(), QString());
        QCOMPARE(QProcess::execute("pdfinfo", {pdfPath}), 0);
        QCOMPARE(window.record().text(Field::Timon), std::string("ctl\x01\x0b\x1b[31m\0end", 14));
    }

    // The dialog adds the extension itself, so that it asks before replacing the file that
    // will really be written.
    void aNameWithoutItsExtensionAsksBeforeReplacing()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        const QString existing = m_dir.filePath("viejo.pdf");
        {
            QFile old(existing);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old plan");
        }
        QString question;
        bool typed = false;
        int ticks = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                question = box->text();
                box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click()
                                             : box->reject();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (typed) {
                    dialog->reject();
                    return;
                }
                // Typed into the name field once the dialog has settled on its folder and its
                // first suggestion; given up (failing below) if it never does.
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                if (++ticks > 250 || !name) {
                    dialog->reject();
                    return;
                }
                if (ticks < 5)
                    return;
                name->setText("viejo");
                if (dialog->selectedFiles().value(0) != existing)
                    return;
                typed = true;
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        driver.start(20);
        // The dialog opens in the design's folder, no other having been used.
        QSettings().remove("ultima_carpeta");
        window.session().setPath(QDir(m_dir.path()).filePath("diseño.trenquil"));
        window.actions()[0]->trigger();
        driver.stop();
        QVERIFY2(question.contains("viejo.pdf"), qPrintable(question));
        QFile old(existing);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old plan"));
    }

    // A legal name of 254 bytes saves; a failed save leaves nothing in the folder.
    void longNamesSaveAndFailuresLeaveNothing()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        QTemporaryDir dir;
        const QString name = QString(250, 'p') + ".svg";
        QCOMPARE(writeSvg(dir.filePath(name), *window.model()).problem(), QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString problem = writePdf(dir.filePath("plano.pdf"), *window.model()).problem();
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner));
        if (::geteuid() != 0)
            QVERIFY2(problem.contains("Permiso denegado"), qPrintable(problem));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 problem.isEmpty() ? 2 : 1);
    }

    // The menu is the table of outputs: each entry with its shortcut, and each file output,
    // chosen as a user chooses it, writes its kind of file where the dialog says.
    void everyOutputOfTheMenuWritesItsFile()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        const QList<QAction*> actions = window.actions();
        QCOMPARE(actions.size(), qsizetype(Form2::outputs().size()));
        const std::map<QString, QByteArray> signatures{{"pdf", "%PDF-"},
                                                       {"svg", "<?xml"},
                                                       {"png", "\x89PNG"},
                                                       {"dxf", "SECTION"},
                                                       {"stl", "Trenquil"}};
        for (std::size_t i = 0; i < Form2::outputs().size(); ++i) {
            const Form2::Output& output = Form2::outputs()[i];
            QCOMPARE(actions[qsizetype(i)]->text(), output.text);
            QCOMPARE(actions[qsizetype(i)]->shortcut(), output.shortcut);
            const char* suffix = output.format ? output.format->suffix : nullptr;
            // Every output but the PNG has a key of its own.
            QCOMPARE(output.shortcut.isEmpty(), QString(suffix) == "png");
            if (!suffix)
                continue;
            if (output.format->folder) {
                // An empty folder chosen: the kit's files in it.
                const QString folder = m_dir.filePath(QString("salida-%1").arg(i));
                QVERIFY(QDir().mkpath(folder));
                Driver driver(folder);
                actions[qsizetype(i)]->trigger();
                QVERIFY2(QFile::exists(QDir(folder).filePath("materiales.csv")),
                         qPrintable(output.text));
                // Only what it wrote and where.
                QCOMPARE(driver.boxes,
                         QStringList{QString("Se han escrito %1 ficheros en «%2».")
                                         .arg(QDir(folder).entryList(QDir::Files).size())
                                         .arg(folder)});
                continue;
            }
            const QString path = m_dir.filePath(QString("salida-%1.%2").arg(i).arg(suffix));
            Driver driver(path);
            actions[qsizetype(i)]->trigger();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            QVERIFY2(file.readAll().left(64).contains(signatures.at(suffix)),
                     qPrintable(output.text));
            QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.boxes.join('\n')));
        }
        QCOMPARE(window.actions()[5]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(window.actions()[6]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    }

    // A 1:1 plan of hundreds of sheets: asked about first, with the count and the paper; then
    // written off the window's thread behind a progress dialog. Declining, cancelling and
    // closing the sketch meanwhile leave the old file as it was and nothing beside it.
    void aLongWriteAsksAndStopsCleanly_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("declined") << "no" << false;
        QTest::newRow("cancelled") << "cancel" << false;
        QTest::newRow("sketch closed") << "close" << false;
        QTest::newRow("written") << "yes" << true;
    }

    void aLongWriteAsksAndStopsCleanly()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        // A 32 m glider: 6400 dm² at aspect ratio 16, some 260 sheets.
        MemorySheet sheet = workedExample();
        sheet.setText(Field::EnvergaduraAla, "3200");
        sheet.setText(Field::CuerdaAla, "200");
        QPointer<Form2> window = new Form2(sheet);
        window->show();
        QTemporaryDir dir;
        const QString path = dir.filePath("grande.pdf");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old plan");
        }
        Driver driver(path, answer, window);
        window->actions()[5]->trigger();
        QVERIFY2(driver.question.contains("hojas A4") &&
                     driver.question.contains(QLocale().toString(
                         layOutFullSize(window ? *window->model() : DesignModel::of({}),
                                        QPageSize(QPageSize::A4))
                             .sheets)),
                 qPrintable(driver.question));
        QCOMPARE(driver.boxes, QStringList());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().startsWith("%PDF-"), written);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"grande.pdf"});
        if (answer == "close")
            QTRY_VERIFY(window.isNull());
        delete window;
    }

    // The folder of "Piezas para cortar…" as a user gives it, its name typed in the dialog:
    // one that is not there yet is made with the kit in it, and the window says how many files
    // went where; one that cannot take a kit is refused while the dialog is open, with the
    // reason, and nothing is made.
    void theCutFolderDialogMakesATypedFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // none: written
        // clang-format off
        QTest::newRow("a new folder")           << "nuevo"         << "";
        QTest::newRow("a new folder, slashed")  << "nueva/"        << "";
        QTest::newRow("an earlier kit")         << "anterior"      << "";
        QTest::newRow("in a missing folder")    << "no-hay/kit"    << "la carpeta que la contiene («%1/no-hay») no existe.";
        QTest::newRow("a file in the way")      << "fichero"       << "no es una carpeta.";
        QTest::newRow("the user's own files")   << "mias"          << "la carpeta tiene otros ficheros («hoja-de-ruta.svg»)";
        QTest::newRow("a dangling link")        << "roto"          << "es un enlace a «%1/nada», que no existe";
        // clang-format on
    }

    void theCutFolderDialogMakesATypedFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(QDir().mkpath(d.filePath("mias")));
        QFile mine(d.filePath("mias/hoja-de-ruta.svg"));
        QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("<svg/>") == 6);
        mine.close();
        QFile file(d.filePath("fichero"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::link(d.filePath("nada"), d.filePath("roto")));
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        QVERIFY(writeCutFolder(d.filePath("anterior"), *window.model(), {}).isWritten());
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System;
        const QStringList before = d.entryList(all);

        QStringList boxes;
        int ticks = 0;
        bool typedOnce = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes << box->text();
                QCOMPARE(box->textFormat(), Qt::PlainText);
                box->button(QMessageBox::Ok)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                // Refused, the dialog stays open: the user gives up.
                if (typedOnce) {
                    dialog->reject();
                    return;
                }
                if (dialog->directory().absolutePath() != dir.path())
                    dialog->setDirectory(dir.path());
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                QPushButton* choose = nullptr;
                for (QDialogButtonBox* buttons : dialog->findChildren<QDialogButtonBox*>())
                    for (QAbstractButton* button : buttons->buttons())
                        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                            choose = qobject_cast<QPushButton*>(button);
                if (++ticks > 250 || !name || !choose) {
                    dialog->reject();
                    return;
                }
                if (ticks < 5)
                    return;
                if (ticks == 5) {
                    name->setFocus();
                    name->clear();
                    QTest::keyClicks(name, typed);
                }
                if (!choose->isEnabled())
                    return;
                typedOnce = true;
                // Clicked from the event loop, not from this timer, which the refusal's box
                // would otherwise hold up.
                QMetaObject::invokeMethod(
                    choose, [choose] { QTest::mouseClick(choose, Qt::LeftButton); },
                    Qt::QueuedConnection);
            }
        });
        driver.start(20);
        QAction* cut = nullptr;
        for (QAction* action : window.actions())
            if (action->text() == "Piezas para cortar…")
                cut = action;
        QVERIFY(cut);
        cut->trigger();
        driver.stop();
        QVERIFY(typedOnce);

        const QString folder = d.filePath(QString(typed).remove('/'));
        if (!refusal.isEmpty()) {
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes[0].startsWith(
                         QString("«%1» no puede llevar las piezas: ").arg(d.filePath(typed))) &&
                         boxes[0].contains(refusal.arg(dir.path())),
                     qPrintable(boxes[0]));
            QCOMPARE(d.entryList(all), before);
            QFile again(d.filePath("mias/hoja-de-ruta.svg"));
            QVERIFY(again.open(QIODevice::ReadOnly));
            QCOMPARE(again.readAll(), QByteArray("<svg/>"));
            return;
        }
        const QStringList files = QDir(folder).entryList(QDir::Files);
        QVERIFY2(files.contains("materiales.csv") && files.contains("plantillas.pdf"),
                 qPrintable(files.join(' ')));
        QCOMPARE(boxes,
                 QStringList{
                     QString("Se han escrito %1 ficheros en «%2».").arg(files.size()).arg(folder)});
        // Nothing beside it but what was there and the new folder.
        QStringList after = before;
        if (!after.contains(QFileInfo(folder).fileName()))
            after << QFileInfo(folder).fileName();
        after.sort();
        QCOMPARE(d.entryList(all, QDir::Name), after);
    }

    // An output is never written over the design it is made from: chosen in the file dialog,
    // even after its question to replace the file, it is refused and the design stays.
    void noOutputOverTheOpenDesign()
    {
        const MemorySheet sheet = workedExample();
        Form2 window(sheet);
        QTemporaryDir dir;
        const QString design = dir.filePath("diseño.trenquil");
        QFile file(design);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{}") == 2);
        file.close();
        window.session().setPath(design);
        Driver driver(design);
        window.actions()[0]->trigger();
        QCOMPARE(driver.boxes,
                 QStringList{"«diseño.trenquil» es el diseño abierto: no se escribe sobre él. "
                             "Elija otro nombre."});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("{}"));
    }

    // A kit long to nest (a 16 m wing's 268 ribs of a metre): nested off the window's thread
    // behind a progress dialog, whose Cancelar stops it with the chosen folder as it was and
    // nothing left beside it.
    void aLongNestingStopsCleanly()
    {
        MemorySheet sheet = workedExample();
        sheet.setText(Field::EnvergaduraAla, "1600");
        sheet.setText(Field::CuerdaAla, "100");
        QPointer<Form2> window = new Form2(sheet);
        window->show();
        QTemporaryDir dir;
        const QString folder = dir.filePath("kit");
        QVERIFY(QDir().mkpath(folder));
        QAction* cut = nullptr;
        for (QAction* action : window->actions())
            if (action->text() == "Piezas para cortar…")
                cut = action;
        QVERIFY(cut);
        Driver driver(folder, "cancel", window);
        cut->trigger();
        QCOMPARE(driver.boxes, QStringList());
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(folder).entryList(all), QStringList());
        QCOMPARE(QDir(dir.path()).entryList(all), QStringList{"kit"});
        delete window;
    }
};

QTEST_MAIN(TestPaperOutput)
#include "test_paper_output.moc"
