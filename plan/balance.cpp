#include "plan/balance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trenquil {

double liftSlope(double aspectRatio)
{
    return 2 * std::numbers::pi * aspectRatio / (2 + std::sqrt(aspectRatio * aspectRatio + 4));
}

namespace {

constexpr double tailEfficiency = 0.9;

double neutralPointOf(double wingAspect, double tailAspect, double tailVolume)
{
    const double wingSlope = liftSlope(wingAspect);
    const double tailSlope = liftSlope(tailAspect);
    const double downwash = 2 * wingSlope / (std::numbers::pi * wingAspect);
    return 0.25 + tailEfficiency * tailVolume * (tailSlope / wingSlope) * (1 - downwash);
}

} // namespace

Balance EstimateBalance(const BalanceInputs& p, const std::optional<SurfaceMean>& wingMean,
                        const std::optional<SurfaceMean>& tailMean)
{
    Balance balance;
    if (!wingMean && !tailMean) {
        // Two rectangles, in the order of operations the sketch has always had.
        const double tailArm = p.tailMoment + (p.tailChord - p.wingChord) / 4;
        const double tailVolume =
            (p.tailSpan * p.tailChord * tailArm) / (p.wingSpan * p.wingChord * p.wingChord);
        balance.neutralPoint =
            neutralPointOf(p.wingSpan / p.wingChord, p.tailSpan / p.tailChord, tailVolume);
    } else {
        const auto meanOf = [](const std::optional<SurfaceMean>& mean, double span, double chord) {
            return mean.value_or(SurfaceMean{span * chord, chord, chord / 4});
        };
        const SurfaceMean wing = meanOf(wingMean, p.wingSpan, p.wingChord);
        const SurfaceMean tail = meanOf(tailMean, p.tailSpan, p.tailChord);
        const double tailArm = p.tailMoment + tail.quarterChord - wing.quarterChord;
        const double tailVolume = (tail.area * tailArm) / (wing.area * wing.length);
        balance.neutralPoint = neutralPointOf(p.wingSpan * p.wingSpan / wing.area,
                                              p.tailSpan * p.tailSpan / tail.area, tailVolume);
    }
    balance.marginAtAftLimit = balance.neutralPoint - conventionalAftLimit;
    balance.marginTooSmall = balance.marginAtAftLimit < minimumMargin;
    if (balance.marginTooSmall)
        balance.aft = std::min(conventionalAftLimit, balance.neutralPoint - minimumMargin);
    return balance;
}

} // namespace trenquil
