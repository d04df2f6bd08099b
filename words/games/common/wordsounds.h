#pragma once

// The short sounds of the word module's games and learning pages: a key press, a wrong
// answer and a right one. The program's own sounds, made once in memory and played
// without waiting; a machine without an audio device plays nothing.

#include <functional>

inline constexpr int kSoundKeyPress = 193;
inline constexpr int kSoundWrong = 194;
inline constexpr int kSoundRight = 195;

// Starts sound nSound (one of the three above) and returns at once.
void PlayWordSound(int nSound);

// Tests take the sounds instead of the audio device while the object lives.
class ScopedWordSoundSink {
public:
    explicit ScopedWordSoundSink(std::function<void(int)> sink);
    ~ScopedWordSoundSink();
    ScopedWordSoundSink(const ScopedWordSoundSink&) = delete;
    ScopedWordSoundSink& operator=(const ScopedWordSoundSink&) = delete;

private:
    std::function<void(int)> m_previous;
};
