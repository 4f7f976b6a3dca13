// Where the 1:20 plan fits: the orientation and arrangement that hold it at its true scale, the
// overview's smaller scale, and why a plan that fits no page is refused.
#include "output/common/full_size_design.h"
#include "output/scale_plan/layout.h"
#include "output/scale_plan/scale_plan.h"

#include <map>
#include <tuple>

namespace trenquil {

namespace planpage {

// Why a plan is refused, and which of the usual papers, or the 1:1 plan, would hold it.
QString doesNotFit(const DesignModel& model, const PaperSettings& settings)
{
    const QPageSize& paper = settings.paper;
    QString reason = QString("El dibujo no cabe en la página %1 a escala 1:20, ni en vertical ni "
                             "en horizontal. No se reduce para que quepa: la escala sería falsa.")
                         .arg(paperName(paper));
    for (const Paper& other : papers)
        if (other.id != paper.id() && planPaper(model, QPageSize(other.id)).fits)
            return reason + QString(" Cabría en %1.").arg(other.name);
    const PaperPlan overview = overviewPaper(model, paper);
    if (overview.fits)
        reason += QString(" El plano a tamaño real (1:1) lo lleva entero, con una vista de "
                          "conjunto a escala 1:%1.")
                      .arg(overview.scale);
    return reason;
}

// What stops a 1:20 plan before anything is written: a drawing too large for any file, or a
// page it does not fit.
std::optional<QString> refusal(const DesignModel& model, const PaperPlan& plan,
                               const PaperSettings& settings, const QString& output)
{
    if (auto problem = tooLargeToWrite(fullSizeDesign(model), output))
        return problem;
    if (const std::string problem = notFiniteProblem(model.parts()); !problem.empty())
        return fromUtf8(problem);
    if (!plan.fits)
        return doesNotFit(model, settings);
    return std::nullopt;
}

} // namespace planpage

using namespace planpage;

namespace {

// The texts' wrapping, worked out once for each text and width while one plan's scales are
// tried: measuring text is most of what trying a scale costs.
class Wrapping {
public:
    const QStringList& of(const std::vector<std::string>& lines, double width, double points)
    {
        const auto key = std::make_tuple(lines, width, points);
        auto found = m_done.find(key);
        if (found == m_done.end())
            found = m_done.emplace(key, wrapped(lines, width, points)).first;
        return found->second;
    }

private:
    std::map<std::tuple<std::vector<std::string>, double, double>, QStringList> m_done;
};

// Where the plan fits on `paper` at 1:`scale`, its parts and the sketch's elements worked out
// once by the caller.
PaperPlan fitOn(const DrawnParts& drawn, const QPageSize& paper, int scale,
                const Construction& construction, const PartsList& parts,
                const std::vector<std::string>& flight, Wrapping& wrapping,
                const std::optional<Bill>& bill = std::nullopt, const std::string& billProblem = {},
                bool secondPageAllowed = false)
{
    // What a first page without room for it would leave out, for a second page to hold: the
    // fuselage's rules and the bill, or all the assumptions with them.
    const auto secondTexts = [&](bool withAssumptions) {
        return secondPageAllowed
                   ? secondPageTexts(parts, construction, NumberFormat::decimalPoint(), bill,
                                     billProblem, scale, withAssumptions)
                   : std::vector<std::string>{};
    };
    const std::vector<std::string> moved[] = {secondTexts(false), secondTexts(true)};
    const bool movesOn = secondPageAllowed && (hasLevelParts(parts) || !moved[0].empty());
    const Geometry secondGeometry = movesOn ? levelPartsAlone(parts, scale) : Geometry{};
    const QSizeF portrait = paper.size(QPageSize::Millimeter);
    // With the fuselage's side view and rules where the page has room for them; the
    // orientation and arrangement first, as the plan chose them before it had a fuselage.
    // Less and less on the first page: everything; all but what stands level with the planform
    // and the bill; nor the assumptions.
    enum Leaves { Nothing, LevelParts, Assumptions };
    struct Variant {
        Geometry geometry;
        double notes[2];
    };
    const auto variant = [&](Leaves leaves) {
        // The notes break the same in any locale: a separator is one character either way.
        std::vector<std::string> texts;
        if (leaves == Assumptions)
            texts = {assumptionsOnSecondPage};
        else
            texts = assumptionTexts(parts, construction, NumberFormat::decimalPoint(), scale,
                                    leaves == Nothing);
        if (leaves == Nothing)
            for (std::string& line : billTexts(bill, billProblem, NumberFormat::decimalPoint()))
                texts.push_back(std::move(line));
        else if (leaves == LevelParts && movesOn)
            texts.push_back(continuedOnSecondPage);
        return Variant{scaled(drawn, scale, parts, leaves == Nothing),
                       {notesHeight(wrapping.of(texts, notesWidth(false), notePoints)),
                        notesHeight(wrapping.of(texts, notesWidth(true), notePoints))}};
    };
    const Variant variants[] = {variant(Nothing), variant(LevelParts), variant(Assumptions)};
    const double flightBlock = flightHeight(wrapping.of(flight, flightWidth, flightPoints));
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QSizeF page = orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
        for (const bool sideBySide : {false, true}) {
            // Beside the title block the figures must not reach the drawing.
            const bool flightFits =
                !sideBySide || flightHeight(wrapping.of(flight, flightWidthBesideTitle(page),
                                                        flightPoints)) <= titleHeight;
            for (const Leaves leaves : {Nothing, LevelParts, Assumptions}) {
                // Without a second page, the first leaves out only what stands level.
                if (leaves == Assumptions && !movesOn)
                    continue;
                const Variant& v = variants[leaves];
                const QSizeF needed =
                    contentSize(v.geometry, sideBySide, v.notes[sideBySide], flightBlock) +
                    QSizeF(2 * margin, 2 * margin);
                if (!flightFits || needed.width() > page.width() || needed.height() > page.height())
                    continue;
                if (leaves == Nothing || !movesOn)
                    return {true, orientation, page, sideBySide, scale, leaves == Nothing, {}, {}};
                const std::vector<std::string>& texts = moved[leaves == Assumptions];
                const QSizeF second =
                    secondPageSize(secondGeometry,
                                   notesHeight(wrapping.of(texts, textWidth, notePoints))) +
                    QSizeF(2 * margin, 2 * margin);
                if (second.width() <= page.width() && second.height() <= page.height())
                    return {true,  orientation, page, sideBySide, scale,
                            false, {},          {},   true,       leaves == Assumptions};
            }
        }
    }
    return {false, QPageLayout::Portrait, portrait, false, scale, true, {}, {}};
}

} // namespace

PaperPlan planPaper(const DesignModel& model, const QPageSize& paper, int scale)
{
    const Construction& construction = model.construction();
    const PartsList& parts = model.parts();
    Wrapping wrapping;
    // The kit as "Piezas para cortar…" nests it, for its bill.
    std::optional<Bill> bill;
    std::string billProblem;
    if (parts.build) {
        const std::shared_ptr<const CutLayout> kit = model.kit();
        if (kit->sheets.empty())
            billProblem = kit->problem;
        else
            bill = billOf(*kit, model.pieces(), parts);
    }
    PaperPlan plan = fitOn(drawnParts(model.record()), paper, scale, construction, parts,
                           flightTexts(model.flight(), NumberFormat::decimalPoint()), wrapping,
                           bill, billProblem, true);
    plan.bill = std::move(bill);
    plan.billProblem = std::move(billProblem);
    return plan;
}

PaperPlan overviewPaper(const DesignModel& model, const QPageSize& paper)
{
    const Construction& construction = model.construction();
    const PartsList& parts = model.parts();
    const DrawnParts drawn = drawnParts(model.record());
    const std::vector<std::string> flight =
        flightTexts(model.flight(), NumberFormat::decimalPoint());
    Wrapping wrapping;
    PaperPlan plan = fitOn(drawn, paper, sketchScale, construction, parts, flight, wrapping);
    // 1:40 and 1:50, then 1:100, 1:200, 1:500 and so on, to a 10 km drawing on any paper.
    for (int decade = 10; !plan.fits && decade <= 1'000'000; decade *= 10)
        for (const int step : {4, 5, 10, 20, 50})
            if (const int scale = decade * step / 10; scale > sketchScale && !plan.fits)
                plan = fitOn(drawn, paper, scale, construction, parts, flight, wrapping);
    return plan;
}

} // namespace trenquil
