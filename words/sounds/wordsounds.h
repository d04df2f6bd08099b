#pragma once

// The three short sounds of the learning and test pages: a key press, a wrong answer
// and a right answer, known by the numbers of their WAVE resources. Each is played
// asynchronously; a page plays them only while its sound option is on.

#include <functional>

inline constexpr int kKeySound = 193;
inline constexpr int kWrongSound = 194;
inline constexpr int kRightSound = 195;

// Starts the sound and returns at once; an unknown number or a missing audio device
// plays nothing.
void PlayWordSound(int nSound);

// While set, every sound asked for goes to the listener instead of the speaker (tests).
void SetWordSoundListener(std::function<void(int nSound)> listener);
