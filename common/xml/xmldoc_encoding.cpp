// Encodings of XML files: names and code pages, the declared encoding, UTF-8
// detection, conversion on the way in and out, and whole-file loading and saving.

#include "common/xml/xmldoc.h"
#include "common/xml/xmldoc_p.h"
#include "platform/fileio.h"
#include "platform/gbk.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace xmldoc;

namespace {

// One row of the name table: a Windows code page and each lower-case name that maps to it.
struct CodePageNames {
    int nCodePage;
    std::initializer_list<const char*> names;
};

// "cp1256 " keeps its trailing blank, and "shifft_jis" its spelling: files in the
// wild carry these names.
const CodePageNames kEncodingNames[] = {
    {154, {"cp154", "csptcp154", "cyrillic-asian", "pt154", "ptcp154"}},
    {437, {"codepage437", "cp437", "cspc8", "cspc8codepage437", "ibm437"}},
    {708, {"asmo-708"}},
    {720, {"dos-720"}},
    {737, {"cp737", "ibm737"}},
    {775, {"cp500", "cp775", "csibm500", "cspc775baltic", "ebcdic-cp-be", "ebcdic-cp-ch", "ibm775"}},
    {850, {"cp850", "cspc850multilingual", "ibm850"}},
    {852, {"cp852", "cspcp852", "ibm852"}},
    {853, {"cp853"}},
    {855, {"cp855", "csibm855", "ibm855"}},
    {857, {"cp857", "csibm857", "ibm857"}},
    {858, {"ccsid00858", "cp00858", "cp858", "ibm00858", "pc-multilingual-850+euro"}},
    {860, {"cp860", "csibm860", "ibm860"}},
    {861, {"cp-is", "cp861", "csibm861", "ibm861"}},
    {862, {"cp862", "cspc862latinhebrew", "dos-862", "ibm862"}},
    {863, {"cp863", "csibm863", "ibm863"}},
    {864, {"cp864", "csibm864", "ibm864"}},
    {865, {"cp865", "csibm865", "ibm865"}},
    {866, {"cp866", "csibm866", "ibm866"}},
    {869, {"cp-gr", "cp869", "csibm869", "ibm869"}},
    {874, {"cp874", "dos-874", "iso-8859-11", "tis-620", "windows-874"}},
    {932, {"cp932", "csshiftjis", "cswindows31j", "ms932", "ms_kanji", "shifft_jis",
          "shifft_jis-ms", "shift-jis", "shift_jis", "sjis", "sjis-ms", "sjis-open", "sjis-win",
          "windows-31j", "windows-932", "x-ms-cp932", "x-sjis"}},
    {936, {"chinese", "cn-gb", "cp936", "csgb2312", "csgb231280", "csiso58gb231280", "gb2312",
          "gb2312-80", "gb231280", "gb_2312-80", "gbk", "iso-ir-58", "ms936", "windows-936"}},
    {949, {"cp949", "csksc56011987", "iso-ir-149", "korean", "ks-c-5601", "ks-c5601", "ks_c_5601",
          "ks_c_5601-1987", "ks_c_5601-1989", "ks_c_5601_1987", "ksc5601", "ksc_5601", "uhc"}},
    {950, {"big5", "big5-hkscs", "cn-big5", "cp950", "csbig5", "x-x-big5"}},
    {1125, {"cp1125"}},
    {1133, {"cp1133", "ibm-cp1133"}},
    {1200, {"cp1200", "ucs-2", "ucs-2le", "unicode", "utf-16", "utf-16le", "utf16", "utf16le"}},
    {1201, {"cp1201", "ucs-2be", "unicodefffe", "utf-16be", "utf16be"}},
    {1250, {"cp1250", "ms-ee", "windows-1250", "x-cp1250"}},
    {1251, {"cp1251", "ms-cyrl", "windows-1251", "x-cp1251"}},
    {1252, {"cp1252", "ms-ansi", "windows-1252", "x-ansi"}},
    {1253, {"cp1253", "ms-greek", "windows-1253"}},
    {1254, {"cp1254", "ms-turk", "windows-1254"}},
    {1255, {"cp1255", "ms-hebr", "windows-1255"}},
    {1256, {"cp1256", "cp1256 ", "ms-arab", "windows-1256"}},
    {1257, {"cp1257", "winbaltrim", "windows-1257"}},
    {1258, {"cp1258", "windows-1258"}},
    {1361, {"cp1361", "johab"}},
    {10000, {"csmacintosh", "mac", "macintosh"}},
    {10001, {"x-mac-japanese"}},
    {10002, {"x-mac-chinesetrad"}},
    {10003, {"x-mac-korean"}},
    {10004, {"x-mac-arabic"}},
    {10005, {"x-mac-hebrew"}},
    {10006, {"x-mac-greek"}},
    {10007, {"x-mac-cyrillic"}},
    {10008, {"x-mac-chinesesimp"}},
    {10010, {"x-mac-romanian"}},
    {10017, {"x-mac-ukrainian"}},
    {10021, {"x-mac-thai"}},
    {10029, {"x-mac-ce"}},
    {10079, {"x-mac-icelandic"}},
    {10081, {"x-mac-turkish"}},
    {10082, {"x-mac-croatian"}},
    {12000, {"cp12000", "utf-32", "utf-32le", "utf32", "utf32le"}},
    {12001, {"cp12001", "utf-32be", "utf32be"}},
    {20000, {"x-chinese-cns", "x-chinese_cns"}},
    {20001, {"x-cp20001"}},
    {20002, {"x-chinese-eten", "x_chinese-eten"}},
    {20003, {"x-cp20003"}},
    {20004, {"x-cp20004"}},
    {20005, {"x-cp20005"}},
    {20105, {"x-ia5"}},
    {20106, {"x-ia5-german"}},
    {20107, {"x-ia5-swedish"}},
    {20108, {"x-ia5-norwegian"}},
    {20127, {"ansi_x3.4-1968", "ansi_x3.4-1986", "ascii", "cp367", "csascii", "ibm367", "iso-ir-6",
          "iso-ir-6us", "iso646-us", "iso_646.irv:1991", "us", "us-ascii"}},
    {20261, {"x-cp20261"}},
    {20269, {"x-cp20269"}},
    {20866, {"cskoi8r", "koi", "koi8", "koi8-r", "koi8r"}},
    {20932, {"cseucpkdfmtjapanese", "euc-jp", "extended_unix_code_packed_format_for_japanese"}},
    {20936, {"x-cp20936"}},
    {20949, {"x-cp20949"}},
    {21866, {"koi8-ru", "koi8-u"}},
    {28591, {"cp819", "csisolatin1", "ibm819", "iso-8859-1", "iso-ir-100", "iso8859-1",
          "iso_8859-1", "iso_8859-1:1987", "l1", "latin1"}},
    {28592, {"csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso_8859-2",
          "iso_8859-2:1987", "l2", "latin2"}},
    {28593, {"csisolatin3", "iso-8859-3", "iso-ir-109", "iso8859-3", "iso_8859-3",
          "iso_8859-3:1988", "l3", "latin3"}},
    {28594, {"csisolatin4", "iso-8859-4", "iso-ir-110", "iso8859-4", "iso_8859-4",
          "iso_8859-4:1988", "l4", "latin4"}},
    {28595, {"csisolatin5", "csisolatincyrillic", "cyrillic", "iso-8859-5", "iso-ir-144",
          "iso8859-5", "iso_8859-5", "iso_8859-5:1988"}},
    {28596, {"arabic", "csisolatinarabic", "ecma-114", "iso-8859-6", "iso-ir-127", "iso8859-6",
          "iso_8859-6", "iso_8859-6:1987"}},
    {28597, {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-8859-7",
          "iso-ir-126", "iso8859-7", "iso_8859-7", "iso_8859-7:1987"}},
    {28598, {"csisolatinhebrew", "hebrew", "iso-8859-8", "iso-ir-138", "iso8859-8", "iso_8859-8",
          "iso_8859-8:1988", "visual"}},
    {28599, {"iso-8859-9", "iso-ir-148", "iso8859-9", "iso_8859-9", "iso_8859-9:1989", "l5",
          "latin5"}},
    {28603, {"iso-8859-13", "iso8859-13"}},
    {28605, {"iso-8859-15", "iso8859-15", "iso_8859-15", "l9", "latin-9", "latin9"}},
    {29001, {"x-europa"}},
    {38598, {"iso-8859-8-i", "iso8859-8-i", "logical"}},
    {50220, {"iso-2022-jp"}},
    {50221, {"_iso-2022-jp", "cp50221", "csiso2022jp", "iso-2022-jp-ms", "iso2022-jp-ms", "ms50221",
          "windows-50221"}},
    {50222, {"_iso-2022-jp$sio"}},
    {50225, {"csiso2022kr", "iso-2022-kr", "iso2022-kr"}},
    {50227, {"x-cp50227"}},
    {51932, {"cp51932", "ms51932", "windows-51932", "x-euc", "x-euc-jp"}},
    {51936, {"euc-cn", "x-euc-cn"}},
    {51949, {"cseuckr", "euc-kr"}},
    {52936, {"hz-gb-2312"}},
    {54936, {"gb18030", "iso-4873:1986"}},
    {57002, {"x-iscii-de"}},
    {57003, {"x-iscii-be"}},
    {57004, {"x-iscii-ta"}},
    {57005, {"x-iscii-te"}},
    {57006, {"x-iscii-as"}},
    {57007, {"x-iscii-or"}},
    {57008, {"x-iscii-ka"}},
    {57009, {"x-iscii-ma"}},
    {57010, {"x-iscii-gu"}},
    {57011, {"x-iscii-pa"}},
    {65000, {"csunicode11utf7", "unicode-1-1-utf-7", "utf-7", "x-unicode-2-0-utf-7"}},
    {65001, {"cp65001", "unicode-1-1-utf-8", "unicode-2-0-utf-8", "utf-8", "utf8",
          "x-unicode-2-0-utf-8"}},
};

// The in-memory code page, GBK. Code page 0 is treated the same way throughout.
constexpr int kAnsiCodePage = 936;
// Returned for any name beginning "UTF-32" in capitals; such names never reach the table.
constexpr int kUtf32CodePage = 65005;
// The number of chains in the name lookup.
constexpr std::size_t kBuckets = 155;

// Only ASCII letters are lowered; every other byte is returned unchanged.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The bucket is the byte sum modulo kBuckets. For example, "gbk" gives 103 + 98 + 107 = 308, and
// 308 % 155 = 153.
std::size_t BucketOf(std::string_view lowerName)
{
    unsigned nSum = 0;
    for (unsigned char c : lowerName)
        nSum += c;
    return nSum % kBuckets;
}

// Each bucket chains its entries as two digits of name length, five digits of code
// page and the name.
const std::array<std::string, kBuckets>& EncodingBuckets()
{
    // The table is built once, on first use, as a function-local static, and is only read
    // afterwards. For example, "gbk" for 936 is stored as "0300936gbk". Two length digits are
    // enough because GetEncodingCodePage rejects names of 100 bytes or more before looking, and
    // five digits hold every code page listed.
    static const std::array<std::string, kBuckets> buckets = [] {
        std::array<std::string, kBuckets> table;
        for (const CodePageNames& row : kEncodingNames)
            for (const char* pName : row.names) {
                std::string_view name(pName);
                char head[32];
                std::snprintf(head, sizeof head, "%02zu%05d", name.size(), row.nCodePage);
                std::string& chain = table[BucketOf(name)];
                chain += head;
                chain += name;
            }
        return table;
    }();
    return buckets;
}

// All the BOM flags. ReadTextFile clears them from the caller's flags before setting the one it
// finds.
constexpr int kBomFlags = CXmlDoc::kBomUtf8 | CXmlDoc::kBomUtf16Le | CXmlDoc::kBomUtf16Be | CXmlDoc::kBomUtf32Le
                          | CXmlDoc::kBomUtf32Be;
// Text under these marks is big-endian. It is byte-swapped to the little-endian form after reading
// and swapped back before writing.
constexpr int kBigEndianFlags = CXmlDoc::kBomUtf16Be | CXmlDoc::kBomUtf32Be;

// One known byte-order mark, together with how text behind it is decoded and encoded.
struct Bom {
    std::string_view bytes;
    const char* pEncoding;
    int nFlag;
    std::size_t nCharSize;  // bytes of one code unit
    int nCodePage;          // of the little-endian form the text is converted through
};

using namespace std::string_view_literals;

// UTF-32 little-endian's mark begins with UTF-16 little-endian's, so it is tried first.
constexpr Bom kBoms[] = {
    {"\xFF\xFE\0\0"sv, "UTF-32LE", CXmlDoc::kBomUtf32Le, 4, 12000},
    {"\0\0\xFE\xFF"sv, "UTF-32BE", CXmlDoc::kBomUtf32Be, 4, 12000},
    {"\xEF\xBB\xBF"sv, "UTF-8", CXmlDoc::kBomUtf8, 1, 65001},
    {"\xFF\xFE"sv, "UTF-16LE", CXmlDoc::kBomUtf16Le, 2, 1200},
    {"\xFE\xFF"sv, "UTF-16BE", CXmlDoc::kBomUtf16Be, 2, 1200},
};

// Reverses the bytes of each code unit of big-endian text, either way.
void SwapUnits(std::string& text, std::size_t nCharSize)
{
    // Only whole units are swapped; a trailing partial unit is left as it stands. Swapping twice
    // restores the text, so the same routine serves both reading and writing.
    for (std::size_t i = 0; i + nCharSize <= text.size(); i += nCharSize)
        std::reverse(text.begin() + static_cast<std::ptrdiff_t>(i),
                     text.begin() + static_cast<std::ptrdiff_t>(i + nCharSize));
}

// The iconv name of a Windows code page.
std::string IconvName(int nCodePage)
{
    // Code pages 0 and 936 both map to kMemoryIconvName, the in-memory encoding.
    switch (nCodePage) {
    case 0:
    case 936: return kMemoryIconvName;
    case 65001: return "UTF-8";
    case 65000: return "UTF-7";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 12000: return "UTF-32LE";
    case 12001: return "UTF-32BE";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 20932:
    case 51932: return "EUC-JP";
    case 51936: return "EUC-CN";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
    case 52936: return "HZ-GB-2312";
    case 50220:
    case 50221:
    case 50222: return "ISO-2022-JP";
    case 50225: return "ISO-2022-KR";
    case 10000: return "MACINTOSH";
    case 1361: return "JOHAB";
    case 38598: return "ISO-8859-8";
    case 28603: return "ISO-8859-13";
    case 28605: return "ISO-8859-15";
    default:
        // The ISO-8859 series maps by offset, so 28595 becomes "ISO-8859-5". Any other code page
        // is tried as "CP" plus its number, for example "CP1252", and iconv_open decides whether
        // it exists.
        if (nCodePage >= 28591 && nCodePage <= 28599)
            return "ISO-8859-" + std::to_string(nCodePage - 28590);
        return "CP" + std::to_string(nCodePage);
    }
}

// Code pages whose bytes below 0x80 are ASCII characters and nothing else.
bool IsAsciiCompatible(int nCodePage)
{
    // UTF-16, UTF-32, UTF-7 and the ISO-2022 and HZ families are excluded. In them a byte below
    // 0x80 can belong to a wider unit or to a shift sequence, so ASCII runs cannot be copied
    // around the converter.
    switch (nCodePage) {
    case 1200: case 1201: case 12000: case 12001: case 65000:
    case 50220: case 50221: case 50222: case 50225: case 50227: case 50229: case 52936:
        return false;
    default:
        return true;
    }
}

// Targets whose converter cannot tell that a default character was used.
bool ReportsLoss(int nCodePage)
{
    // This is consulted only when saving. A false answer keeps a conversion_loss event from being
    // written for that target, and that includes the range 57002–57011.
    switch (nCodePage) {
    case 50220: case 50221: case 50222: case 50225: case 50227: case 50229: case 52936: case 54936:
    case 65000: case 65001:
        return false;
    default:
        return nCodePage < 57002 || nCodePage > 57011;
    }
}

// End of the run of ASCII bytes that starts at i.
std::size_t AsciiRunEnd(const unsigned char* p, std::size_t i, std::size_t n)
{
    // Eight bytes are tested at a time. memcpy gives an unaligned load, and any set top bit ends
    // the fast loop so the byte loop can find the exact position. The result is n when the rest is
    // all ASCII.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
}

bool IsAscii(std::string_view text)
{
    return AsciiRunEnd(reinterpret_cast<const unsigned char*>(text.data()), 0, text.size()) == text.size();
}

// Bytes of the source character that failed to convert, so that it becomes one
// default character.
std::size_t BadCharSize(const char* p, std::size_t nLeft, int nCodePage)
{
    auto c = static_cast<unsigned char>(p[0]);
    std::size_t n = 1;
    // How much is skipped depends on the source code page. UTF-16 and UTF-32 skip one whole unit.
    // UTF-8 skips the lead byte plus only the continuation bytes actually present. The listed
    // double-byte pages skip a lead byte in 0x81–0xFE together with its trail byte. Every other
    // page skips one byte.
    switch (nCodePage) {
    case 1200:
    case 1201: n = 2; break;
    case 12000:
    case 12001: n = 4; break;
    case 65001: {
        std::size_t nSeq = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        while (n < nSeq && n < nLeft && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80)
            ++n;
        break;
    }
    case 0:
    case 936:
        // Four-byte GBK sequences are checked first, so each becomes one default character rather
        // than two.
        if (IsFourByteSequence(std::string_view(p, nLeft), 0))
            n = 4;
        else
            n = c >= 0x81 && c <= 0xFE && nLeft >= 2 ? 2 : 1;
        break;
    case 932:
    case 949:
    case 950:
    case 1361: n = c >= 0x81 && c <= 0xFE && nLeft >= 2 ? 2 : 1; break;
    default: break;
    }
    // The result never runs past the end of the input, so the caller's source pointer stays inside
    // it.
    return std::min(n, nLeft);
}

// Owns one iconv descriptor. iconv_open signals failure with (iconv_t)-1, which Valid tests and
// the destructor does not close.
struct IconvHandle {
    iconv_t cd;
    explicit IconvHandle(const std::string& to, const std::string& from) : cd(iconv_open(to.c_str(), from.c_str())) {}
    ~IconvHandle()
    {
        if (Valid())
            iconv_close(cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool Valid() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// Converts through iconv; a character that cannot be read or has no form in the
// target becomes the target's "?" and is counted as a loss.
class CodePageConverter {
public:
    // Output goes into the caller's out string. Its size serves as buffer room, and only the first
    // Used() bytes are the result, so the caller must trim out to Used() afterwards.
    CodePageConverter(int nFrom, int nTo, std::string& out)
        : m_nFrom(nFrom), m_bToAnsi(IsAnsi(nTo)), m_handle(IconvName(nTo), IconvName(nFrom)), m_out(out)
    {
        // Only an ANSI source can hold the 0x80 byte that Convert replaces with m_euro.
        if (IsAnsi(nFrom))
            m_euro = EuroSignIn(IconvName(nTo).c_str());
        // The default character is "?" in the target's unit width and byte order, so UTF-16 and
        // UTF-32 output stays aligned to whole units.
        m_defaultChar = nTo == 1200    ? std::string_view("?\0", 2)
                        : nTo == 1201  ? std::string_view("\0?", 2)
                        : nTo == 12000 ? std::string_view("?\0\0\0", 4)
                        : nTo == 12001 ? std::string_view("\0\0\0?", 4)
                                       : std::string_view("?");
    }
    bool Valid() const { return m_handle.Valid(); }
    bool Loss() const { return m_bLoss; }
    std::size_t Used() const { return m_nUsed; }
    // Restart lets one converter fill the same buffer again from its start. Loss stays set across
    // Restart until ResetLoss is called.
    void Restart() { m_nUsed = 0; }
    void ResetLoss() { m_bLoss = false; }

    void Append(std::string_view bytes)
    {
        Room(bytes.size());
        std::memcpy(m_out.data() + m_nUsed, bytes.data(), bytes.size());
        m_nUsed += bytes.size();
    }

    // `in` holds whole characters.
    void Convert(std::string_view in)
    {
        // On each iconv failure, E2BIG grows the buffer and retries from where it stopped. Any
        // other error writes a default character and skips the bad source character. The
        // descriptor's shift state is then reset, so the rest converts from the initial state.
        const std::size_t nStart = m_nUsed;
        char* src = const_cast<char*>(in.data());
        std::size_t nSrcLeft = in.size();
        while (nSrcLeft > 0) {
            if (Iconv(&src, &nSrcLeft) != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG) {
                Room(nSrcLeft + 16);
                continue;
            }
            std::size_t nSkip = 1;
            if (*src == '\x80' && !m_euro.empty()) {
                // The euro sign of code page 936, which GB18030 keeps elsewhere.
                Append(m_euro);
            } else {
                m_bLoss = true;
                Append(m_defaultChar);
                nSkip = BadCharSize(src, nSrcLeft, m_nFrom);
            }
            src += nSkip;
            nSrcLeft -= nSkip;
            iconv(m_handle.cd, nullptr, nullptr, nullptr, nullptr);
        }
        // When the target is ANSI, RestoreMemoryEuro reworks only the bytes this call wrote and
        // gives their new length.
        if (m_bToAnsi)
            m_nUsed = nStart + RestoreMemoryEuro(m_out.data() + nStart, m_nUsed - nStart);
    }

    // Writes what a stateful target still owes (a shift back to ASCII).
    void Flush()
    {
        // A null input asks iconv to write its shift-back sequence. The call is retried with more
        // room until that sequence fits.
        while (Iconv(nullptr, nullptr) == static_cast<std::size_t>(-1) && errno == E2BIG)
            Room(64);
    }

private:
    std::size_t Iconv(char** pSrc, std::size_t* pnSrcLeft)
    {
        // iconv writes into the free space after Used(), and Used() moves to where iconv stopped,
        // whether or not it failed.
        char* dst = m_out.data() + m_nUsed;
        std::size_t nDstLeft = m_out.size() - m_nUsed;
        std::size_t rc = iconv(m_handle.cd, pSrc, pnSrcLeft, &dst, &nDstLeft);
        m_nUsed = static_cast<std::size_t>(dst - m_out.data());
        return rc;
    }

    // The buffer grows by half again or to exactly what is needed, whichever is more. For example,
    // size 100 with 90 used and 20 needed becomes max(150, 110) = 150.
    void Room(std::size_t nMore)
    {
        if (m_out.size() - m_nUsed < nMore)
            m_out.resize(std::max(m_out.size() + m_out.size() / 2, m_nUsed + nMore));
    }

    static bool IsAnsi(int nCodePage) { return nCodePage == 0 || nCodePage == kAnsiCodePage; }

    int m_nFrom;
    bool m_bToAnsi;
    std::string m_euro;  // the euro sign in the target, when the source is ANSI
    IconvHandle m_handle;
    std::string& m_out;
    std::size_t m_nUsed = 0;
    bool m_bLoss = false;
    std::string_view m_defaultChar;
};

// Bytes the target may need per source byte, so that the buffer rarely grows.
std::size_t OutputEstimate(std::size_t nIn, int nFrom, int nTo)
{
    // These are rough upper bounds: 1000 bytes into UTF-16 reserve 2016, and into UTF-8 1516. From
    // a Unicode source the output rarely outgrows the input. Room still grows the buffer when an
    // estimate falls short.
    if (nTo == 1200 || nTo == 1201)
        return nIn * 2 + 16;
    if (nTo == 12000 || nTo == 12001)
        return nIn * 4 + 16;
    if (nTo == 65001)
        return nIn + nIn / 2 + 16;
    if (nFrom == 65001 || nFrom == 1200 || nFrom == 1201 || nFrom == 12000 || nFrom == 12001)
        return nIn + 16;
    return nIn * 2 + 16;
}

// Converts between two code pages; bLoss tells whether a default character was
// used. False when no converter exists. Between ASCII-compatible code pages the
// ASCII runs are copied and only the rest goes through the converter: the files
// of this program are mostly ASCII markup.
bool ConvertCodePage(std::string_view in, int nFrom, int nTo, std::string& out, bool& bLoss)
{
    bLoss = false;
    const bool bAsciiRuns = IsAsciiCompatible(nFrom) && IsAsciiCompatible(nTo);
    // All-ASCII text has the same bytes in both code pages, so it is copied without opening a
    // converter.
    if (bAsciiRuns && IsAscii(in)) {
        out.assign(in);
        return true;
    }
    out.clear();
    CodePageConverter converter(nFrom, nTo, out);
    if (!converter.Valid())
        return false;
    out.resize(OutputEstimate(in.size(), nFrom, nTo));
    // Without ASCII compatibility, the whole text goes through the converter in one call.
    if (!bAsciiRuns) {
        converter.Convert(in);
    } else {
        constexpr std::size_t kMinAsciiRun = 16;
        const auto* p = reinterpret_cast<const unsigned char*>(in.data());
        const std::size_t n = in.size();
        std::size_t i = 0;
        while (i < n) {
            std::size_t j = AsciiRunEnd(p, i, n);
            converter.Append(in.substr(i, j - i));
            if (j == n)
                break;
            // The other run ends where a long ASCII run begins; a high byte is taken
            // with the byte after it, so that a double-byte character is never cut.
            std::size_t k = j;
            std::size_t nAscii = 0;
            // Example: after "\xC4\xE3" followed by twenty ASCII bytes, k counts the first sixteen
            // of them, and nEnd is set back to where they begin. Only the two high bytes are
            // converted, and the ASCII run is copied on the next pass. Without sixteen ASCII bytes
            // in a row, the stretch runs to the end of the input.
            while (k < n && nAscii < kMinAsciiRun) {
                if (p[k] < 0x80) {
                    ++nAscii;
                    ++k;
                } else {
                    nAscii = 0;
                    k += k + 1 < n ? 2 : 1;
                }
            }
            std::size_t nEnd = nAscii >= kMinAsciiRun ? k - nAscii : n;
            converter.Convert(in.substr(j, nEnd - j));
            i = nEnd;
        }
    }
    // Flush comes after the last Convert, so a stateful target ends its output in the initial
    // state.
    converter.Flush();
    bLoss = converter.Loss();
    out.resize(converter.Used());
    // The estimate can leave far more room than the result needs, so the buffer is shrunk when the
    // slack exceeds one percent of the size plus 64 bytes.
    if (out.capacity() > out.size() + out.size() / 100 + 64)
        out.shrink_to_fit();
    return true;
}

void FileError(std::string& strResult, int nError)
{
    // Error code 0 gives an empty message. The message is cut at its first line break, so the
    // event stays on one line.
    std::string strMessage = nError ? std::strerror(nError) : "";
    strMessage = strMessage.substr(0, strMessage.find_first_of("\r\n"));
    AddResult(strResult, "file_error", {{"msg", strMessage}, {"n", std::to_string(nError)}});
}

// The GBK bytes of characters of the Basic Multilingual Plane as the converter gives
// them, learnt the first time each is met: Chinese text repeats a few thousand
// characters, and one table look-up is far cheaper than a converter call per run.
// An entry is 0 while unknown, kSlowChar when the character needs the converter
// (no one- or two-byte form, or a loss), else its length << 16 | its bytes.
constexpr std::uint32_t kSlowChar = 0xFFFFFFFFu;
// The table is shared by every conversion in the process. Relaxed atomics are enough because an
// entry only ever goes from 0 to its answer, and a reader that sees 0 simply learns the character
// itself. For example, a two-byte form 0xAB 0xCD is stored as 0x0002ABCD. kSlowChar's length field
// is never 1 or 2.
std::atomic<std::uint32_t> g_ansiOfChar[0x10000];

// Converts UTF-8 or UTF-16LE text into GBK inside its own buffer: GBK characters
// never need more bytes than they had, so the output stays behind the input and a
// file is never held twice (unless characters outside GBK overtake it). The non-ASCII
// runs go through the converter in chunks of at most 64 KB, cut between characters.
// The text may be converted a piece at a time as it is read, from where the last piece
// ended, so that each piece is converted while it is still in the cache.
class InPlaceToAnsi {
public:
    // The scratch buffer holds the output of one chunk of at most 64 KB before it is copied back
    // into the text, hence twice the chunk plus some slack.
    explicit InPlaceToAnsi(int nFrom)
        : m_nFrom(nFrom), m_scratch(kChunk * 2 + 16, '\0'), m_converter(nFrom, kAnsiCodePage, m_scratch)
    {
    }
    bool Valid() const { return m_converter.Valid(); }
    bool Loss() const { return m_bLoss; }

    // Converts strText from nStart (a character boundary) to its end; what stands before
    // nStart stays as it is.
    void Convert(std::string& strText, std::size_t nStart)
    {
        auto* p = reinterpret_cast<unsigned char*>(strText.data());
        const std::size_t n = strText.size();
        const bool bUtf8 = m_nFrom == 65001;
        // w is where converted text is written and r is where unread text begins. w never passes
        // r, which is what lets the output share the input's buffer.
        std::size_t w = nStart;
        std::size_t r = nStart;
        while (r < n) {
            std::size_t nEnd = n;
            if (bUtf8) {
                // ASCII bytes are the same in GBK, so a run is only moved down to w once earlier
                // output has shrunk.
                std::size_t j = AsciiRunEnd(p, r, n);
                if (w != r)
                    std::memmove(p + w, p + r, j - r);
                w += j - r;
                r = j;
                if (r == n)
                    break;
                std::size_t nAscii = 0;
                std::size_t k = r;
                // The non-ASCII stretch ends where sixteen ASCII bytes in a row begin, or after 64
                // KB, whichever comes first.
                while (k < n && nAscii < kMinAsciiRun && k - r < kChunk) {
                    nAscii = p[k] < 0x80 ? nAscii + 1 : 0;
                    ++k;
                }
                nEnd = nAscii >= kMinAsciiRun ? k - nAscii : k;
                // Never between a lead byte and its continuation bytes.
                for (int nBack = 0; nEnd < n && nBack < 3 && (p[nEnd] & 0xC0) == 0x80 && nEnd > r + 1; ++nBack)
                    --nEnd;
            } else {
                // UTF-16LE is cut into fixed 64 KB chunks. A chunk steps back one unit when its
                // last unit is a high surrogate, so a pair is never split.
                nEnd = std::min(n, r + kChunk);
                auto unitAt = [p](std::size_t i) { return static_cast<unsigned>(p[i] | p[i + 1] << 8); };
                if (nEnd < n && nEnd >= r + 4 && unitAt(nEnd - 2) >= 0xD800 && unitAt(nEnd - 2) <= 0xDBFF)
                    nEnd -= 2;
            }
            if (bUtf8) {
                // Characters the table knows are written directly. The converter sees only the
                // part of the stretch from the first character ConvertKnown could not take.
                r = ConvertKnown(p, r, nEnd, w);
                if (r == nEnd)
                    continue;
            }
            // Restart reuses the scratch buffer from its start for this chunk. The converter's
            // loss flag is sticky, and m_bLoss takes it with an OR.
            m_converter.Restart();
            m_converter.Convert(std::string_view(reinterpret_cast<const char*>(p + r), nEnd - r));
            m_bLoss = m_bLoss || m_converter.Loss();
            // w + Used() past nEnd means the copy would overwrite input not yet read.
            if (w + m_converter.Used() > nEnd) {
                // Characters outside GBK take four bytes and overtook the unread text:
                // the rest is converted apart.
                std::string rest;
                bool bRestLoss = false;
                ConvertCodePage(std::string_view(reinterpret_cast<const char*>(p + nEnd), n - nEnd), m_nFrom,
                                kAnsiCodePage, rest, bRestLoss);
                // The text is cut at w. This chunk's output and the separately converted rest are
                // then appended, so no unread byte is overwritten.
                strText.resize(w);
                strText.append(m_scratch.data(), m_converter.Used());
                strText += rest;
                m_bLoss = m_bLoss || bRestLoss;
                return;
            }
            std::memcpy(p + w, m_scratch.data(), m_converter.Used());
            w += m_converter.Used();
            r = nEnd;
        }
        strText.resize(w);
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;
    static constexpr std::size_t kMinAsciiRun = 16;

    // Writes the UTF-8 characters of p[r, nEnd) that the table knows at w (never past
    // them: none grows) and returns where the first one it cannot take stands.
    std::size_t ConvertKnown(unsigned char* p, std::size_t r, std::size_t nEnd, std::size_t& w)
    {
        while (r < nEnd) {
            const unsigned c = p[r];
            // ASCII is copied straight through. Writing at w ≤ r never touches bytes not yet read.
            if (c < 0x80) {
                p[w++] = static_cast<unsigned char>(c);
                ++r;
                continue;
            }
            std::uint32_t nCode;
            std::size_t nLength;
            // Only two- and three-byte sequences that are complete within the stretch are handled
            // here. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. Overlong forms,
            // surrogates, four-byte sequences and stray bytes are returned to the caller for the
            // converter.
            if ((c & 0xE0) == 0xC0 && r + 1 < nEnd && (p[r + 1] & 0xC0) == 0x80) {
                nCode = (c & 0x1F) << 6 | (p[r + 1] & 0x3F);
                nLength = 2;
                if (nCode < 0x80)
                    return r;
            } else if ((c & 0xF0) == 0xE0 && r + 2 < nEnd && (p[r + 1] & 0xC0) == 0x80 &&
                       (p[r + 2] & 0xC0) == 0x80) {
                nCode = (c & 0x0F) << 12 | (p[r + 1] & 0x3F) << 6 | (p[r + 2] & 0x3F);
                nLength = 3;
                if (nCode < 0x800 || (nCode >= 0xD800 && nCode <= 0xDFFF))
                    return r;
            } else {
                return r;
            }
            std::uint32_t nEntry = g_ansiOfChar[nCode].load(std::memory_order_relaxed);
            if (nEntry == 0)
                nEntry = Learn(nCode, std::string_view(reinterpret_cast<const char*>(p + r), nLength));
            if (nEntry == kSlowChar)
                return r;
            // An entry holds one or two bytes, never more than the two or three bytes of its UTF-8
            // form, so w stays at or behind r.
            if (nEntry >> 16 == 2) {
                p[w++] = static_cast<unsigned char>(nEntry >> 8);
                p[w++] = static_cast<unsigned char>(nEntry);
            } else {
                p[w++] = static_cast<unsigned char>(nEntry);
            }
            r += nLength;
        }
        return r;
    }

    // Converts one character alone, as the converter would within a run, and keeps the
    // answer for every later text.
    std::uint32_t Learn(std::uint32_t nCode, std::string_view bytes)
    {
        // A separate converter with its own 16-byte buffer is created at the first unknown
        // character. This keeps m_scratch untouched in the middle of a run.
        if (!m_pSingle) {
            m_single.assign(16, '\0');
            m_pSingle = std::make_unique<CodePageConverter>(65001, kAnsiCodePage, m_single);
        }
        std::uint32_t nEntry = kSlowChar;
        if (m_pSingle->Valid()) {
            m_pSingle->Restart();
            // The loss flag is sticky in a converter, so it is cleared before each character.
            m_pSingle->ResetLoss();
            m_pSingle->Convert(bytes);
            const std::size_t nUsed = m_pSingle->Used();
            const auto* out = reinterpret_cast<const unsigned char*>(m_single.data());
            // Anything but a one- or two-byte result without loss is marked kSlowChar, so that
            // character always goes through the converter. That covers a longer form, a default
            // character and a converter that could not be opened.
            if (!m_pSingle->Loss() && nUsed == 2)
                nEntry = 2u << 16 | std::uint32_t(out[0]) << 8 | out[1];
            else if (!m_pSingle->Loss() && nUsed == 1)
                nEntry = 1u << 16 | out[0];
        }
        g_ansiOfChar[nCode].store(nEntry, std::memory_order_relaxed);
        return nEntry;
    }

    int m_nFrom;
    std::string m_scratch;
    CodePageConverter m_converter;
    bool m_bLoss = false;
    std::string m_single;
    std::unique_ptr<CodePageConverter> m_pSingle;
};

bool ConvertToAnsiInPlace(std::string& strText, int nFrom, bool& bLoss)
{
    InPlaceToAnsi converter(nFrom);
    if (!converter.Valid())
        return false;
    converter.Convert(strText, 0);
    bLoss = converter.Loss();
    return true;
}

void AddConvertedIn(std::string& strResult, std::size_t nLength, bool bLoss)
{
    // The empty encoding stands for the in-memory code page. The length counts bytes after
    // conversion.
    AddResult(strResult, "converted_to", {{"encoding", ""}, {"length", std::to_string(nLength)}});
    if (bLoss)
        AddResult(strResult, "conversion_loss");
}

void ConvertIn(std::string& strText, int nFrom, std::string& strResult)
{
    bool bLoss = false;
    // UTF-8 and UTF-16LE are converted inside the text's own buffer; every other code page goes
    // through a second buffer. When no converter exists, the text is left as read and no event is
    // added.
    if (nFrom == 65001 || nFrom == 1200) {
        if (!ConvertToAnsiInPlace(strText, nFrom, bLoss))
            return;
    } else {
        std::string out;
        if (!ConvertCodePage(strText, nFrom, kAnsiCodePage, out, bLoss))
            return;
        strText.swap(out);
    }
    AddConvertedIn(strResult, strText.size(), bLoss);
}

bool IsWordEnd(char c)
{
    return IsBlank(static_cast<unsigned char>(c)) ||
           std::string_view("<>=\\/?!';\"").find(c) != std::string_view::npos;
}

// The word after "charset=" in a meta element's content value.
std::string CharsetOf(std::string_view content)
{
    // Example: in "text/html; charset=gb2312" the words are "text", "html" and "charset". The last
    // is followed by "=", so "gb2312" is returned. The match on "charset" ignores ASCII case, and
    // the result is empty when there is no match.
    std::size_t i = 0;
    while (i < content.size()) {
        if (IsWordEnd(content[i])) {
            ++i;
            continue;
        }
        std::size_t nWord = i;
        while (i < content.size() && !IsWordEnd(content[i]))
            i += CharSize(content, i);
        std::string_view word = content.substr(nWord, i - nWord);
        std::size_t q = i;
        while (q < content.size() && IsBlank(static_cast<unsigned char>(content[q])))
            ++q;
        bool bCharset = word.size() == 7;
        for (std::size_t k = 0; bCharset && k < 7; ++k)
            bCharset = LowerAscii(word[k]) == "charset"[k];
        if (!bCharset || q >= content.size() || content[q] != '=')
            continue;
        ++q;
        while (q < content.size() && IsBlank(static_cast<unsigned char>(content[q])))
            ++q;
        std::size_t nValue = q;
        while (q < content.size() && !IsWordEnd(content[q]))
            q += CharSize(content, q);
        return std::string(content.substr(nValue, q - nValue));
    }
    return {};
}

bool TagNameIs(std::string_view text, const XmlNode& node, std::size_t nNameOffset, std::string_view name)
{
    // The name argument must be lower case. nNameOffset is 1 for a start tag ("<") and 2 for an
    // end tag ("</").
    if (node.nNameLength != name.size())
        return false;
    for (std::size_t k = 0; k < name.size(); ++k)
        if (LowerAscii(text[node.nStart + nNameOffset + k]) != name[k])
            return false;
    return true;
}

std::string AttributeNoCase(std::string_view tag, std::string_view name, bool* pFound = nullptr)
{
    // The raw value is returned with references left undecoded, and an empty string when the
    // attribute is absent. pFound tells an empty value apart from a missing one.
    AttrSpan span;
    bool bFound = ScanAttributes(tag, name, true, &span, nullptr);
    if (pFound)
        *pFound = bFound;
    return bFound ? std::string(tag.substr(span.nValueStart, span.nValueLength)) : std::string();
}

} // namespace

int GetEncodingCodePage(std::string_view strEncoding)
{
    if (strEncoding.empty())
        return 0;
    // This check is case-sensitive and comes before the table, so "UTF-32LE" gives 65005 while
    // "utf-32le" finds 12000 in the table.
    if (strEncoding.starts_with("UTF-32"))
        return kUtf32CodePage;
    // Longer names cannot be in the table, and each chain entry has only two digits for a name's
    // length.
    if (strEncoding.size() >= 100)
        return -1;
    std::string lower(strEncoding);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    const std::string& chain = EncodingBuckets()[BucketOf(lower)];
    // Each entry is two digits of length, five digits of code page, then the name. Example: "GBK"
    // is lowered to "gbk", bucket 153 holds "0300936gbk", and "00936" gives 936.
    for (std::size_t i = 0; i + 7 <= chain.size();) {
        std::size_t nLength = static_cast<std::size_t>((chain[i] - '0') * 10 + (chain[i + 1] - '0'));
        if (chain.compare(i + 7, nLength, lower) == 0 && nLength == lower.size())
            return std::stoi(chain.substr(i + 2, 5));
        i += 7 + nLength;
    }
    return -1;
}

bool EncodingsDiffer(std::string_view strEncoding1, std::string_view strEncoding2)
{
    int n1 = GetEncodingCodePage(strEncoding1);
    int n2 = GetEncodingCodePage(strEncoding2);
    // An unrecognised name on either side counts as no difference, so it never triggers a
    // conversion.
    if (n1 < 0 || n2 < 0)
        return false;
    // 0 is mapped to 936 first, so "" and "gb2312" do not differ.
    return (n1 ? n1 : kAnsiCodePage) != (n2 ? n2 : kAnsiCodePage);
}

std::string GetDeclaredEncoding(std::string_view strText)
{
    XmlNode node = ReadNode(strText, 0, nullptr);
    if (node.nKind == kNodeProcessing) {
        // The target is read from the start of the text. "xml" in any letter case marks a
        // declaration, whose encoding attribute is the answer even when empty.
        std::size_t q = 2;
        while (q < node.nLength && !IsBlank(static_cast<unsigned char>(strText[q])) && strText[q] != '?')
            ++q;
        std::string_view target = strText.substr(2, q - 2);
        if (target.size() == 3 && LowerAscii(target[0]) == 'x' && LowerAscii(target[1]) == 'm' &&
            LowerAscii(target[2]) == 'l')
            return AttributeNoCase(strText.substr(0, node.nLength), "encoding");
    }
    // Otherwise the text is treated as HTML. The first start tag must be html, and a meta element
    // whose http-equiv is content-type, in any case, gives the charset in its content attribute.
    // The search ends at </head>.
    bool bInHtml = false;
    for (; node.nKind != kNodeEnd && node.nKind != kNodeError;
         node = ReadNode(strText, node.nStart + node.nLength, nullptr)) {
        if (node.nKind == kNodeStartTag) {
            if (!bInHtml) {
                if (!TagNameIs(strText, node, 1, "html"))
                    return {};
                bInHtml = true;
                continue;
            }
            if (!TagNameIs(strText, node, 1, "meta"))
                continue;
            std::string_view tag = strText.substr(node.nStart, node.nLength);
            std::string strEquiv = AttributeNoCase(tag, "http-equiv");
            std::transform(strEquiv.begin(), strEquiv.end(), strEquiv.begin(), LowerAscii);
            if (strEquiv == "content-type")
                return CharsetOf(AttributeNoCase(tag, "content"));
        } else if (node.nKind == kNodeEndTag && bInHtml && TagNameIs(strText, node, 2, "head")) {
            return {};
        }
    }
    return {};
}

bool IsUtf8Text(const char* pText, std::size_t nLength, int* pnMultiByte)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pText);
    int nSequences = 0;
    bool bPass = true;
    // The scan also stops at the first NUL byte.
    for (std::size_t i = 0; i < nLength && p[i];) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The number of follow bytes comes from the bits below the top one: 110xxxxx takes one,
        // 1110xxxx two, 11110xxx three, and 11111xxx fails. For example, E4 B8 AD is one sequence
        // with two follow bytes. Each follow byte must be 0x80 or above and lie inside the text.
        std::size_t nFollow = !(c & 0x20) ? 1 : !(c & 0x10) ? 2 : !(c & 0x08) ? 3 : 0;
        if (nFollow == 0) {
            bPass = false;
            break;
        }
        for (std::size_t k = 1; k <= nFollow && bPass; ++k)
            bPass = i + k < nLength && p[i + k] >= 0x80;
        if (!bPass)
            break;
        ++nSequences;
        i += 1 + nFollow;
    }
    // All-ASCII text passes with a count of 0, which ReadTextFile uses to skip conversion.
    if (pnMultiByte)
        *pnMultiByte = nSequences;
    return bPass;
}

// kNotUtf8 leaves the open file and its first bytes to the caller's general path.
enum class StreamRead { kDone, kFailed, kNotUtf8 };

// Reads a UTF-8 file (by its BOM, its declaration, or a first "<" without either) and
// converts it piece by piece as it arrives, each piece while it is still in the cache;
// the text and the file events come out as reading it whole and converting it would
// give them. head holds the file's first bytes; other files are left to the caller.
StreamRead ReadUtf8AsAnsi(std::FILE* pFile, std::size_t nSize, std::vector<char>& head, std::string& strDoc,
                          std::string& strResult, int& nDocFlags)
{
    const std::string_view start(head.data(), head.size());
    const Bom* pBom = nullptr;
    // Marks are tried in table order, as in ReadTextFile, so UTF-32LE is found before UTF-16LE.
    for (const Bom& bom : kBoms)
        if (start.starts_with(bom.bytes)) {
            pBom = &bom;
            break;
        }
    std::string strEncoding;
    if (pBom) {
        strEncoding = pBom->pEncoding;
    } else {
        // Without a BOM, the declaration is looked for in the first 1024 bytes. Text that starts
        // with "<" and has no declaration counts as UTF-8.
        strEncoding = GetDeclaredEncoding(start.substr(0, 1024));
        if (strEncoding.empty() && start[0] == '<')
            strEncoding = "UTF-8";
    }
    // Any BOM other than UTF-8's, and any encoding other than UTF-8, is left to the caller.
    if ((pBom && pBom->nFlag != CXmlDoc::kBomUtf8) || GetEncodingCodePage(strEncoding) != 65001)
        return StreamRead::kNotUtf8;
    InPlaceToAnsi converter(65001);
    if (!converter.Valid())
        return StreamRead::kNotUtf8;

    const std::size_t nSkip = pBom ? pBom->bytes.size() : 0;
    strDoc.reserve(nSize - nSkip);
    std::size_t nKept = 0;       // bytes read after the BOM, nulls not counted
    std::size_t nNulls = 0;
    std::size_t nConverted = 0;  // strDoc is converted up to here
    // The piece read last stands from nBefore to the end of strDoc.
    const auto take = [&](std::size_t nBefore, bool bLast) {
        const std::size_t n = strDoc.size() - nBefore;
        // NUL bytes are removed from each new piece and counted, just as the whole-file path
        // removes them.
        if (std::memchr(strDoc.data() + nBefore, 0, n))
            strDoc.erase(std::remove(strDoc.begin() + static_cast<std::ptrdiff_t>(nBefore), strDoc.end(), '\0'),
                         strDoc.end());
        nKept += strDoc.size() - nBefore;
        nNulls += n - (strDoc.size() - nBefore);
        // A character cut by the end of this piece waits for the next one.
        std::size_t nCut = strDoc.size();
        if (!bLast) {
            // At most three bytes are looked back, and never into text already converted. For
            // example, a piece ending E4 B8 has lead E4 needing three bytes with only two present,
            // so those two are carried and put back after the conversion.
            for (std::size_t k = strDoc.size(); k > nConverted && strDoc.size() - k < 3;) {
                const auto c = static_cast<unsigned char>(strDoc[--k]);
                if ((c & 0xC0) == 0x80)
                    continue;
                const std::size_t nSeq = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                if (k + nSeq > strDoc.size())
                    nCut = k;
                break;
            }
        }
        char carry[4];
        const std::size_t nCarry = strDoc.size() - nCut;
        std::memcpy(carry, strDoc.data() + nCut, nCarry);
        strDoc.resize(nCut);
        // Only the new part from nConverted onward is converted; the output already there stays in
        // place.
        converter.Convert(strDoc, nConverted);
        nConverted = strDoc.size();
        strDoc.append(carry, nCarry);
    };

    std::size_t nRead = head.size();
    // The first piece is the bytes already read into head, minus any BOM.
    strDoc.assign(head.data() + nSkip, head.size() - nSkip);
    take(0, nRead == nSize);
    while (nRead < nSize) {
        // Read straight into the text, a piece at a time: clearing a piece before the
        // read fills it happens in the cache.
        const std::size_t nWant = std::min(head.size(), nSize - nRead);
        const std::size_t nBefore = strDoc.size();
        strDoc.resize(nBefore + nWant);
        // A short read is a failure. The diagnostics are replaced by the error and the text is
        // emptied.
        if (std::fread(strDoc.data() + nBefore, 1, nWant, pFile) != nWant) {
            strResult.clear();
            FileError(strResult, std::ferror(pFile) ? errno : EIO);
            strDoc.clear();
            return StreamRead::kFailed;
        }
        nRead += nWant;
        take(nBefore, nRead == nSize);
    }

    // Events are written only after the whole read has succeeded: bom, nulls_removed, read, then
    // converted_to and conversion_loss.
    strResult.clear();
    if (pBom) {
        nDocFlags |= pBom->nFlag;
        AddResult(strResult, "bom");
    }
    if (nNulls)
        AddResult(strResult, "nulls_removed", {{"count", std::to_string(nNulls)}});
    AddResult(strResult, "read", {{"encoding", strEncoding}, {"length", std::to_string(nKept)}});
    // An empty text after the BOM gets no conversion event, as in the whole-file path.
    if (nKept > 0)
        AddConvertedIn(strResult, strDoc.size(), converter.Loss());
    return StreamRead::kDone;
}

bool CXmlDoc::ReadTextFile(std::string_view strPath, std::string& strDoc, std::string& strResult, int& nDocFlags)
{
    strDoc.clear();
    strResult.clear();
    std::FILE* pFile = std::fopen(ToDiskPath(strPath).c_str(), "rb");
    if (!pFile) {
        FileError(strResult, errno);
        return false;
    }
    struct stat info {};
    // fstat gives the size to read. Getting fewer bytes than that counts as a failed read.
    if (::fstat(::fileno(pFile), &info) != 0) {
        FileError(strResult, errno);
        std::fclose(pFile);
        return false;
    }
    // BOM flags from an earlier load are dropped; the other flags are kept.
    nDocFlags &= ~kBomFlags;
    std::string strEncoding;
    std::size_t nCharSize = 1;
    int nUnicodeCodePage = 0;
    if (info.st_size > 0) {
        // Read through a small buffer that stays in the cache and appended: the text's
        // own buffer is then written once, not cleared first and written again.
        const auto nSize = static_cast<std::size_t>(info.st_size);
        std::vector<char> chunk(std::min<std::size_t>(nSize, 64 * 1024));
        if (std::fread(chunk.data(), 1, chunk.size(), pFile) != chunk.size()) {
            FileError(strResult, std::ferror(pFile) ? errno : EIO);
            std::fclose(pFile);
            return false;
        }
        // The file stays open here because only its first chunk has been read so far.
        switch (ReadUtf8AsAnsi(pFile, nSize, chunk, strDoc, strResult, nDocFlags)) {
        case StreamRead::kDone:
            if (std::fclose(pFile) != 0)
                FileError(strResult, errno);
            return true;
        case StreamRead::kFailed:
            std::fclose(pFile);
            return false;
        case StreamRead::kNotUtf8:
            break;
        }
        // A file that is not UTF-8 is read whole, starting from the chunk already in hand.
        strDoc.reserve(nSize);
        strDoc.assign(chunk.data(), chunk.size());
        while (strDoc.size() < nSize) {
            const std::size_t nWant = std::min(chunk.size(), nSize - strDoc.size());
            const std::size_t nGot = std::fread(chunk.data(), 1, nWant, pFile);
            strDoc.append(chunk.data(), nGot);
            if (nGot != nWant)
                break;
        }
        if (strDoc.size() != nSize) {
            FileError(strResult, std::ferror(pFile) ? errno : EIO);
            std::fclose(pFile);
            strDoc.clear();
            return false;
        }
        std::size_t nSkip = 0;
        for (const Bom& bom : kBoms)
            if (std::string_view(strDoc).starts_with(bom.bytes)) {
                nDocFlags |= bom.nFlag;
                strEncoding = bom.pEncoding;
                nCharSize = bom.nCharSize;
                nUnicodeCodePage = bom.nCodePage;
                nSkip = bom.bytes.size();
                AddResult(strResult, "bom");
                break;
            }
        if (strEncoding.empty()) {
            strEncoding = GetDeclaredEncoding(std::string_view(strDoc).substr(0, 1024));
            // strDoc is not empty here, because the file had bytes and the BOM has not yet been
            // erased.
            if (strEncoding.empty() && strDoc[0] == '<')
                strEncoding = "UTF-8";
        }
        strDoc.erase(0, nSkip);
        // A UTF-16 or UTF-32 text whose byte count is no multiple of its unit ends in
        // part of a character; it is dropped.
        strDoc.resize(strDoc.size() / nCharSize * nCharSize);

        std::size_t nNulls = 0;
        // For UTF-16 and UTF-32, only whole zero units are removed, so zero bytes inside
        // characters survive. For example, "A" in UTF-16LE is 41 00 and stays.
        if (nCharSize == 1) {
            if (std::memchr(strDoc.data(), 0, strDoc.size())) {
                auto end = std::remove(strDoc.begin(), strDoc.end(), '\0');
                nNulls = static_cast<std::size_t>(strDoc.end() - end);
                strDoc.erase(end, strDoc.end());
            }
        } else {
            static const std::string kZeroUnit(4, '\0');
            std::size_t nOut = 0;
            for (std::size_t i = 0; i < strDoc.size(); i += nCharSize) {
                if (strDoc.compare(i, nCharSize, kZeroUnit, 0, nCharSize) == 0) {
                    ++nNulls;
                    continue;
                }
                std::memmove(strDoc.data() + nOut, strDoc.data() + i, nCharSize);
                nOut += nCharSize;
            }
            strDoc.resize(nOut);
        }
        if (nNulls)
            AddResult(strResult, "nulls_removed", {{"count", std::to_string(nNulls)}});
        // Big-endian text is swapped to little-endian so it converts through the little-endian
        // code page listed in kBoms.
        if (nDocFlags & kBigEndianFlags) {
            SwapUnits(strDoc, nCharSize);
            AddResult(strResult, "endian_swap");
        }
    }
    // The read length counts code units: a UTF-16 text of 200 bytes after the BOM reports 100.
    AddResult(strResult, "read", {{"encoding", strEncoding}, {"length", std::to_string(strDoc.size() / nCharSize)}});

    // There are three cases. UTF-16 or UTF-32 found by BOM is always converted. Text with no BOM,
    // no declaration and no leading "<" is tested as UTF-8 and is otherwise kept as GBK. A
    // declared name that is recognised and differs from GBK is converted.
    if (nCharSize > 1) {
        ConvertIn(strDoc, nUnicodeCodePage, strResult);
    } else if (!strDoc.empty() && strEncoding.empty()) {
        int nSequences = 0;
        bool bUtf8 = IsUtf8Text(strDoc.data(), strDoc.size(), &nSequences);
        AddResult(strResult, "utf8_detection");
        if (bUtf8) {
            UpdateResult(strResult, "read", "encoding", "UTF-8");
            // Pure-ASCII UTF-8 is already GBK, so only the read event's encoding is updated.
            if (nSequences > 0)
                ConvertIn(strDoc, 65001, strResult);
        }
    } else if (!strDoc.empty() && EncodingsDiffer(strEncoding, "")) {
        int nCodePage = GetEncodingCodePage(strEncoding);
        // A name beginning "UTF-32" without a BOM maps to 65005 and is not converted.
        if (nCodePage != kUtf32CodePage)
            ConvertIn(strDoc, nCodePage, strResult);
    }
    // A failed close after a complete read is reported but does not fail the read.
    if (std::fclose(pFile) != 0)
        FileError(strResult, errno);
    return true;
}

bool CXmlDoc::Load(std::string_view strPath)
{
    bool bRead = ReadTextFile(strPath, m_strDoc, m_strResult, m_nDocFlags);
    if (!bRead) {
        // On a failed read the text is emptied and parsed, so the index matches an empty document.
        // The parse's diagnostics are swapped out, so GetResult still shows the file error.
        m_strDoc.clear();
        std::string strResult;
        strResult.swap(m_strResult);
        ParseDocument();
        m_strResult.swap(strResult);
        return false;
    }
    return ParseDocument();
}

bool CXmlDoc::Save(std::string_view strPath, const std::string& strDoc, std::string& strResult, int nDocFlags)
{
    strResult.clear();
    std::string strEncoding;
    std::string strBytes;
    std::size_t nCharSize = 1;
    int nUnicodeCodePage = 0;
    int nBomFlag = 0;
    // The first BOM flag set, in kBoms order, chooses the encoding, and its mark is written first.
    for (const Bom& bom : kBoms)
        if (nDocFlags & bom.nFlag) {
            nBomFlag = bom.nFlag;
            strEncoding = bom.pEncoding;
            nCharSize = bom.nCharSize;
            nUnicodeCodePage = bom.nCodePage;
            strBytes = bom.bytes;
            break;
        }
    // Without a BOM flag the declaration decides, and UTF-8 is used when there is none.
    if (strEncoding.empty()) {
        strEncoding = GetDeclaredEncoding(strDoc);
        if (strEncoding.empty())
            strEncoding = "UTF-8";
    }
    std::size_t nWritten = 0;
    if (!strDoc.empty()) {
        std::string out;
        bool bLoss = false;
        // UTF-16 and UTF-32 are converted to the little-endian form, then swapped when the BOM is
        // big-endian. If no converter exists, the file gets only its BOM. nWritten counts code
        // units.
        if (nCharSize > 1) {
            if (!ConvertCodePage(strDoc, kAnsiCodePage, nUnicodeCodePage, out, bLoss))
                out.clear();
            AddResult(strResult, "converted_from", {{"encoding", ""}, {"length", std::to_string(strDoc.size())}});
            if (nBomFlag & kBigEndianFlags) {
                SwapUnits(out, nCharSize);
                AddResult(strResult, "endian_swap");
            }
            nWritten = out.size() / nCharSize;
            strBytes += out;
        } else {
            // UTF-8 with a BOM comes here too, since its unit is one byte.
            int nCodePage = GetEncodingCodePage(strEncoding);
            // Unrecognised names, GBK itself, names beginning "UTF-32", and targets that have no
            // converter are all written as the GBK bytes unchanged.
            if (nCodePage > 0 && nCodePage != kAnsiCodePage && nCodePage != kUtf32CodePage &&
                ConvertCodePage(strDoc, kAnsiCodePage, nCodePage, out, bLoss)) {
                AddResult(strResult, "converted_from", {{"encoding", ""}, {"length", std::to_string(strDoc.size())}});
                if (bLoss && ReportsLoss(nCodePage))
                    AddResult(strResult, "conversion_loss");
                nWritten = out.size();
                strBytes += out;
            } else {
                nWritten = strDoc.size();
                strBytes += strDoc;
            }
        }
    }
    // Written whole to a temporary file and renamed over the target, so that a failed
    // save never leaves a truncated file in place of the old one.
    errno = 0;
    // errno was cleared just before, so only an error from this write is reported, and EIO is used
    // when the write sets none.
    if (!WriteFileAtomic(strPath, strBytes)) {
        FileError(strResult, errno ? errno : EIO);
        return false;
    }
    AddResult(strResult, "write", {{"encoding", strEncoding}, {"length", std::to_string(nWritten)}});
    return true;
}

bool CXmlDoc::Save(std::string_view strPath)
{
    // The document's text is written with its BOM flags, and the events replace what GetResult
    // gives.
    return Save(strPath, m_strDoc, m_strResult, m_nDocFlags);
}

bool CXmlDoc::SaveChecked(std::string_view strPath)
{
    // Goes through the same static Save as Save(strPath), with this document's text, diagnostics
    // and BOM flags.
    return Save(strPath, m_strDoc, m_strResult, m_nDocFlags);
}
