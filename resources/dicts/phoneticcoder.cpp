#include "resources/dicts/phoneticcoder.h"

#include <espeak-ng/speak_lib.h>

namespace {

// Next code point of UTF-8 text; malformed bytes come back as U+FFFD one at a time.
char32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k)
        cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

const char* CodeFor(char32_t cp)
{
    switch (cp) {
    case 0x02C8: return "5";   // primary stress
    case 0x02CC: return "7";   // secondary stress
    case 0x02D0: return ":";   // long
    case 0x00E6: return "A";   // ash
    case 0x0251: return "B";   // open back a
    case 0x0252:               // open back rounded o, written as the open o
    case 0x0254: return "C";
    case 0x0259:               // schwa and its neighbours
    case 0x0250:
    case 0x025C:
    case 0x025A:
    case 0x025D: return "E";
    case 0x0283: return "F";   // esh
    case 0x026A:               // near-close i
    case 0x1D7B: return "i";
    case 0x028A: return "J";   // near-close u
    case 0x014B: return "N";   // eng
    case 0x028C: return "Q";   // wedge
    case 0x00F0: return "T";   // eth
    case 0x0292: return "V";   // ezh
    case 0x03B8: return "W";   // theta
    case 0x025B: return "e";   // open-mid e, as learners' dictionaries write it
    case 0x0261: return "g";
    case 0x0279: return "r";
    case 0x027E:               // flap and glottal stop stand for t
    case 0x0294: return "t";
    case 0x026B: return "l";
    case 0x028D: return "w";
    case 0x00E7: return "h";
    default: return nullptr;
    }
}

} // namespace

std::string PhoneticCoder::IpaToCode(std::string_view ipa)
{
    std::string out;
    int bracketDepth = 0;  // "(fr)" and the like mark a language switch, not a sound
    for (std::size_t i = 0; i < ipa.size();) {
        char32_t cp = NextCodePoint(ipa, i);
        if (cp == '(') {
            ++bracketDepth;
        } else if (cp == ')') {
            bracketDepth = bracketDepth > 0 ? bracketDepth - 1 : 0;
        } else if (bracketDepth > 0) {
            continue;
        } else if ((cp >= 'a' && cp <= 'z') || cp == ' ') {
            if (cp != ' ' || (!out.empty() && out.back() != ' '))
                out.push_back(static_cast<char>(cp));
        } else if (cp == '\n' || cp == '_') {
            if (!out.empty() && out.back() != ' ')
                out.push_back(' ');
        } else if (const char* code = CodeFor(cp)) {
            out += code;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool PhoneticCoder::Start()
{
    if (m_started)
        return true;
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) < 0)
        return false;
    if (espeak_SetVoiceByName("en-gb-x-rp") != EE_OK && espeak_SetVoiceByName("en") != EE_OK)
        return false;
    m_started = true;
    return true;
}

std::string PhoneticCoder::Code(const std::string& word)
{
    if (!m_started || word.empty())
        return {};
    std::string ipa;
    const void* text = word.c_str();
    while (text) {
        const char* clause = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (!clause)
            break;
        if (!ipa.empty())
            ipa.push_back(' ');
        ipa += clause;
    }
    return IpaToCode(ipa);
}
