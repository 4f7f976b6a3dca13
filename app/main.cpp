#include "cli/command_line.h"
#include "ui/main_window/form1.h"
#include "ui/main_window/toolkit_translations.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QHashSeed>

#include <cstdint>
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

// Ends the program, status 1 and one Spanish line, when the main window's X window is destroyed
// by another program while it is still shown (a crashed window manager, a kill tool): no idle,
// invisible process is left behind. A close of the window's own only hides it.
class LostWindowWatch : public QAbstractNativeEventFilter {
public:
    explicit LostWindowWatch(const QWidget& window) : m_window(window) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        // The X protocol's DestroyNotify, as xcb hands it over.
        struct DestroyNotify {
            std::uint8_t responseType;
            std::uint8_t pad;
            std::uint16_t sequence;
            std::uint32_t event;
            std::uint32_t window;
        };
        constexpr std::uint8_t destroyNotify = 17;
        const auto* event = static_cast<const DestroyNotify*>(message);
        if ((event->responseType & 0x7f) == destroyNotify && m_window.isVisible() &&
            event->window == m_window.internalWinId()) {
            std::fprintf(stderr, "La ventana de Trenquil ha sido destruida por otro programa; "
                                 "Trenquil termina.\n");
            std::_Exit(1);
        }
        return false;
    }

private:
    const QWidget& m_window;
};

// Once running, the display can still go (the X server ends or is restarted): the toolkit then
// ends the program with status 1, and the user reads why in Spanish.
bool endedNormally = false;
QtMessageHandler toolkitHandler = nullptr;

void sayWhenTheDisplayIsLost(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith("The X11 connection broke")) {
        std::atexit([] {
            if (!endedNormally)
                std::fprintf(stderr,
                             "Se ha perdido la conexión con la pantalla «%s»; Trenquil termina.\n",
                             qgetenv("DISPLAY").constData());
        });
        return;
    }
    toolkitHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    // The toolkit's PDF writer lays out its fonts in hash order: a fixed seed makes the same
    // design give the same file, run after run.
    QHashSeed::setDeterministicGlobalSeed();
    const trenquil::CommandLine commandLine = trenquil::runCommandLine(argc, argv);
    if (commandLine.status)
        return *commandLine.status;
    toolkitHandler = qInstallMessageHandler(holdStartMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(sayWhenTheDisplayIsLost);
    // Where the window keeps the recent designs and the last folder: named once, here.
    QCoreApplication::setOrganizationName("Trenquil");
    QCoreApplication::setApplicationName("trenquil");
    for (const QString& message : heldMessages)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages.clear();

    // The id of the desktop entry and the metainfo, so that a shell links the window to its
    // launcher (Wayland's app id; X11 goes by WM_CLASS, "trenquil", the entry's StartupWMClass).
    QGuiApplication::setDesktopFileName("org.trenquil.Trenquil");
    trenquil::installToolkitTranslations(app);
    trenquil::installFontSubstitutes();
    trenquil::Form1 window;
    LostWindowWatch watch(window);
    app.installNativeEventFilter(&watch);
    window.show();
    if (!commandLine.designToOpen.isEmpty())
        window.openDesign(commandLine.designToOpen);
    const int status = app.exec();
    endedNormally = true;
    return status;
}
