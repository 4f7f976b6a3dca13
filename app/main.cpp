#include "ui/main_window/form1.h"
#include "ui/main_window/toolkit_translations.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// What the toolkit says while it connects to the display, held back until it is known whether
// it connected: on failure the user gets one Spanish line instead of the toolkit's advice.
std::vector<QString> heldMessages;

void holdStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back(qFormatLogMessage(type, context, text));
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr,
                 "No se puede abrir la pantalla «%s». Trenquil necesita un escritorio gráfico; "
                 "compruebe la variable DISPLAY.\n",
                 display.constData());
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    const QtMessageHandler toolkitHandler = qInstallMessageHandler(holdStartMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(toolkitHandler);
    for (const QString& message : heldMessages)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages.clear();

    // The id of the desktop entry and the metainfo, so that a shell links the window to its
    // launcher (Wayland's app id; X11 goes by WM_CLASS, "trenquil", the entry's StartupWMClass).
    QGuiApplication::setDesktopFileName("org.trenquil.Trenquil");
    trenquil::installToolkitTranslations(app, QLocale::system());
    trenquil::installFontSubstitutes();
    trenquil::Form1 window;
    window.show();
    return app.exec();
}
