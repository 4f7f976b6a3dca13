#pragma once

#include "document/design_file.h"

#include <QString>

#include <vector>

namespace trenquil::testing {

/// Texts a user might type or paste into a field, and what CALCULAR makes of each in the area
/// field: "report" (a conversion failure reported), "ok", or the check's message.
struct HostileText {
    const char* name;
    QString text;
    const char* outcome;
};

inline const std::vector<HostileText>& hostileTexts()
{
    // clang-format off
    static const std::vector<HostileText> texts{
        {"empty",              "",                                   "report"},
        {"blanks",             "   ",                                "report"},
        {"1E999",              "1E999",                              "report"},
        {"-0",                 "-0",                                 "Falta Area"},
        {"1e-400",             "1e-400",                             "Falta Area"},
        {"NaN",                "NaN",                                "report"},
        {"Inf",                "Inf",                                "report"},
        {"0x10",               "0x10",                               "report"},
        {"1,,5",               "1,,5",                               "report"},
        {"arabic digit",       QString::fromUtf8("٣"),               "report"},
        {"NUL inside",         QString::fromUtf16(u"3\u00000", 3),   "report"},
        {"control characters", "\x01\x1b[2J",                        "report"},
        {"longest number",     QString(longestFieldText, '7'),       "report"},
        {"longest fraction",   "0." + QString(longestFieldText - 2, '7'), "Falta Area"},
        {"grouped",            "1,000",                              "ok"},
    };
    // clang-format on
    return texts;
}

} // namespace trenquil::testing
