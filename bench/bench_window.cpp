// A press of CALCULAR on the worked example, in the real main window: from the click to all
// ten fields written and the window repainted.
#include "ui/main_window/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
