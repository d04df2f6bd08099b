#pragma once

// Names of word books and lessons typed or imported by the learner. A book name
// becomes a file name under "Word/<type>/", so it must stay a plain name.

#include <string>
#include <string_view>

// The type folder of the learner's own books.
inline constexpr const char* kOwnBookType = "自定义教材";

// The message that refuses a name: blank, holding \ / : * ? " < > | or a control
// character, or holding "..". Empty for a usable name.
std::string CheckBookName(std::string_view strName);

// The name under which an own book is kept: every "-" taken out, as the book file
// name has it.
std::string OwnBookName(std::string_view strName);

// TRUE when the type is the learner's own books (compared without regard to case).
bool IsOwnBookType(std::string_view strType);
