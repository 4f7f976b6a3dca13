// Writes a manual page from its template, the lines that name the outputs made from the table
// of outputs: the synopsis's options, the options' entries and the sketch's keys.
//   manual_outputs en|es TEMPLATE PAGE
#include "output/outputs.h"

#include <QFile>
#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>

using namespace trenquil;

namespace {

// roff's minus, which a dash in an option must be.
QString roff(const char* text)
{
    return QString::fromUtf8(text).replace("-", "\\-");
}

// The page in ASCII, every other character as groff's escape for it, so that it reads the same
// whatever encoding the reader's locale would take it in, and in a locale without UTF-8 the
// terminal gets what it can show (e for é, << for «); the ellipsis, which groff has no ASCII
// form for, as three points.
QByteArray ascii(const QString& page)
{
    QByteArray text;
    for (const char32_t c : page.toUcs4()) {
        if (c < 0x80)
            text += char(c);
        else if (c == 0x2026)
            // At the start of a line, where a point would make it a request, after a
            // zero-width character.
            text += text.isEmpty() || text.back() == '\n' ? "\\&..." : "...";
        else
            text += "\\[u" + QByteArray::number(uint(c), 16).toUpper().rightJustified(4, '0') + "]";
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "en") != 0 && std::strcmp(argv[1], "es") != 0)) {
        std::fprintf(stderr, "usage: manual_outputs en|es TEMPLATE PAGE\n");
        return 2;
    }
    const bool english = std::strcmp(argv[1], "en") == 0;
    QFile in(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "manual_outputs: cannot read %s\n", argv[2]);
        return 1;
    }
    const QString file = english ? "out" : "salida";
    const QString folder = english ? "dir" : "carpeta";
    QString synopsis, options, keys;
    for (const OutputFormat& output : outputFormats()) {
        if (output.option) {
            const QString value = output.folder ? folder : file;
            synopsis += QString(".RB [ %1\n.IR %2 ]\n").arg(roff(output.option), value);
            options += QString(".TP\n.BI %1 \" %2\"\n%3\n")
                           .arg(roff(output.option), value,
                                QString::fromUtf8(english ? output.manual.english
                                                          : output.manual.spanish));
        }
        if (output.shortcut.key() != Qt::Key_unknown) {
            QString key = QKeySequence(output.shortcut).toString(QKeySequence::PortableText);
            if (!english)
                key.replace("Shift", "Mayús");
            keys +=
                QString(".TP\n.B %1\n%2\n")
                    .arg(key, QString::fromUtf8(english ? output.key.english : output.key.spanish));
        }
    }
    QString page = QString::fromUtf8(in.readAll());
    for (const auto& [mark, text] :
         {std::pair{"@OUTPUT_SYNOPSIS@\n", synopsis}, std::pair{"@OUTPUT_OPTIONS@\n", options},
          std::pair{"@OUTPUT_KEYS@\n", keys}}) {
        if (!page.contains(mark)) {
            std::fprintf(stderr, "manual_outputs: %s lacks %s", argv[2], mark);
            return 1;
        }
        page.replace(mark, text);
    }
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) || out.write(ascii(page)) < 0 || !out.flush()) {
        std::fprintf(stderr, "manual_outputs: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
