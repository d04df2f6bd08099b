#pragma once

// Builds WAV files byte by byte, so tests can make the layouts other programs write.

#include <cstdint>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

namespace wavebytes {

inline std::string Le(std::uint32_t value, int nBytes)
{
    std::string s;
    for (int i = 0; i < nBytes; ++i)
        s += char((value >> (8 * i)) & 0xFF);
    return s;
}

// A chunk with its pad byte when the body is odd; `nSize` overrides the size field.
inline std::string Chunk(const std::string& id, const std::string& body, long long nSize = -1)
{
    std::string s = id + Le(std::uint32_t(nSize < 0 ? body.size() : nSize), 4) + body;
    if (body.size() % 2)
        s += '\0';
    return s;
}

struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

// The "fmt " chunk in its 16-byte form, or 18 bytes with cbSize 0.
inline std::string Fmt(const Format& f, int nSize = 18)
{
    const std::uint16_t align = std::uint16_t(f.channels * f.bits / 8);
    std::string body = Le(f.tag, 2) + Le(f.channels, 2) + Le(f.rate, 4) + Le(f.rate * align, 4) + Le(align, 2) + Le(f.bits, 2);
    if (nSize >= 18)
        body += Le(std::uint32_t(nSize - 18), 2) + std::string(std::size_t(nSize - 18), 'x');
    return Chunk("fmt ", body);
}

inline std::string Riff(const std::string& chunks, const std::string& form = "WAVE")
{
    return "RIFF" + Le(std::uint32_t(chunks.size() + 4), 4) + form + chunks;
}

inline std::string Pcm16(const std::vector<std::int16_t>& samples)
{
    std::string s;
    for (std::int16_t v : samples)
        s += Le(std::uint16_t(v), 2);
    return s;
}

inline std::string Wave(const Format& f, const std::string& data, int nFmtSize = 18)
{
    return Riff(Fmt(f, nFmtSize) + Chunk("data", data));
}

inline void Save(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace wavebytes
