#include "ui/main_window/toolkit_translations.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace trenquil;

// Run under C, en_US and es_ES: the toolkit's own texts are Spanish in every one.
class TestToolkitTranslations : public QObject {
    Q_OBJECT

    static QString okText()
    {
        QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Ok);
        return box.button(QMessageBox::Ok)->text();
    }

private Q_SLOTS:
    void theToolkitSpeaksSpanish()
    {
        QCOMPARE(okText(), QString("OK"));
        QVERIFY(installToolkitTranslations(*qApp));
        QCOMPARE(okText(), QString("Aceptar"));

        QFileDialog files(nullptr, "Guardar como PDF");
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(files.findChild<QLabel*>("lookInLabel")->text(), QString("Ver en:"));
        QCOMPARE(files.findChild<QLabel*>("fileNameLabel")->text(), QString("&Nombre de fichero:"));

        // The file dialog's type column: a folder is a "Carpeta".
        QTemporaryDir folder;
        QCOMPARE(QFileIconProvider().type(QFileInfo(folder.path())), QString("Carpeta"));

        QPrinter printer;
        QPrintDialog print(&printer);
        QCOMPARE(print.windowTitle(), QString("Imprimir"));
    }
};

QTEST_MAIN(TestToolkitTranslations)
#include "test_toolkit_translations.moc"
