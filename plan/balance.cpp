#include "plan/balance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trenquil {

double liftSlope(double aspectRatio)
{
    return 2 * std::numbers::pi * aspectRatio / (2 + std::sqrt(aspectRatio * aspectRatio + 4));
}

Balance EstimateBalance(const BalanceInputs& p)
{
    constexpr double tailEfficiency = 0.9;
    const double wingAspect = p.wingSpan / p.wingChord;
    const double tailAspect = p.tailSpan / p.tailChord;
    const double wingSlope = liftSlope(wingAspect);
    const double tailSlope = liftSlope(tailAspect);
    const double downwash = 2 * wingSlope / (std::numbers::pi * wingAspect);
    const double tailArm = p.tailMoment + (p.tailChord - p.wingChord) / 4;
    const double tailVolume =
        (p.tailSpan * p.tailChord * tailArm) / (p.wingSpan * p.wingChord * p.wingChord);

    Balance balance;
    balance.neutralPoint =
        0.25 + tailEfficiency * tailVolume * (tailSlope / wingSlope) * (1 - downwash);
    balance.marginAtAftLimit = balance.neutralPoint - conventionalAftLimit;
    balance.marginTooSmall = balance.marginAtAftLimit < minimumMargin;
    if (balance.marginTooSmall)
        balance.aft = std::min(conventionalAftLimit, balance.neutralPoint - minimumMargin);
    return balance;
}

} // namespace trenquil
