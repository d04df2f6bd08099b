#include "controls/playback/mpegaudio.h"

#include <algorithm>
#include <cstddef>

namespace {

// How far into the file (after an ID3v2 tag) the first frame may start.
constexpr std::size_t kFirstFrameWithin = 64 * 1024;
// How many frames in a row make sure that the stream starts, or goes on after bytes
// that are no frame.
constexpr int kFramesToLock = 4;
constexpr int kFramesToResync = 2;

// Bit rates in kbit/s by bitrate index; index 0 (free format) has no fixed frame size.
constexpr int kRates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},          // MPEG-2/2.5 layers II, III
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};  // MPEG-1; MPEG-2 halves, MPEG-2.5 quarters them

struct Frame {
    unsigned nKind = 0;  // the version, layer and sample rate bits of the header
    int nVersion = 0;    // 1, 2, or 25 for MPEG-2.5
    int nLayer = 0;
    bool bMono = false;
    int nSampleRate = 0;
    int nSamples = 0;    // samples a frame
    std::size_t nBytes = 0;
};

unsigned char At(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

// The frame whose header starts at `i`, when there is a valid one.
std::optional<Frame> FrameAt(std::string_view bytes, std::size_t i)
{
    if (i + 4 > bytes.size() || At(bytes, i) != 0xFF || (At(bytes, i + 1) & 0xE0) != 0xE0)
        return std::nullopt;
    const unsigned b1 = At(bytes, i + 1);
    const unsigned b2 = At(bytes, i + 2);
    const unsigned b3 = At(bytes, i + 3);
    const unsigned nVersionBits = (b1 >> 3) & 3;  // 0: MPEG-2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    const unsigned nLayerBits = (b1 >> 1) & 3;    // 1: layer III, 2: layer II, 3: layer I
    const unsigned nRateIndex = b2 >> 4;
    const unsigned nSampleRateIndex = (b2 >> 2) & 3;
    if (nVersionBits == 1 || nLayerBits == 0 || nSampleRateIndex == 3 || (b3 & 3) == 2)
        return std::nullopt;

    Frame f;
    f.nKind = (b1 & 0x1E) << 8 | (b2 & 0x0C);
    f.nVersion = nVersionBits == 3 ? 1 : nVersionBits == 2 ? 2 : 25;
    f.nLayer = 4 - static_cast<int>(nLayerBits);
    f.bMono = (b3 >> 6) == 3;
    f.nSampleRate = kSampleRates[nSampleRateIndex] / (f.nVersion == 1 ? 1 : f.nVersion == 2 ? 2 : 4);
    const int nTable = f.nVersion == 1 ? f.nLayer - 1 : f.nLayer == 1 ? 3 : 4;
    const int nKbits = kRates[nTable][nRateIndex];
    if (nKbits <= 0)
        return std::nullopt;
    const std::size_t nPadding = (b2 >> 1) & 1;
    if (f.nLayer == 1) {
        f.nSamples = 384;
        f.nBytes = (12000 * static_cast<std::size_t>(nKbits) / f.nSampleRate + nPadding) * 4;
    } else {
        // Layer III of MPEG-2 and 2.5 holds half the samples of MPEG-1's frames.
        f.nSamples = f.nLayer == 3 && f.nVersion != 1 ? 576 : 1152;
        f.nBytes = static_cast<std::size_t>(f.nSamples) / 8 * 1000 * nKbits / f.nSampleRate + nPadding;
    }
    return f;
}

// A frame at `i` of the given kind that lies wholly inside the bytes.
std::optional<Frame> WholeFrameAt(std::string_view bytes, std::size_t i, unsigned nKind)
{
    const auto f = FrameAt(bytes, i);
    if (!f || f->nKind != nKind || f->nBytes > bytes.size() - i)
        return std::nullopt;
    return f;
}

// Whether `nFrames` frames of one kind (of `kind` when given) follow one another from
// `i`, or fewer up to the end of the file (where the last may be cut short): a pair of
// 0xFF 0xEx bytes inside other data is no frame.
bool ChainAt(std::string_view bytes, std::size_t i, std::optional<unsigned> kind, int nFrames)
{
    for (int n = 0; n < nFrames; ++n) {
        if (i == bytes.size())
            return n > 0;
        const auto f = FrameAt(bytes, i);
        if (!f || (kind && f->nKind != *kind))
            return false;
        if (f->nBytes > bytes.size() - i)
            return n > 0;
        kind = f->nKind;
        i += f->nBytes;
    }
    return true;
}

// Where the Xing (VBR) or Info (LAME's CBR) tag of the frame at `i` starts; no value
// without one. It stands where the side information of a layer III frame would be;
// decoders drop that frame, while a VBRI frame is decoded as sound.
std::optional<std::size_t> XingTagAt(std::string_view bytes, std::size_t i, const Frame& f)
{
    if (f.nLayer != 3)
        return std::nullopt;
    const std::size_t nSideInfo = f.nVersion == 1 ? (f.bMono ? 17 : 32) : (f.bMono ? 9 : 17);
    const std::size_t at = i + 4 + nSideInfo;
    if (at + 8 > i + f.nBytes)
        return std::nullopt;
    const std::string_view tag = bytes.substr(at, 4);
    if (tag != "Xing" && tag != "Info")
        return std::nullopt;
    return at;
}

// A Fraunhofer VBRI tag always starts 32 bytes after the frame's 4-byte header, and
// its fixed part is 26 bytes long.
constexpr std::size_t kVbriOffset = 36;
constexpr std::size_t kVbriFixedBytes = 26;

std::optional<std::size_t> VbriTagAt(std::string_view bytes, std::size_t i, const Frame& f)
{
    const std::size_t at = i + kVbriOffset;
    if (at + kVbriFixedBytes > i + f.nBytes || bytes.substr(at, 4) != "VBRI")
        return std::nullopt;
    return at;
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k)
        value = value << 8 | At(bytes, at + k);
    return value;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint64_t value, int nBytes)
{
    for (int k = 0; k < nBytes; ++k)
        bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(value >> (8 * (nBytes - 1 - k)));
}

// Where the audio starts: after an ID3v2 tag (10 bytes of header, a size in 7-bit
// bytes, and a 10-byte footer when flagged).
std::optional<std::size_t> AfterId3v2(std::string_view bytes)
{
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3")
        return 0;
    std::size_t nSize = 0;
    for (int k = 6; k < 10; ++k) {
        if (At(bytes, k) & 0x80)
            return std::nullopt;
        nSize = nSize << 7 | At(bytes, k);
    }
    nSize += 10 + ((At(bytes, 5) & 0x10) ? 10 : 0);
    if (nSize > bytes.size())
        return std::nullopt;
    return nSize;
}

}  // namespace

std::optional<MpegAudioLength> CountMpegAudio(std::string_view bytes)
{
    const auto start = AfterId3v2(bytes);
    if (!start)
        return std::nullopt;

    std::size_t i = *start;
    const std::size_t nSearchEnd = std::min(bytes.size(), i + kFirstFrameWithin);
    while (i < nSearchEnd && !ChainAt(bytes, i, std::nullopt, kFramesToLock))
        ++i;
    const auto first = FrameAt(bytes, i);
    if (i >= nSearchEnd || !first)
        return std::nullopt;

    MpegAudioLength length;
    length.nSampleRate = first->nSampleRate;
    length.nFirstFrame = i;
    if (XingTagAt(bytes, i, *first))
        i += first->nBytes;
    while (i + 4 <= bytes.size()) {
        auto f = WholeFrameAt(bytes, i, first->nKind);
        if (!f) {
            // A frame cut short by the end of the file is not played.
            const auto cut = FrameAt(bytes, i);
            if (cut && cut->nKind == first->nKind)
                break;
            // Anything else that is no frame is passed over, up to the next frame.
            while (++i + 4 <= bytes.size() && !ChainAt(bytes, i, first->nKind, kFramesToResync)) {
            }
            f = WholeFrameAt(bytes, i, first->nKind);
            if (!f)
                break;
        }
        length.nSamples += f->nSamples;
        ++length.nFrames;
        i += f->nBytes;
        length.nStreamBytes = i - length.nFirstFrame;
    }
    return length;
}

bool CorrectVbrHeader(std::string& bytes, const MpegAudioLength& length)
{
    const auto f = FrameAt(bytes, length.nFirstFrame);
    if (length.nFrames <= 0 || !f || f->nBytes > bytes.size() - length.nFirstFrame)
        return false;
    if (const auto at = XingTagAt(bytes, length.nFirstFrame, *f)) {
        // The flags say which fields follow: frames 1, bytes 2, table of contents 4.
        const std::uint32_t nFlags = BigEndian32(bytes, *at + 4);
        const std::size_t nEnd = length.nFirstFrame + f->nBytes;
        std::size_t p = *at + 8;
        if ((nFlags & 1) && p + 4 <= nEnd) {
            PutBigEndian(bytes, p, static_cast<std::uint64_t>(length.nFrames), 4);
            p += 4;
        }
        if ((nFlags & 2) && p + 4 <= nEnd) {
            PutBigEndian(bytes, p, length.nStreamBytes, 4);
            p += 4;
        }
        // Entry k: where k per cent of the time is reached, in 256ths of the bytes.
        if ((nFlags & 4) && p + 100 <= nEnd) {
            for (std::size_t k = 0; k < 100; ++k)
                bytes[p + k] = static_cast<char>(k * 256 / 100);
        }
        return true;
    }
    if (const auto at = VbriTagAt(bytes, length.nFirstFrame, *f)) {
        // Version (2), delay (2), quality (2), bytes (4), frames (4), table entries (2).
        PutBigEndian(bytes, *at + 10, length.nStreamBytes, 4);
        PutBigEndian(bytes, *at + 14, static_cast<std::uint64_t>(length.nFrames), 4);
        PutBigEndian(bytes, *at + 18, 0, 2);
        return true;
    }
    return false;
}
