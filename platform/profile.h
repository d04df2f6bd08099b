#pragma once

// Settings files in the shape of the Windows private-profile functions: GBK bytes,
// case-insensitive section and key names (the first match wins), values trimmed of
// blanks and of one pair of surrounding quotes. Writes keep every other line byte
// for byte, end new lines with CRLF and replace the file through a temporary, so a
// crash never leaves half a settings file.

#include "platform/types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The value of `key` in `section`, or `def` (trailing blanks removed) when it is missing.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view def,
                                    std::string_view path);
// The same, cut as into a buffer of `nSize` bytes: at most nSize - 1 bytes, never half
// a double-byte character.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view def,
                                    int nSize, std::string_view path);

// The leading decimal number of the value (sign allowed, so "-2" reads back as -2);
// `def` when the key is missing or empty, 0 when the value does not start with a number.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int def, std::string_view path);

// A key or value argument of WritePrivateProfileString that may be absent, as a null
// pointer is in the Windows call: nullptr and std::nullopt mean "none".
class ProfileArg {
public:
    ProfileArg(std::nullptr_t) {}
    ProfileArg(std::nullopt_t) {}
    ProfileArg(const char* text) : m_text(text ? std::optional<std::string_view>(text) : std::nullopt) {}
    ProfileArg(std::string_view text) : m_text(text) {}
    ProfileArg(const std::string& text) : m_text(text) {}
    ProfileArg(std::optional<std::string_view> text) : m_text(text) {}

    const std::optional<std::string_view>& Text() const { return m_text; }

private:
    std::optional<std::string_view> m_text;
};

// Sets `key` of `section` to `value`, creating the file and the section as needed.
// No value deletes the key; no key deletes the whole section. FALSE when the file cannot
// be read or written, or when a name or value would break the line structure
// (line breaks, '=' or a leading '[' or ';' in a key, ']' in a section name).
BOOL WritePrivateProfileString(std::string_view section, ProfileArg key, ProfileArg value, std::string_view path);
