// A press of CALCULAR on the worked example, in the real main window: from the click to all
// ten fields written and the window repainted.
#include "ui/main_window/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void CalcularPress(benchmark::State& state)
{
    trenquil::Form1 window(QLocale::c());
    window.show();
    window.findChild<QRadioButton*>("OpcionArea")->click();
    window.findChild<QLineEdit*>("AreaIntro")->setText("30");
    auto* list = window.findChild<QComboBox*>("AlargamientoIntro");
    list->setCurrentIndex(4);
    Q_EMIT list->activated(4);
    window.findChild<QRadioButton*>("OpcionNormal")->click();
    window.findChild<QRadioButton*>("MomentoNormal")->click();
    auto* calcular = window.findChild<QPushButton*>("Command1");
    auto* morro = window.findChild<QLineEdit*>("Morro");
    QApplication::processEvents();
    for (auto _ : state) {
        morro->clear();
        calcular->click();
        QApplication::processEvents();
        if (morro->text() != "26")
            state.SkipWithError("CALCULAR did not write the worked example");
    }
}
BENCHMARK(CalcularPress)->Unit(benchmark::kMicrosecond);

// A paste of the longest text a field takes into the tail moment, to the window painted.
void LongPaste(benchmark::State& state)
{
    trenquil::Form1 window(QLocale::c());
    window.show();
    auto* field = window.findChild<QLineEdit*>("Cola");
    const QString word =
        QString::fromUtf8("Lorem 12,5 ipsum \u00e1\u00f1 \u0645\u0631\u062d\u0628\u0627 ");
    QString pasted;
    while (pasted.size() < state.range(0))
        pasted += word;
    pasted.truncate(state.range(0));
    QApplication::processEvents();
    for (auto _ : state) {
        field->setText("47.5");
        field->selectAll();
        QApplication::clipboard()->setText(pasted);
        field->paste();
        (void)window.grab();
    }
}
BENCHMARK(LongPaste)->Arg(trenquil::longestFieldText)->Unit(benchmark::kMillisecond)->Iterations(3);

// The largest design a file brings: thirteen fields of the longest text, opened and painted.
void OpenLargestDesign(benchmark::State& state)
{
    QTemporaryDir dir;
    trenquil::Design design;
    for (QString& text : design.texts)
        text = QString(trenquil::longestFieldText, '7');
    const QString path = dir.filePath("grande.trenquil");
    if (!trenquil::writeDesign(path, design, "bench").isWritten())
        state.SkipWithError("cannot write the design");
    trenquil::Form1 window(QLocale::c());
    window.show();
    QApplication::processEvents();
    // How long the window goes without answering: the longest gap between the ticks of a
    // timer that runs all along.
    QElapsedTimer clock;
    qint64 lastTick = 0, longestGap = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    for (auto _ : state) {
        clock.start();
        lastTick = 0;
        ticker.start();
        if (!window.openDesign(path))
            state.SkipWithError("cannot open the design");
        (void)window.grab();
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        ticker.stop();
    }
    state.counters["longest_unanswered_ms"] = double(longestGap);
}
BENCHMARK(OpenLargestDesign)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    trenquil::installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
