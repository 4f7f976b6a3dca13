#include "calc/calculate.h"
#include "calc/conversion_failure.h"
#include "calc/memory_sheet.h"
#include "plan/construction_rules.h"
#include "tests/support/window_test_support.h"
#include "ui/construction_dialog/construction_dialog.h"
#include "ui/main_window/form1.h"
#include "ui/sketch_window/form2.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <random>

using namespace trenquil;

// Thousands of random clicks, keys, texts and pastes on both windows, checking after every
// step what must always hold. TRENQUIL_MONKEY_SEED replays a run; the seed is always printed.
class TestMonkey : public QObject {
    Q_OBJECT

    Form1* m_window = nullptr;
    // Grows through the whole run and is not reset between rows, so a step compares it with the
    // count taken at its start. The boxes in m_closer.seen are counted the same way.
    int m_reports = 0;
    testing::BoxCloser m_closer{nullptr, 2};
    // Source of every random choice within a run. Adding, removing or reordering a draw changes
    // all later steps of a seed noted earlier.
    std::mt19937 m_random;
    // The option buttons as the clicks so far must have left them.
    MemorySheet m_options;

    // Gives 0 to n - 1, both included, so n must be at least 1: below(10) gives 0 to 9.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    QString randomText()
    {
        // Pieces are joined without regard to sense, so "1", "e" and "5" may form a number or "-"
        // and "abc" may not. The null character is built from a QChar because a plain literal
        // would end at it.
        static const QString pieces[] = {
            "0",      "1",    "5",        "30",   "8",      ".",      ",",
            "-",      "+",    "e",        "E",    " ",      "\t",     "1e308",
            "1E-400", "abc",  "á",        "٣",    "\u202F", "\u00A0", QString(QChar(0)),
            "\x01",   "\x7f", "<b>x</b>", "12,5", "47.5",   "NaN",    "Inf",
            "0x10"};
        QString text;
        // Counting down to zero inclusive adds one piece more than the draw: 0 gives one piece, 5
        // gives six, so the text gets at least one.
        for (int n = below(6); n >= 0; --n)
            text += pieces[below(std::size(pieces))];
        return text;
    }

    QList<QLineEdit*> fields() const
    {
        // Keeps the order of allFields. The checks use one index for this list, for texts() and
        // for allFields, so the order must stay the same in all three.
        QList<QLineEdit*> all;
        for (const Field field : allFields)
            all << m_window->findChild<QLineEdit*>(QString::fromUtf8(designName(field).data()));
        return all;
    }

    QStringList texts() const
    {
        QStringList all;
        for (QLineEdit* field : fields())
            all << field->text();
        return all;
    }

    // The window's texts and values copied into memory, with the option states the clicks so
    // far must have left, to know what a press of CALCULAR must do.
    MemorySheet snapshot()
    {
        // Taking the window's number format makes the copy read and write decimals as the window
        // does, which matters in the Spanish runs.
        MemorySheet copy(m_window->sheet().numberFormat());
        for (const Field field : allFields)
            copy.setText(field, m_window->sheet().text(field));
        for (const Option option : allOptions)
            copy.setState(option, m_options.state(option) == Selected);
        // The numbers are copied as well as the texts, because a calculation also depends on
        // values held apart from the fields, such as AlargamientoAla.
        copy.values() = m_window->sheet().values();
        return copy;
    }

    // What a click at `where` on the main window must do to the option buttons: a click on a
    // button's area selects it, one on the bare window (or the line, which takes no clicks)
    // selects the area mode, anything else leaves them.
    void modelClick(QWidget* target)
    {
        for (const Option option : allOptions)
            if (target == m_window->findChild<QRadioButton*>(QString::fromUtf8(
                              designName(option).data(), qsizetype(designName(option).size()))))
                m_options.select(option);
        if (target == m_window)
            m_options.select(Option::OpcionArea);
    }

    // Names the first option whose state in the window differs from the model, or returns an empty
    // text when all agree.
    QString optionsMismatch() const
    {
        for (const Option option : allOptions) {
            const bool shown = m_window->sheet().state(option) == Selected;
            if (shown != (m_options.state(option) == Selected))
                return QString::fromUtf8(designName(option).data()) +
                       (shown ? " selected" : " clear") + " against the clicks";
        }
        return {};
    }

    static int openSketches()
    {
        // A sketch that is closed but not yet destroyed is hidden, so it does not count here.
        int n = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            n += qobject_cast<Form2*>(widget) && widget->isVisible();
        return n;
    }

    // Opens Construcción… over `sketch`, types into one of its fields a size beyond any
    // aeroplane or a random text, and presses OK; cancels where the dialog stays open, refused.
    void typeIntoConstruction(Form2& sketch)
    {
        static const QString sizes[] = {"1e15",  "1e12", "2.4e13", "2,4e13", "-1",
                                        "1e308", "0",    "10001",  "1.500,5"};
        // A size typed key by key; a random text, which no keyboard gives, pasted.
        const bool size = below(2);
        const QString typed = size ? sizes[below(std::size(sizes))] : randomText() + randomText();
        bool pressed = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<ConstructionDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (pressed) {
                buttons->button(QDialogButtonBox::Cancel)->click();
                return;
            }
            const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
            QLineEdit* field = edits[below(int(edits.size()))];
            field->selectAll();
            if (size)
                QTest::keyClicks(field, typed);
            else
                field->insert(typed);
            pressed = true;
            QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok), "click",
                                      Qt::QueuedConnection);
        });
        driver.start(2);
        sketch.chooseConstruction();
    }

    void clickAt(QWidget* window, QPoint where)
    {
        // Null means that the point lies on no child, and the click then goes to the window
        // itself; modelClick relies on this to recognise the bare window.
        QWidget* target = window->childAt(where);
        if (!target)
            target = window;
        if (window == m_window)
            modelClick(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, where));
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    // A fixed seed, so that a failure can be replayed from the log alone, and a fresh one each
    // run, which finds more; TRENQUIL_MONKEY_SEED replays one of either.
    void randomUse_data()
    {
        QTest::addColumn<unsigned>("seed");
        // A seed given in the environment replaces both usual rows. Text that is not a number
        // becomes seed 0.
        const QByteArray replay = qgetenv("TRENQUIL_MONKEY_SEED");
        if (!replay.isEmpty()) {
            QTest::newRow("replayed seed") << replay.toUInt();
            return;
        }
        QTest::newRow("fixed seed") << 20261220u;
        QTest::newRow("random seed") << unsigned(std::random_device{}());
    }

    void randomUse()
    {
        QFETCH(unsigned, seed);
        qInfo("monkey seed %u (replay with TRENQUIL_MONKEY_SEED=%u)", seed, seed);
        m_random.seed(seed);

        m_options = MemorySheet();
        m_window = new Form1(below(2) ? QLocale::c() : QLocale(QLocale::Spanish, QLocale::Spain));
        m_window->setFailureReporter([this](const std::string&) { ++m_reports; });
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        auto* calcular = m_window->findChild<QPushButton*>("Command1");
        auto* dibujar = m_window->findChild<QPushButton*>("Command2");
        auto* list = m_window->findChild<QComboBox*>("AlargamientoIntro");
        bool calculated = false;
        bool drawn = false;
        connect(calcular, &QPushButton::clicked, this, [&] { calculated = true; });
        connect(dibujar, &QPushButton::clicked, this, [&] { drawn = true; });

        for (int step = 0; step < 3000; ++step) {
            const QStringList before = texts();
            MemorySheet expected = snapshot();
            const int reportsBefore = m_reports;
            const std::size_t boxesBefore = m_closer.seen.size();
            calculated = drawn = false;
            int typedInto = -1;

            switch (below(11)) {
            case 0:
            case 1:
                clickAt(m_window, QPoint(below(m_window->width()), below(m_window->height())));
                break;
            case 2:
                if (Form2* sketch = m_window->sketch())
                    clickAt(sketch, QPoint(below(sketch->width()), below(sketch->height())));
                break;
            case 3: {
                typedInto = below(static_cast<int>(allFields.size()));
                QLineEdit* field = fields()[typedInto];
                if (below(4) == 0)
                    field->clear();
                field->insert(below(60) == 0 ? QString(100'000, QChar('7' + below(3)))
                                             : randomText());
                break;
            }
            case 4:
                list->setFocus();
                QTest::keyClick(list, below(2) ? Qt::Key_Down : Qt::Key_Up);
                break;
            case 5:
                QTest::mouseClick(calcular, Qt::LeftButton);
                break;
            case 6:
                QTest::mouseClick(dibujar, Qt::LeftButton);
                break;
            case 7:
                if (Form2* sketch = m_window->sketch())
                    QTest::mouseClick(sketch->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                break;
            case 8:
                if (Form2* sketch = m_window->sketch())
                    sketch->close();
                break;
            case 9:
                if (QApplication::focusWidget())
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                    below(2) ? Qt::ShiftModifier : Qt::NoModifier);
                break;
            case 10:
                if (Form2* sketch = m_window->sketch())
                    typeIntoConstruction(*sketch);
                break;
            }
            QApplication::processEvents();

            QVERIFY2(openSketches() <= 1, qPrintable(QString("step %1").arg(step)));
            const QString mismatch = optionsMismatch();
            QVERIFY2(mismatch.isEmpty(),
                     qPrintable(QString("step %1: %2").arg(step).arg(mismatch)));
            const QStringList after = texts();
            if (calculated) {
                // What the press did must be what Calculate does to the same sheet in memory.
                bool failed = false;
                try {
                    Calculate(expected);
                } catch (const ConversionFailure&) {
                    failed = true;
                }
                QCOMPARE(m_reports - reportsBefore, failed ? 1 : 0);
                QCOMPARE(m_closer.seen.size() - boxesBefore, expected.events().empty() ? 0u : 1u);
                for (std::size_t i = 0; i < allFields.size(); ++i)
                    QCOMPARE(after[int(i)].toStdString(), expected.text(allFields[i]));
            } else {
                for (int i = 0; i < after.size(); ++i)
                    if (i != typedInto)
                        QVERIFY2(after[i] == before[i], qPrintable(QString("step %1").arg(step)));
            }
            // Whatever was typed into Construcción…, the rules kept can be built.
            if (Form2* sketch = m_window->sketch()) {
                constexpr RuleGroup everyGroup[] = {RuleGroup::Wing, RuleGroup::JointAndTail,
                                                    RuleGroup::Body, RuleGroup::Stock,
                                                    RuleGroup::Hidden};
                const std::string why = boundsProblem(sketch->construction(), everyGroup);
                QVERIFY2(
                    why.empty(),
                    qPrintable(QString("step %1: %2").arg(step).arg(QString::fromStdString(why))));
            }
            if (drawn) {
                QVERIFY(m_window->sketch());
                QCOMPARE(m_reports - reportsBefore, m_window->sketch()->loadFailure() ? 1 : 0);
            }
        }
        delete m_window;
        testing::deleteSketchWindows();
    }
};

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
