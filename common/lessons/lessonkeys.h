#pragma once

// The scrambling keys of the lesson file attributes, one per attribute. Files made by
// the lesson editors, the import tools and the download programs all use these
// values, so they never change once lesson files exist.

#include <cstdint>

// Reading lessons (".rls").
inline constexpr std::uint16_t kReadLessonNameKey = 26047;         // Info N
inline constexpr std::uint16_t kReadLessonDescriptionKey = 50896;  // Info D
inline constexpr std::uint16_t kReadLessonEnglishKey = 13569;      // Item E
inline constexpr std::uint16_t kReadLessonChineseKey = 62714;      // Item C
inline constexpr std::uint16_t kReadLessonVideoKey = 3487;         // Item V
inline constexpr std::uint16_t kReadLessonAudioKey = 41938;        // Item A

// Spoken lessons (".sls").
inline constexpr std::uint16_t kSpokenDialogueNameKey = 35171;  // element name of a dialogue
inline constexpr std::uint16_t kSpokenRoleKey = 52613;          // I R
inline constexpr std::uint16_t kSpokenEnglishKey = 18905;       // I E
inline constexpr std::uint16_t kSpokenChineseKey = 57346;       // I C

// Word lessons (".wls").
inline constexpr std::uint16_t kWordBookVersionKey = 39418;   // Info V
inline constexpr std::uint16_t kWordBookTotalKey = 21596;     // Info C
inline constexpr std::uint16_t kWordBookTKey = 5813;          // Info T
inline constexpr std::uint16_t kWordLessonNameKey = 35171;    // Lesson/I N and the lesson's element name
inline constexpr std::uint16_t kWordKey = 24639;              // word I W
inline constexpr std::uint16_t kWordPhoneticKey = 30517;      // word I P
inline constexpr std::uint16_t kWordExplainKey = 9128;        // word I E
inline constexpr std::uint16_t kWordExamplesKey = 16284;      // word I S
