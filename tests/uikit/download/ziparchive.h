/*
 * Builds a ZIP archive as a byte string with every entry stored, not compressed, so tests of
 * archive handling need no archiver. Each entry writes a local file header plus its name and data
 * into body, and a matching central directory record into central that points back at the header's
 * offset. The end-of-central-directory record then gives the entry count, the directory's size and
 * its offset. That offset equals body.size() because the directory follows all the bodies.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A ZIP archive of stored (uncompressed) entries, built in memory for tests.
inline std::string MakeStoredZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Standard bitwise reflected CRC-32. 0u - (crc & 1u) is all ones exactly when the low bit is
    // set, so the polynomial is applied without a branch.
    auto crc32 = [](const std::string& data) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char c : data) {
            crc ^= c;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // Writes numbers little-endian, low byte first; put32 writes the low 16 bits and then the high
    // 16.
    auto put16 = [](std::string& out, std::uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    auto put32 = [&](std::string& out, std::uint32_t v) {
        put16(out, v & 0xFFFF);
        put16(out, v >> 16);
    };
    std::string body;
    std::string central;
    for (const auto& [name, data] : entries) {
        // Offset of this entry's local header, taken before anything is appended.
        const std::uint32_t offset = static_cast<std::uint32_t>(body.size());
        const std::uint32_t crc = crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        put32(body, 0x04034b50);
        for (std::uint32_t v : {20u, 0u, 0u, 0u, 0u})
            put16(body, v);
        put32(body, crc);
        // Compressed and uncompressed sizes are written as the same value, since stored data is
        // not compressed.
        put32(body, size);
        put32(body, size);
        put16(body, static_cast<std::uint32_t>(name.size()));
        put16(body, 0);
        body += name + data;

        put32(central, 0x02014b50);
        for (std::uint32_t v : {20u, 20u, 0u, 0u, 0u, 0u})
            put16(central, v);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, static_cast<std::uint32_t>(name.size()));
        for (std::uint32_t v : {0u, 0u, 0u, 0u})
            put16(central, v);
        put32(central, 0);
        put32(central, offset);
        central += name;
    }
    std::string zip = body + central;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, static_cast<std::uint32_t>(entries.size()));
    put16(zip, static_cast<std::uint32_t>(entries.size()));
    put32(zip, static_cast<std::uint32_t>(central.size()));
    put32(zip, static_cast<std::uint32_t>(body.size()));
    put16(zip, 0);
    return zip;
}
