#include "ui/main_window/toolkit_translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace trenquil;

class TestToolkitTranslations : public QObject {
    Q_OBJECT

    static QString okText()
    {
        QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Ok);
        return box.button(QMessageBox::Ok)->text();
    }

private Q_SLOTS:
    // Order matters: once installed, a translation stays for the run.
    void otherLanguagesKeepTheDefault()
    {
        QVERIFY(!installToolkitTranslations(*qApp, QLocale(QLocale::French, QLocale::France)));
        QVERIFY(!installToolkitTranslations(*qApp, QLocale(QLocale::English)));
        QCOMPARE(okText(), QString("OK"));
    }

    void spanishGivesAceptar()
    {
        QVERIFY(installToolkitTranslations(*qApp, QLocale(QLocale::Spanish, QLocale::Mexico)));
        QCOMPARE(okText(), QString("Aceptar"));
    }
};

QTEST_MAIN(TestToolkitTranslations)
#include "test_toolkit_translations.moc"
