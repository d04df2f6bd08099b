#pragma once

// The length of an MPEG audio file (MP3, and its layer I and II kin) counted from its
// frames, for a file the decoder gives no length to: a file cut short whose Xing or
// VBRI header still claims the whole recording, far more than the file holds.

#include <cstdint>
#include <optional>
#include <string_view>

struct MpegAudioLength {
    std::int64_t nSamples = 0;  // samples of one channel
    int nSampleRate = 0;        // samples a second
};

// Counts what a decoder plays of `bytes`, a whole file: complete frames of the kind
// (version, layer, sample rate) the stream starts with. An ID3v2 tag in front is
// skipped; a Xing or Info frame describes the file and holds no sound; a last frame
// cut short is not played; bytes between frames are passed over. No value when the
// bytes do not start (within their first 64 KB) as MPEG audio.
[[nodiscard]] std::optional<MpegAudioLength> CountMpegAudio(std::string_view bytes);
