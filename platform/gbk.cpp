/*
 * Performs every encoding change through iconv, treating the in-memory code page as GB18030 plus
 * the single-byte euro sign. One internal converter drives all conversions. It fetches a cached
 * per-thread descriptor and converts in fixed-size chunks. On a bad sequence it either stops
 * (strict) or writes a replacement and skips one whole character with a per-encoding skip function
 * (lenient). The lenient public helpers return pure ASCII input unconverted, and the Qt wrappers
 * go through UTF-16.
 */
#include "platform/gbk.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <utility>

namespace {

bool IsAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// iconv descriptors are costly to open and not shareable between threads, so each
// thread keeps its own, one per direction.
struct IconvCloser {
    // Closes a cached descriptor when the thread's cache is destroyed at thread exit.
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

iconv_t Descriptor(const char* from, const char* to)
{
    // Keyed by the (from, to) names. A failed iconv_open is not cached, so it is tried again on
    // the next call.
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<void, IconvCloser>> cache;
    auto key = std::make_pair(std::string(from), std::string(to));
    auto it = cache.find(key);
    if (it == cache.end()) {
        iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1))
            return cd;
        it = cache.emplace(std::move(key), std::unique_ptr<void, IconvCloser>(cd)).first;
    }
    // Resets the shift state on every fetch, so a conversion never inherits state left by an
    // earlier one on this thread.
    iconv(static_cast<iconv_t>(it->second.get()), nullptr, nullptr, nullptr, nullptr);
    return static_cast<iconv_t>(it->second.get());
}

// How many input bytes one bad character spans, so that it becomes one replacement.
using SkipFn = std::size_t (*)(const char* p, std::size_t left);

std::size_t SkipGbk(const char* p, std::size_t left)
{
    // A four-byte GB18030 sequence is skipped whole. Otherwise a lead byte with a possible trail
    // byte counts as two, and anything else as one.
    if (IsFourByteSequence(std::string_view(p, left), 0))
        return 4;
    auto lead = static_cast<unsigned char>(p[0]);
    if (left >= 2 && IsGbkLeadByte(lead)) {
        auto trail = static_cast<unsigned char>(p[1]);
        if (trail >= 0x40 && trail != 0x7F && trail != 0xFF)
            return 2;
    }
    return 1;
}

std::size_t SkipUtf8(const char* p, std::size_t left)
{
    auto lead = static_cast<unsigned char>(p[0]);
    // The length comes from the lead byte and is cut short at the first non-continuation byte or
    // the end of input. Example: for E4 41 one byte is skipped, then 'A' converts normally.
    std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t n = 1;
    while (n < len && n < left && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

std::size_t SkipUtf16(const char* p, std::size_t left)
{
    // A single trailing odd byte is skipped as it is.
    if (left < 2)
        return left;
    auto unitAt = [p](std::size_t i) {
        // Units are read little-endian, matching the UTF-16LE name given to iconv.
        return static_cast<char16_t>(static_cast<unsigned char>(p[i]) | static_cast<unsigned char>(p[i + 1]) << 8);
    };
    // A whole surrogate pair is one character; a lone surrogate is one unit.
    bool pair = left >= 4 && unitAt(0) >= 0xD800 && unitAt(0) <= 0xDBFF && unitAt(2) >= 0xDC00 && unitAt(2) <= 0xDFFF;
    return pair ? 4 : 2;
}

bool IsMemoryCodePage(const char* name)
{
    return std::strcmp(name, kMemoryCodePage) == 0;
}

// Converts `in`. Strict: stops at the first invalid sequence. Lenient: writes
// `replacement` (in the target encoding) for each bad character and goes on.
bool Convert(std::string_view in, const char* from, const char* to, std::string& out,
             SkipFn skip, std::string_view replacement)
{
    out.clear();
    const bool bFromMemory = IsMemoryCodePage(from);
    const bool bToMemory = IsMemoryCodePage(to);
    // The memory code page is opened under the GB18030 name, so characters outside GBK survive as
    // four-byte sequences.
    iconv_t cd = Descriptor(bFromMemory ? kMemoryIconvName : from, bToMemory ? kMemoryIconvName : to);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    out.reserve(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[4096];
    bool clean = true;
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        // iconv advances src and dst itself; output is appended after every call, whatever it
        // returned.
        std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        // E2BIG only means the 4096-byte buffer filled, so the loop drains it and continues.
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ, or EINVAL for a sequence cut off at the end of the input.
        std::size_t n = 1;
        // From the memory code page a lone 0x80 is the euro sign, which GB18030 rejects. It
        // becomes the target's euro sign and does not count as a bad character when the target has
        // one.
        if (bFromMemory && *src == '\x80') {
            // The euro sign of code page 936, which GB18030 keeps elsewhere.
            const std::string euro = EuroSignIn(to);
            if (euro.empty() && !skip)
                return false;
            out.append(euro.empty() ? replacement : std::string_view(euro));
            clean = clean && !euro.empty();
        } else {
            clean = false;
            if (!skip)
                return false;
            out.append(replacement);
            // The skip function sets how many input bytes one replacement stands for, so one bad
            // multibyte character yields one '?' rather than several.
            n = skip(src, srcLeft);
        }
        src += n;
        srcLeft -= n;
        // Resets the shift state so the next call starts cleanly after the skipped bytes.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    // A final flush call writes any pending shift sequence of a stateful target.
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    if (bToMemory)
        out.resize(RestoreMemoryEuro(out.data(), out.size()));
    // In lenient mode the output is complete, but the result is false whenever a replacement was
    // written; the public helpers ignore it.
    return clean;
}

} // namespace

std::size_t RestoreMemoryEuro(char* p, std::size_t n)
{
    const std::string_view text(p, n);
    std::size_t w = 0;
    for (std::size_t r = 0; r < n;) {
        // Walks character by character, so A2 E3 is recognised only at a character start, never
        // across two characters. The compaction is in place because w never passes r. Example: 41
        // A2 E3 42 becomes 41 80 42, length 4 to 3.
        const std::size_t len = IsFourByteSequence(text, r)                                   ? 4
                                : IsGbkLeadByte(static_cast<unsigned char>(p[r])) && r + 1 < n ? 2
                                                                                                : 1;
        if (len == 2 && p[r] == '\xA2' && p[r + 1] == '\xE3') {
            p[w++] = '\x80';
        } else {
            std::memmove(p + w, p + r, len);
            w += len;
        }
        r += len;
    }
    return w;
}

std::string EuroSignIn(const char* to)
{
    std::string euro;
    // The memory code page is answered directly. Otherwise U+20AC is converted strictly, so a code
    // page without it gives an empty string.
    if (IsMemoryCodePage(to))
        return "\x80";
    if (!Convert("\xE2\x82\xAC", "UTF-8", to, euro, nullptr, {}))
        euro.clear();
    return euro;
}

bool ConvertEncoding(std::string_view in, const char* from, const char* to, std::string& out)
{
    return Convert(in, from, to, out, nullptr, {});
}

std::string GbkToUtf8(std::string_view gbk)
{
    // ASCII input is the same bytes in GBK and UTF-8, so no conversion is run.
    if (IsAscii(gbk))
        return std::string(gbk);
    std::string out;
    Convert(gbk, kMemoryCodePage, "UTF-8", out, SkipGbk, "?");
    return out;
}

std::string Utf8ToGbk(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    std::string out;
    Convert(utf8, "UTF-8", kMemoryCodePage, out, SkipUtf8, "?");
    return out;
}

std::u16string GbkToUtf16(std::string_view gbk)
{
    std::u16string result;
    if (IsAscii(gbk)) {
        result.assign(gbk.begin(), gbk.end());
        return result;
    }
    std::string out;
    // The replacement must be in the target encoding: '?' as the little-endian bytes 3F 00.
    Convert(gbk, kMemoryCodePage, "UTF-16LE", out, SkipGbk, std::string_view("?\0", 2));
    // The byte count is halved to give the number of UTF-16 units.
    result.resize(out.size() / 2);
    std::memcpy(result.data(), out.data(), result.size() * 2);
    return result;
}

std::string Utf16ToGbk(std::u16string_view utf16)
{
    std::string out;
    bool ascii = true;
    for (char16_t c : utf16)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    // Units below 0x80 equal their single GBK bytes, so each is narrowed directly.
    if (ascii) {
        out.assign(utf16.begin(), utf16.end());
        return out;
    }
    std::string_view bytes(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2);
    Convert(bytes, "UTF-16LE", kMemoryCodePage, out, SkipUtf16, "?");
    return out;
}
QString GbkToQString(std::string_view gbk)
{
    std::u16string wide = GbkToUtf16(gbk);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string QStringToGbk(const QString& text)
{
    // QString::size counts UTF-16 units, which is the length the view needs.
    return Utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                          static_cast<std::size_t>(text.size())));
}
