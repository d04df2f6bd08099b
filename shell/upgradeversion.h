#pragma once

// Version texts such as "3.10.0.1": dot-separated decimal fields compared as
// numbers, so "3.10" is newer than "3.9". A missing trailing field counts as 0.

#include <optional>
#include <utility>
#include <string_view>
#include <vector>

class CUpgradeVersion {
public:
    // Nothing for an empty text, an empty field, a field that is not all digits or
    // one too large to count.
    static std::optional<CUpgradeVersion> Parse(std::string_view strText);

    // Negative, zero or positive as this version is lower than, equal to or higher
    // than the other.
    int Compare(const CUpgradeVersion& other) const;

private:
    explicit CUpgradeVersion(std::vector<unsigned> fields) : m_fields(std::move(fields)) {}

    std::vector<unsigned> m_fields;
};
