// The design's surfaces at full size, and whether every coordinate is fit to write.
#include "output/common/full_size_design.h"

#include "document/utf8.h"
#include "plan/construction_rules.h"

#include <cmath>

namespace trenquil {
namespace {

// Called when a surface is missing. `wing` tells whether the wing was drawn: if so, the sentence
// speaks of the stabiliser alone.
QString missingParts(const SketchRecord& record, bool wing)
{
    QString what = wing ? "El estabilizador no se ha dibujado"
                        : "El ala y el estabilizador no "
                          "se han dibujado";
    // The reason is added when the drawing stopped at a known field; otherwise the sentence ends
    // after its first part.
    if (record.stopped && record.stopped->field())
        what += QString(record.stopped->kind() == FailureKind::NotANumber
                            ? ": no se ha podido leer %1"
                            : ": %1 tiene un valor fuera de los límites del croquis")
                    .arg(fromUtf8(facts(*record.stopped->field()).messageName));
    return what + ".";
}

} // namespace

FullSizeDesign fullSizeDesign(const DesignModel& model)
{
    const SketchRecord& record = model.record();
    const DesignGeometry& g = model.geometry();
    FullSizeDesign design;
    const auto part = [](const char* name, const Surface& s) {
        FullSizePart p{name, QRectF(0, 0, s.spanMm(), s.chordMm())};
        p.spanField = s.spanField;
        p.chordField = s.chordField;
        return p;
    };
    if (g.wing) {
        FullSizePart wing = part("Ala", *g.wing);
        if (g.hasBand()) {
            wing.bandForward = g.bandForwardMm();
            wing.bandAft = g.bandAftMm();
        }
        // The neutral point exists only with a calculated balance; without it the optional stays
        // empty and is not checked later.
        if (g.balance)
            wing.neutralPoint = g.neutralPointMm();
        // An estimate thrown far off comes from its most extreme input, the largest or the
        // smallest in magnitude.
        double extreme = -1;
        // The score is the distance from 1 in powers of ten: 500 scores about 2.7 and 0.001 scores
        // 3, so 0.001 is named. Zero has no logarithm and scores highest. Starting from -1 lets
        // even a value of exactly 1, which scores 0, be chosen. On a tie the earlier field of the
        // list stays, and with no number at all `balanceField` keeps its default.
        for (const Field f : {Field::Cola, Field::EnvergaduraEst, Field::CuerdaEst,
                              Field::EnvergaduraAla, Field::CuerdaAla})
            if (const auto v = record.number(f)) {
                const double score = *v == 0 ? HUGE_VAL : std::abs(std::log10(std::abs(*v)));
                if (score > extreme) {
                    extreme = score;
                    wing.balanceField = f;
                }
            }
        design.parts.push_back(wing);
    }
    if (g.stabiliser)
        design.parts.push_back(part("Estabilizador", *g.stabiliser));
    if (design.parts.size() < 2)
        design.missing = missingParts(record, g.wing.has_value());
    return design;
}

// Two passes over the parts: a zero size in either is reported before any coordinate is compared
// with the limit.
std::optional<QString> tooLargeToWrite(const FullSizeDesign& design, const QString& output)
{
    // The limit itself still fits; NaN and the infinities do not.
    const auto fits = [](double mm) {
        return std::isfinite(mm) && std::abs(mm) <= largestCoordinate;
    };
    // A part of no size is a design not calculated (results all "0"), not one too large: its
    // balance then lies at infinity, far from the field that is missing.
    for (const FullSizePart& part : design.parts)
        if (part.outline.width() == 0 || part.outline.height() == 0)
            return QString("El campo %1 vale 0: no hay nada que dibujar para %2. Calcule el "
                           "diseño antes (CALCULAR, o --calcular en la orden).")
                .arg(fromUtf8(facts(part.outline.width() == 0 ? part.spanField : part.chordField)
                                  .messageName),
                     output);
    // Outline before balance: a span or chord out of range is the nearer cause, so it is named
    // even when the band is also out of range. The first part with a culprit ends the search.
    for (const FullSizePart& part : design.parts) {
        std::optional<Field> culprit;
        if (!fits(part.outline.width()))
            culprit = part.spanField;
        else if (!fits(part.outline.height()))
            culprit = part.chordField;
        else
            for (const auto& at : {part.bandForward, part.bandAft, part.neutralPoint})
                if (at && !fits(*at))
                    culprit = part.balanceField;
        if (culprit)
            return QString("El campo %1 da un dibujo demasiado grande para %2.")
                .arg(fromUtf8(facts(*culprit).messageName), output);
    }
    return std::nullopt;
}
} // namespace trenquil
