#pragma once

// The length of an MPEG audio file (MP3, and its layer I and II kin) counted from its
// frames, for a file the decoder gives no length to: a file cut short whose Xing or
// VBRI header still claims the whole recording, far more than the file holds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct MpegAudioLength {
    std::int64_t nSamples = 0;  // samples of one channel
    int nSampleRate = 0;        // samples a second
    std::int64_t nFrames = 0;   // frames of sound
    std::size_t nFirstFrame = 0;  // where the first frame starts, in bytes
    std::size_t nStreamBytes = 0;  // bytes from there to the end of the last whole frame
};

// Counts what a decoder plays of `bytes`, a whole file: complete frames of the kind
// (version, layer, sample rate) the stream starts with. An ID3v2 tag in front is
// skipped; a Xing or Info frame describes the file and holds no sound; a last frame
// cut short is not played; bytes between frames are passed over. No value when the
// bytes do not start (within their first 64 KB) as MPEG audio.
[[nodiscard]] std::optional<MpegAudioLength> CountMpegAudio(std::string_view bytes);

// Makes the Xing (or Info) or VBRI header in the first frame of `bytes` tell what the
// file holds, by the count `length` made of the same bytes: its frame and byte counts,
// and a table of contents spread evenly over them (a VBRI table is dropped). The
// decoder reads a cut file's header as it stands: it reports no length, and each
// seek, which ends at that length, ends the stream at once. False, and nothing
// changed, when there is no such header.
[[nodiscard]] bool CorrectVbrHeader(std::string& bytes, const MpegAudioLength& length);
