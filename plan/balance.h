#pragma once

#include <optional>

namespace trenquil {

/// A surface that is not a rectangle as the balance takes it, in centimetres: its area (cm²),
/// its mean aerodynamic chord, and that chord's quarter (its aerodynamic centre) behind the
/// root's leading edge.
struct SurfaceMean {
    double area = 0;
    double length = 0;
    double quarterChord = 0;
};

/// The wing and stabiliser of a design as the balance takes them, in centimetres: spans,
/// chords and the tail moment (the stabiliser's root leading edge stands that far behind the
/// wing's).
struct BalanceInputs {
    double wingSpan = 0;
    double wingChord = 0;
    double tailSpan = 0;
    double tailChord = 0;
    double tailMoment = 0;
};

/// Where to balance a first flight, as fractions of the wing's mean aerodynamic chord from its
/// leading edge (a rectangle's chord).
struct Balance {
    /// The conventional range, 25 % to 33 %; `aft` moves forward where the margin at 33 % would
    /// be below `minimumMargin`.
    double forward = 0.25;
    double aft = 0.33;
    /// The first-order estimate of the neutral point.
    double neutralPoint = 0;
    /// The static margin with the balance point at 33 %.
    double marginAtAftLimit = 0;
    /// Whether that margin is below `minimumMargin`.
    bool marginTooSmall = false;
};

inline constexpr double conventionalAftLimit = 0.33;
inline constexpr double minimumMargin = 0.05;

/// The lift slope of a wing of aspect ratio `a`, per radian: 2πA / (2 + √(A² + 4)).
double liftSlope(double aspectRatio);

/// The neutral point from the standard first-order estimate (tail efficiency 0.9, downwash
/// 2a/(πA), tail arm between the surfaces' aerodynamic centres, tail volume on the wing's mean
/// aerodynamic chord) and the balance range it leaves. A surface that is not a rectangle comes
/// with its mean (`wingMean`, `tailMean`); the other is its rectangle.
Balance EstimateBalance(const BalanceInputs& inputs,
                        const std::optional<SurfaceMean>& wingMean = std::nullopt,
                        const std::optional<SurfaceMean>& tailMean = std::nullopt);

} // namespace trenquil
