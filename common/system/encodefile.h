#pragma once

// Whole-file scrambling of subtitle and lyric files: every byte XOR a key byte derived
// from a name and XOR the low byte of the plain length, then "Zelk" XOR the key byte
// and the key byte itself as a five-byte trailer.
//
// A scrambled file is never turned plain on disk: Decode leaves it as it is and gives
// its plain form as a private temporary copy (GetReadPath), which goes away with the
// next decode, the re-encode of the same file, or the object. So a crash between
// reading and re-scrambling cannot leave the user's file plain or half-written.

#include <cstdint>
#include <string>
#include <string_view>

class CEncodeFile {
public:
    CEncodeFile();
    virtual ~CEncodeFile();
    CEncodeFile(const CEncodeFile&) = delete;
    CEncodeFile& operator=(const CEncodeFile&) = delete;

    // Scrambles the plain file at `path` (replaced whole through a temporary file).
    // Right after Decode of the same path the file on disk is still scrambled, so this
    // only drops the plain copy and returns true.
    bool Encode(std::string_view path);
    // True when the file is scrambled: sets the decoded flag and makes the plain copy.
    // False, with the flag unchanged, for a plain, short, empty or unreadable file.
    bool Decode(std::string_view path);
    // Where a reader finds the plain form of `path`: the plain copy while `path` is the
    // decoded file, otherwise `path` itself.
    std::string GetReadPath(std::string_view path) const;

    // The same scrambling on bytes in memory.
    bool EncodeBytes(std::string& bytes);
    bool DecodeBytes(std::string& bytes);

    bool IsDecoded() const { return m_bDecoded != 0; }

protected:
    explicit CEncodeFile(std::string strKeyName);

    std::string m_strKeyName;     // the key byte is derived from these bytes
    std::int32_t m_bDecoded = 0;  // set by a successful decode; owners clear it per load
    std::uint32_t m_dwKeyLow = 0;
    std::uint32_t m_dwKeyHigh = 0;

private:
    unsigned char DeriveKey();
    void DropPlainCopy();

    std::string m_strDecodedPath;  // the user's file that the plain copy belongs to
    std::string m_strPlainCopy;    // GBK path of the plain copy, empty when none
};
