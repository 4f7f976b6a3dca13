/*
 * Puts the toolkit's own texts into Spanish with two translators: the qtbase catalogue that Qt
 * ships and a small table for texts it lacks. Both belong to the application object. Qt asks the
 * translator installed last first, so the table answers where the catalogue has nothing.
 */
#include "ui/main_window/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace trenquil {
namespace {

// What the toolkit's Spanish catalogue lacks and a user sees: the file dialog's "Type" column
// names folders in English otherwise.
class MissingTranslations : public QTranslator {
public:
    using QTranslator::QTranslator;

    // A QTranslator with no catalogue loaded counts as empty, and Qt then reports its installation
    // as failed.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        // A null string tells Qt to go on to the next translator.
        if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const std::pair<const char*, const char*> texts[] = {
            {"Folder", "Carpeta"},
            {"Drive", "Unidad"},
            {"Shortcut", "Acceso directo"},
            {"Unknown", "Desconocido"},
        };
        for (const auto& [english, spanish] : texts)
            if (std::strcmp(sourceText, english) == 0)
                return QString::fromUtf8(spanish);
        return {};
    }
};

} // namespace

bool installToolkitTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Spanish), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Nothing is installed without the catalogue, so the table never works alone.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(new MissingTranslations(&app));
    return QCoreApplication::installTranslator(translator);
}

} // namespace trenquil
