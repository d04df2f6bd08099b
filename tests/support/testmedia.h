#pragma once

// Media files made at test time with ffmpeg (installed by scripts/deps.sh): a short
// H.264/AAC MP4 with a bright moving test picture and a tone, an MP3, a WAV, and the
// broken files a player must refuse cleanly. Each call writes into `folder` and
// returns the file's path; an empty path when ffmpeg failed.

#include <filesystem>
#include <string>

namespace testmedia {

// `nWidth` x `nHeight` at 25 pictures a second, with a 440 Hz tone; index at the front
// of the file, so that a copy cut in the middle still opens.
std::filesystem::path MakeMp4(const std::filesystem::path& folder, const std::string& name = "clip.mp4",
                              double dSeconds = 2.0, int nWidth = 320, int nHeight = 240);
std::filesystem::path MakeMp3(const std::filesystem::path& folder, const std::string& name = "tone.mp3",
                              double dSeconds = 1.5);
std::filesystem::path MakeWav(const std::filesystem::path& folder, const std::string& name = "tone.wav",
                              double dSeconds = 1.0);
// A JPEG picture of the given size (a cover picture).
std::filesystem::path MakeJpeg(const std::filesystem::path& folder, const std::string& name, int nWidth, int nHeight);

// Broken media: an empty file, a text file under a media name, the first half of
// another file.
std::filesystem::path MakeEmpty(const std::filesystem::path& folder, const std::string& name);
std::filesystem::path MakeText(const std::filesystem::path& folder, const std::string& name);
std::filesystem::path MakeCut(const std::filesystem::path& source, const std::filesystem::path& folder,
                              const std::string& name);

}  // namespace testmedia
