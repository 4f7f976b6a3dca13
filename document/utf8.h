#pragma once

#include <QString>

#include <string_view>

namespace trenquil {

/// A UTF-8 text of the core as a QString.
inline QString fromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace trenquil
