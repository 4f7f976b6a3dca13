// Writes, as JSON, the decimal and digit-group separators that the desktop takes for every
// locale Qt knows, keyed by its name ("de_CH"), and by its language alone ("de") for the
// language's main locale: the page looks the browser's language up here, so that it writes
// numbers as the desktop would for the same language, where the browser's own locale data
// differs or lacks the language.

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cstdio>

int main()
{
    QJsonObject formats;
    const auto add = [&](const QString& key, const QLocale& locale) {
        if (!formats.contains(key))
            formats.insert(key, QJsonObject{{"decimal", locale.decimalPoint()},
                                            {"group", locale.groupSeparator()}});
    };
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : all) {
        if (locale.language() == QLocale::C)
            continue;
        add(locale.name(), locale);
        // A language alone is its main locale, as QLocale("de") is.
        const QLocale main(locale.language());
        add(QLocale::languageToCode(locale.language()), main);
    }
    std::fputs(QJsonDocument(formats).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
