#pragma once

#include "calc/design_sheet.h"
#include "plan/design_model.h"
#include "plan/part_kinds.h"
#include "plan/sketch_record.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace trenquil::testing {

/// The sketch of `sheet` as its window records it.
inline SketchRecord sketchOf(const DesignSheet& sheet)
{
    PlanValues values;
    return SketchRecord::drawn(sheet, values);
}

/// The model of `record` (or of the sketch of `sheet`) with `rules` and `weight`, as the
/// windows and the command line build it.
inline DesignModel modelOf(const SketchRecord& record,
                           const std::optional<Construction>& rules = std::nullopt,
                           std::optional<double> weight = std::nullopt)
{
    return DesignModel::of(record, rules, weight);
}
inline DesignModel modelOf(const DesignSheet& sheet,
                           const std::optional<Construction>& rules = std::nullopt,
                           std::optional<double> weight = std::nullopt)
{
    return DesignModel::of(sketchOf(sheet), rules, weight);
}

/// What `program` writes on its standard output; its standard error is warned of where it
/// fails.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    if (process.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// Pages are measured at 10 pixels a millimetre: 254 dots an inch.
inline constexpr int dotsPerInch = 254;

/// One page of a PDF as poppler renders it, without smoothing, so colours stay exact.
inline QImage renderPdf(const QString& pdf, int page = 1, int dpi = dotsPerInch)
{
    const QString prefix = QString("%1-page%2").arg(pdf).arg(page);
    const int status =
        QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-aa", "no", "-aaVector", "no",
                                       "-f", QString::number(page), "-l", QString::number(page),
                                       "-singlefile", "-png", pdf, prefix});
    if (status != 0)
        qFatal("pdftoppm failed on %s", qPrintable(pdf));
    return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

/// The dark red of the wing and stabiliser outlines.
inline bool isOutline(QRgb pixel)
{
    return qRed(pixel) > 30 && qRed(pixel) < 110 && qGreen(pixel) < 30 && qBlue(pixel) < 30;
}

/// The longest run of black pixels along a row within `area` (the whole image if empty): the
/// calibration bar.
inline int longestBlackRun(const QImage& image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            run = qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40 ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

/// The texts of an SVG, read with a real XML parser, runs joined by `separator`; empty with
/// `parsed` false if the file is not well-formed XML.
inline QString svgTexts(const QString& path, bool& parsed, const QString& separator = {})
{
    QFile file(path);
    parsed = file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    QString texts;
    while (parsed && !xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace())
            texts += xml.text().toString() + separator;
    parsed = parsed && !xml.hasError();
    return texts;
}

/// Whether `pixel` is within `by` of `colour` in each channel.
inline bool near(QRgb pixel, QColor colour, int by = 40)
{
    return qAbs(qRed(pixel) - colour.red()) < by && qAbs(qGreen(pixel) - colour.green()) < by &&
           qAbs(qBlue(pixel) - colour.blue()) < by;
}

inline QColor planColourOf(Rgb c)
{
    return QColor(c.red, c.green, c.blue);
}

/// The colour the 1:20 plan draws a kind in, from the kinds table.
inline QColor planColour(Kind kind)
{
    return planColourOf(styleOf(kind).onPlan.colour);
}

/// The colours the plans draw the parts to cut in, apart from the outlines: ailerons, hinges,
/// fin and rudder in side view, spar, rib stations and the rib's section.
inline const QColor aileronColour = planColour(Kind::Aileron),
                    hingeColour = planColour(Kind::Hinge), finColour = planColour(Kind::Fin),
                    rudderColour = planColour(Kind::Rudder), sparColour = planColour(Kind::Spar),
                    ribColour = planColour(Kind::RibStation), sectionColour = planColour(Kind::Rib);

/// The bounding box of the pixels that `test` accepts within `area` (the whole image if empty).
inline QRect extentOf(const QImage& image, const std::function<bool(QRgb)>& test, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    QRect extent;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                extent |= QRect(x, y, 1, 1);
    return extent;
}

} // namespace trenquil::testing
