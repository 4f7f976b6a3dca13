// Quitting while a 1:1 plan is being written: the write stops, the old file stays as it was and
// nothing is left beside it. A test of its own, for quitting ends every loop that runs after it.
#include "calc/memory_sheet.h"
#include "tests/support/worked_example.h"
#include "ui/sketch_window/form2.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace trenquil;

// A timer plays the user from inside the loops that the triggered action runs, so one call goes
// through the file dialog, the questions and the quit before the folder is checked.
class TestQuitDuringWrite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quittingLeavesTheOldFile()
    {
        MemorySheet sheet = examples::workedExampleResults();
        // In centimetres: 3200 x 200 is 6400 dm², enough sheets for the progress dialog to appear.
        sheet.setText(Field::EnvergaduraAla, "3200");
        sheet.setText(Field::CuerdaAla, "200");
        Form2 window(sheet);
        window.show();
        QTemporaryDir dir;
        const QString path = dir.filePath("grande.pdf");
        {
            // The inner scope closes the file, flushing its text before the write begins.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old plan");
        }
        bool quit = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            if (window.findChild<QProgressDialog*>() && !quit) {
                quit = true;
                QCoreApplication::exit(0);
            } else if (auto* dialog =
                           qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialog->selectFile(path);
                // Queued, because accepting an existing name opens the replace question: run
                // directly, it would hold this slot and the timer could not fire again to answer
                // it.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Yes)->click();
            }
        });
        driver.start(1);
        window.actions()[5]->trigger();
        // Without this the checks below would also pass if no write had ever started.
        QVERIFY(quit);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old plan"));
        // Hidden entries count too, so a leftover dot-file would fail here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"grande.pdf"});
    }
};

QTEST_MAIN(TestQuitDuringWrite)
#include "test_quit_during_write.moc"
