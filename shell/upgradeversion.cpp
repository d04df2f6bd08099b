/*
 * Parses dotted version text into numeric fields and compares two versions field by field, with
 * missing trailing fields counting as 0.
 */
#include "shell/upgradeversion.h"

#include <algorithm>
#include <utility>

std::optional<CUpgradeVersion> CUpgradeVersion::Parse(std::string_view strText)
{
    constexpr unsigned kFieldMax = 999999999;
    std::vector<unsigned> fields;
    std::size_t start = 0;
    while (true) {
        // For the last field find returns npos, which min turns into the text's size, so the field
        // runs to the end.
        const std::size_t dot = std::min(strText.find('.', start), strText.size());
        const std::string_view field = strText.substr(start, dot - start);
        // Empty fields fail, so "", "3." and "3..1" are all refused. At most nine digits are taken
        // per field.
        if (field.empty() || field.size() > 9)
            return std::nullopt;
        unsigned value = 0;
        for (char c : field) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value > kFieldMax)
            return std::nullopt;
        fields.push_back(value);
        if (dot == strText.size())
            break;
        start = dot + 1;
    }
    return CUpgradeVersion(std::move(fields));
}

int CUpgradeVersion::Compare(const CUpgradeVersion& other) const
{
    // Example: "3.10" against "3.9" gives 10 > 9, so 1. "3.1" against "3.1.0" pads the missing
    // field with 0 and gives 0.
    const std::size_t count = std::max(m_fields.size(), other.m_fields.size());
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned mine = i < m_fields.size() ? m_fields[i] : 0;
        const unsigned theirs = i < other.m_fields.size() ? other.m_fields[i] : 0;
        if (mine != theirs)
            return mine < theirs ? -1 : 1;
    }
    return 0;
}
