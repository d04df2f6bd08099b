/*
 * Scrambles and unscrambles whole files with a key byte derived from the object's key name.
 * EncodeBytes and DecodeBytes do the byte work. Encode rewrites a plain file scrambled through
 * WriteFileAtomic. Decode leaves the scrambled file alone and writes its plain form to a private
 * temporary copy. The copy's path and the user's path it belongs to are kept as a pair, which
 * GetReadPath reads and Encode of the same path, a later Decode and the destructor drop.
 */
#include "common/system/encodefile.h"

#include "common/system/filehelpers.h"
#include "common/text/scramblekeys.h"
#include "platform/fileio.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::string_view kSignature = "Zelk";
// Four signature bytes and the key byte.
constexpr std::size_t kTrailerSize = 5;

// The plain copy: readable by this user only, named like the original so that
// anything that looks at the extension sees the same one.
std::string WritePrivateCopy(std::string_view originalPath, const std::string& bytes)
{
    // With no temporary folder there is no copy, rather than one under a relative name.
    const std::string folder = GetTempFolder();
    if (folder.empty())
        return {};
    const std::string extension = std::filesystem::path(ToDiskPath(originalPath)).extension().string();
    std::string name = ToDiskPath(folder).string() + "korvane-plain-XXXXXX" + extension;
    // The suffix length makes mkstemps fill the six X characters in front of the extension, which
    // stays in place; the file is created new and readable by this user only.
    const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
    if (fd < 0)
        return {};
    std::size_t written = 0;
    // Writes are repeated until every byte is out, retrying on EINTR; a zero or failed write stops
    // the loop short.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = ::close(fd) == 0 && written == bytes.size();
    // A short write or a failed close removes the partial copy, so no half plain file is left
    // behind.
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(name, ec);
        return {};
    }
    return FromDiskPath(name);
}

} // namespace

CEncodeFile::CEncodeFile() : CEncodeFile("Zephyr") {}

CEncodeFile::CEncodeFile(std::string strKeyName) : m_strKeyName(std::move(strKeyName)) {}

CEncodeFile::~CEncodeFile()
{
    DropPlainCopy();
}

// Starts from the two seeds and XORs in each name byte with bit 7 forced on. As a signed byte that
// value is always negative, so its sign extension sets the top 24 bits and m_dwKeyHigh flips once
// per byte. Only the low byte of m_dwKeyLow becomes the key.
unsigned char CEncodeFile::DeriveKey()
{
    m_dwKeyLow = kEncodeFileLowSeed;
    m_dwKeyHigh = kEncodeFileHighSeed;
    for (char ch : m_strKeyName) {
        const auto value = static_cast<std::int32_t>(static_cast<std::int8_t>(static_cast<unsigned char>(ch) | 0x80));
        m_dwKeyLow ^= static_cast<std::uint32_t>(value);
        m_dwKeyHigh ^= value < 0 ? 0xFFFFFFFFu : 0u;
    }
    return static_cast<unsigned char>(m_dwKeyLow & 0xFF);
}

bool CEncodeFile::EncodeBytes(std::string& bytes)
{
    // The key is derived even for empty input, which is refused right after.
    const unsigned char key = DeriveKey();
    if (bytes.empty())
        return false;
    // The low byte of the length varies the mask: for a 300-byte file it is the key XOR 44.
    const auto mask = static_cast<unsigned char>(key ^ (bytes.size() & 0xFF));
    for (char& ch : bytes)
        ch = static_cast<char>(static_cast<unsigned char>(ch) ^ mask);
    for (char ch : kSignature)
        bytes += static_cast<char>(static_cast<unsigned char>(ch) ^ key);
    // The last byte is the key itself; DecodeBytes checks it as the fifth trailer byte, whose XOR
    // with the key must be zero.
    bytes += static_cast<char>(key);
    return true;
}

bool CEncodeFile::DecodeBytes(std::string& bytes)
{
    // Fewer than five bytes cannot hold the trailer.
    if (bytes.size() < kTrailerSize)
        return false;
    const unsigned char key = DeriveKey();
    const std::size_t plainSize = bytes.size() - kTrailerSize;
    for (std::size_t i = 0; i < kTrailerSize; ++i) {
        const unsigned char expected = i < kSignature.size() ? static_cast<unsigned char>(kSignature[i]) : 0;
        if ((static_cast<unsigned char>(bytes[plainSize + i]) ^ key) != expected)
            return false;
    }
    m_bDecoded = 1;
    bytes.resize(plainSize);
    // The plain length is the scrambled length less five, the same length that EncodeBytes masked
    // with.
    const auto mask = static_cast<unsigned char>(key ^ (plainSize & 0xFF));
    for (char& ch : bytes)
        ch = static_cast<char>(static_cast<unsigned char>(ch) ^ mask);
    return true;
}

bool CEncodeFile::Encode(std::string_view path)
{
    if (path.empty())
        return false;
    if (!m_strPlainCopy.empty() && path == m_strDecodedPath) {
        DeriveKey();
        DropPlainCopy();
        return true;
    }
    std::string bytes;
    // The scrambled bytes replace the file whole, so a failed write leaves the plain original in
    // place.
    if (!ReadWholeFile(path, bytes) || !EncodeBytes(bytes))
        return false;
    return WriteFileAtomic(path, bytes);
}

bool CEncodeFile::Decode(std::string_view path)
{
    if (path.empty())
        return false;
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.empty())
        return false;
    // DecodeBytes sets the flag before the copy exists, so the old value is kept and restored if
    // the copy cannot be written.
    const std::int32_t wasDecoded = m_bDecoded;
    if (!DecodeBytes(bytes))
        return false;
    std::string copy = WritePrivateCopy(path, bytes);
    if (copy.empty()) {
        m_bDecoded = wasDecoded;
        return false;
    }
    // The previous copy, whatever path it belonged to, is removed before the new pair is stored.
    DropPlainCopy();
    m_strPlainCopy = std::move(copy);
    m_strDecodedPath.assign(path);
    return true;
}

std::string CEncodeFile::GetReadPath(std::string_view path) const
{
    if (!m_strPlainCopy.empty() && path == m_strDecodedPath)
        return m_strPlainCopy;
    return std::string(path);
}

void CEncodeFile::DropPlainCopy()
{
    if (m_strPlainCopy.empty())
        return;
    // Removal errors are ignored; the pair is cleared either way.
    std::error_code ec;
    std::filesystem::remove(ToDiskPath(m_strPlainCopy), ec);
    m_strPlainCopy.clear();
    m_strDecodedPath.clear();
}
