#include "ui/main_window/form1.h"
#include "ui/main_window/toolkit_translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    trenquil::installToolkitTranslations(app, QLocale::system());
    trenquil::installFontSubstitutes();
    trenquil::Form1 window;
    window.show();
    return app.exec();
}
