#pragma once

// A word's meaning as the games and dictation pages show it: its senses (kept
// '#'-separated in the word records) joined by a Chinese semicolon, trimmed.

#include <string>
#include <string_view>

std::string MeaningText(std::string_view explain);
