#pragma once

#include <string>

namespace trenquil {

/// How the user's locale writes numbers. Both separators are UTF-8 and may be several bytes
/// long (U+00A0 and U+202F are common digit-group separators).
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    static NumberFormat decimalPoint() { return {".", ","}; }
    static NumberFormat decimalComma() { return {",", "."}; }

    friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

} // namespace trenquil
