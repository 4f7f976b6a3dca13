#include "tests/support/hostile_texts.h"
#include "tests/support/window_test_support.h"
#include "ui/main_window/form1.h"
#include "ui/sketch_window/form2.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace trenquil;

// Texts a user might type or paste, through CALCULAR and DIBUJAR: each ends in the documented
// result or one clear report, never a crash or a hang.
class TestHostileInput : public QObject {
    Q_OBJECT

    Form1* m_window = nullptr;
    std::vector<std::string> m_reports;
    testing::BoxCloser m_closer{nullptr, 5};

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        return testing::control<T>(m_window, name);
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void init()
    {
        m_window = new Form1(QLocale::c());
        m_window->setFailureReporter([this](const std::string& r) { m_reports.push_back(r); });
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_reports.clear();
        m_closer.seen.clear();
        testing::chooseWorkedExample(m_window);
        QCOMPARE(m_window->sheet().values().AlargamientoAla, 8);
    }

    void cleanup()
    {
        delete m_window;
        testing::deleteSketchWindows();
    }

    // Every field keeps the longest text a design file keeps, whole.
    void aLongPasteIsKeptWhole()
    {
        for (const char* name : {"AreaIntro", "Cola"}) {
            auto* field = control<QLineEdit>(name);
            field->clear();
            field->insert(QString(longestFieldText, '7'));
            QCOMPARE(field->text().size(), longestFieldText);
        }
    }

    void hostileTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outcome");
        for (const testing::HostileText& t : testing::hostileTexts())
            QTest::newRow(t.name) << t.text << QString(t.outcome);
    }

    void hostileTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, outcome);
        control<QLineEdit>("AreaIntro")->setText(text);
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        QCOMPARE(int(m_reports.size() + m_closer.seen.size()), outcome == "ok" ? 0 : 1);
        if (outcome == "report")
            QCOMPARE(m_reports.size(), 1u);
        else if (outcome != "ok")
            QCOMPARE(m_closer.seen.front().text, outcome);
        else // the strict check reads 1000, the lenient copy into AreaAla only the 1
            QCOMPARE(control<QLineEdit>("AreaAla")->text(), QString("1"));

        // The same text in a sizing field, drawn: a partial sketch and at most one report.
        control<QLineEdit>("AreaIntro")->setText("30");
        m_reports.clear();
        m_closer.seen.clear();
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
        QVERIFY(m_reports.empty() && m_closer.seen.empty());
        control<QLineEdit>("CuerdaAla")->setText(text);
        QTest::mouseClick(control("Command2"), Qt::LeftButton);
        QVERIFY(m_window->sketch() && m_window->sketch()->isVisible());
        QVERIFY(m_reports.size() <= 1);
        QCOMPARE(m_reports.size(), m_window->sketch()->loadFailure() ? 1u : 0u);
    }

    // A paste longer than a field holds is refused, with both lengths, and nothing is cut;
    // the longest text it holds goes in whole. Either way the window paints and takes the next
    // key (how long it takes is in bench_window).
    void aTooLongPasteIsRefusedNotCut_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("10 MB by keys") << qsizetype(10'000'000) << false;
        QTest::newRow("10 MB from the menu") << qsizetype(10'000'000) << true;
        QTest::newRow("the longest, by keys") << longestFieldText << false;
    }

    void aTooLongPasteIsRefusedNotCut()
    {
        QFETCH(qsizetype, length);
        QFETCH(bool, fromMenu);
        // Words, digits, accents and another script: what costs a field most to lay out.
        const QString word =
            QString::fromUtf8("Lorem 12,5 ipsum \u00e1\u00f1 \u0645\u0631\u062d\u0628\u0627 ");
        QString pasted;
        pasted.reserve(length);
        while (pasted.size() < length)
            pasted += word;
        pasted.truncate(length);
        QGuiApplication::clipboard()->setText(pasted);
        auto* field = control<QLineEdit>("Cola");
        field->setText("47.5");
        field->setFocus();
        field->selectAll();
        if (fromMenu) {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, field->rect().center(),
                                    field->mapToGlobal(field->rect().center()));
            QApplication::sendEvent(field, &event);
            QMenu* menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
            QAction* paste = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().endsWith(
                        '\t' +
                        QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
                    paste = action;
            QVERIFY(paste);
            menu->close();
            paste->trigger();
        } else {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QVERIFY(!m_window->grab().isNull());
        if (length > longestFieldText) {
            QCOMPARE(field->text(), QString("47.5"));
            QCOMPARE(m_closer.seen.size(), std::size_t(1));
            const QString text = m_closer.seen.front().text;
            QVERIFY2(text.contains(QLocale().toString(qlonglong(length))) &&
                         text.contains(QLocale().toString(qlonglong(longestFieldText))),
                     qPrintable(text));
        } else {
            QCOMPARE(field->text().size(), length);
            QVERIFY(m_closer.seen.empty());
        }
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Home);
        QCOMPARE(field->cursorPosition(), 0);
    }

    // Typing stops at the longest text a design file keeps, so that what is saved opens again.
    void typingStopsAtTheLongestText()
    {
        auto* field = control<QLineEdit>("Morro");
        field->setText(QString(longestFieldText - 1, '7'));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, "89");
        QCOMPARE(field->text().size(), longestFieldText);
        QVERIFY(field->text().endsWith("78"));
        QVERIFY(m_closer.seen.empty());
    }

    // A Spanish modeller types a huge tail moment with a decimal comma, draws and saves the
    // outlines: a message naming the field, no file, and the program goes on.
    void aHugeValueSavedAsDxfIsRefused()
    {
        Form1 window(QLocale(QLocale::Spanish, QLocale::Spain));
        std::vector<std::string> reports;
        window.setFailureReporter([&](const std::string& r) { reports.push_back(r); });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        testing::chooseWorkedExample(&window);
        auto* area = testing::control<QLineEdit>(&window, "AreaIntro");
        area->selectAll();
        QTest::keyClicks(area, "30");
        QTest::mouseClick(testing::control(&window, "Command1"), Qt::LeftButton);
        auto* cola = testing::control<QLineEdit>(&window, "Cola");
        QCOMPARE(cola->text(), QString("47,5"));
        cola->selectAll();
        QTest::keyClicks(cola, "-1,5E+300");
        QTest::mouseClick(testing::control(&window, "Command2"), Qt::LeftButton);
        Form2* sketch = window.sketch();
        QVERIFY(sketch);
        QCOMPARE(reports.size(), std::size_t(1));
        QTemporaryDir dir;
        const QString path = dir.filePath("contornos.dxf");
        QString target = path;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialog->selectFile(target);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        driver.start(5);
        m_closer.seen.clear();
        sketch->actions()[6]->trigger();
        driver.stop();
        QCOMPARE(m_closer.seen.size(), std::size_t(1));
        QVERIFY2(m_closer.seen.front().text.contains(
                     "El campo «Cola» de los momentos da un dibujo demasiado grande para "
                     "guardarlo en DXF"),
                 qPrintable(m_closer.seen.front().text));
        QCOMPARE(m_closer.seen.front().format, Qt::PlainText);
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(sketch->isVisible());
        // The window's picture has nothing to refuse: the PNG is what the sketch shows.
        const QString png = dir.filePath("croquis.png");
        target = png;
        driver.start(5);
        m_closer.seen.clear();
        sketch->actions()[2]->trigger();
        driver.stop();
        QCOMPARE(QImage(png).size(), sketch->image().size());
    }
};

QTEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
