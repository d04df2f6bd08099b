#pragma once

// The short sounds of the learning pages, bundled with the program: a key press, a
// wrong answer and a right answer. They play asynchronously and never wait.

#include <functional>

inline constexpr int kSoundKeyPress = 193;
inline constexpr int kSoundWrong = 194;
inline constexpr int kSoundRight = 195;

// Starts the sound of that id; an unknown id or a machine without sound plays nothing.
void PlayLearnSound(int nSoundId);

// Tests hear the sounds through a listener instead; an empty one restores playback.
void SetLearnSoundListener(std::function<void(int nSoundId)> listener);
