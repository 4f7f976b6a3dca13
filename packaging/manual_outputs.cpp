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
    if (!out.open(QIODevice::WriteOnly) || out.write(page.toUtf8()) < 0 || !out.flush()) {
        std::fprintf(stderr, "manual_outputs: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
