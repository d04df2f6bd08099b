#include "resources/dicts/phoneticcoder.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <vector>

namespace {

constexpr char32_t kPrimary = 0x02C8;
constexpr char32_t kSecondary = 0x02CC;
constexpr char32_t kLong = 0x02D0;
constexpr char32_t kSyllabic = 0x0329;  // combining mark under a consonant that is a syllable
constexpr char32_t kTie = 0x0361;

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

// The code letters are those the program's phonetic display turns back into IPA.
const char* CodeFor(char32_t cp)
{
    switch (cp) {
    case kPrimary: return "5";
    case kSecondary: return "7";
    case kLong: return ":";
    case 0x00E6: return "A";   // ash
    case 0x0251: return "B";   // open back a
    case 0x0252:               // open back rounded o, written as the open o
    case 0x0254: return "C";
    case 0x0259:               // schwa and its neighbours
    case 0x0250:
    case 0x025A: return "E";
    case 0x025C:               // open-mid central vowel of "bird"
    case 0x025D: return "3";
    case 0x0283: return "F";   // esh
    case 0x026A:               // near-close i
    case 0x1D7B: return "I";
    case 0x028A: return "J";   // near-close u
    case 0x014B: return "N";   // eng
    case 0x028C: return "Q";   // wedge
    case 0x00F0: return "T";   // eth
    case 0x0292: return "V";   // ezh
    case 0x03B8: return "W";   // theta
    case 0x025B: return "e";   // open-mid e, as learners' dictionaries write it
    case 'g':
    case 0x0261: return "^";   // the single-storey g of the IPA
    case 0x0279: return "r";
    case 0x027E:               // flap and glottal stop stand for t
    case 0x0294: return "t";
    case 0x026B: return "l";
    case 0x028D: return "w";
    case 0x00E7: return "h";
    default: return nullptr;
    }
}

bool IsVowel(char32_t c)
{
    switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
    case 0x00E6: case 0x0251: case 0x0252: case 0x0254: case 0x0259: case 0x0250: case 0x025A:
    case 0x025C: case 0x025D: case 0x026A: case 0x1D7B: case 0x028A: case 0x028C: case 0x025B:
        return true;
    default:
        return false;
    }
}

bool IsStress(char32_t c)
{
    return c == kPrimary || c == kSecondary;
}

// One sound of a word: a symbol with its length or syllabic mark, or a stress mark.
struct Phone {
    std::u32string text;
    bool vowel = false;
    bool syllabic = false;  // a consonant that is a syllable ("button")
    bool stress = false;
};

std::vector<Phone> SplitPhones(const std::u32string& word)
{
    std::vector<Phone> phones;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char32_t c = word[i];
        if (c == kTie)
            continue;
        if ((c == kLong || c == kSyllabic) && !phones.empty() && !phones.back().stress) {
            (c == kLong ? phones.back().text.push_back(c) : void(phones.back().syllabic = true));
            continue;
        }
        // The affricates of "church" and "judge" are one sound.
        if (c == 0x0283 && !phones.empty() && phones.back().text == U"t") {
            phones.back().text.push_back(c);
            continue;
        }
        if (c == 0x0292 && !phones.empty() && phones.back().text == U"d") {
            phones.back().text.push_back(c);
            continue;
        }
        phones.push_back({std::u32string(1, c), IsVowel(c), false, IsStress(c)});
    }
    return phones;
}

// Whether two short vowels make one diphthong: the closing ones end in ɪ or ʊ
// ("day", "go"), the centring ones are ɪ, e or ʊ before ə ("here", "hair", "tour").
bool Diphthong(char32_t first, char32_t second)
{
    if (second == 0x026A || second == 0x1D7B)
        return first == 'e' || first == 'a' || first == 0x0254 || first == 0x0252 || first == 0x025B;
    if (second == 0x028A)
        return first == 0x0259 || first == 'a' || first == 'o' || first == 0x0250;
    if (second == 0x0259 || second == 0x0250)
        return first == 'i' || first == 0x026A || first == 'e' || first == 0x025B || first == 0x028A;
    return false;
}

// A vowel opens a new syllable unless it ends a diphthong with the short vowel before
// it; after a whole diphthong a vowel opens one ("quiet", "player", "going").
bool StartsSyllable(const std::vector<Phone>& phones, std::size_t i)
{
    if (phones[i].syllabic)
        return true;
    if (!phones[i].vowel)
        return false;
    if (i == 0 || !phones[i - 1].vowel || phones[i - 1].text.size() != 1 || phones[i].text.size() != 1)
        return true;
    if (i >= 2 && phones[i - 2].vowel && !StartsSyllable(phones, i - 1))
        return true;
    return !Diphthong(phones[i - 1].text[0], phones[i].text[0]);
}

std::string Ascii(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text) {
        switch (c) {
        case 0x0279: out += 'r'; break;
        case 0x0261: out += 'g'; break;
        case 0x03B8: out += 'W'; break;
        case 0x0283: out += 'F'; break;
        default: out += c < 0x80 ? static_cast<char>(c) : '?';
        }
    }
    return out;
}

// Consonant clusters an English syllable may begin with (r for the IPA r, W for
// theta, F for esh).
bool IsOnset(const std::vector<Phone>& phones, std::size_t from, std::size_t to)
{
    static const char* const kClusters[] = {
        "pl", "pr", "pj", "bl", "br", "bj", "tr", "tj", "tw", "dr", "dj", "dw", "kl", "kr", "kj", "kw",
        "gl", "gr", "gj", "gw", "fl", "fr", "fj", "Wr", "Ww", "Wj", "sl", "sw", "sp", "st", "sk", "sm",
        "sn", "sf", "sj", "Fr", "mj", "nj", "hj", "vj", "lj", "spl", "spr", "spj", "str", "stj", "skr",
        "skw", "skj",
    };
    if (to - from == 0)
        return true;
    if (to - from == 1)
        return phones[from].text != U"\u014B";
    std::string cluster;
    for (std::size_t i = from; i < to; ++i)
        cluster += Ascii(phones[i].text);
    return std::find_if(std::begin(kClusters), std::end(kClusters),
                        [&](const char* c) { return cluster == c; }) != std::end(kClusters);
}

// A word of two or more syllables has one primary stress, as a learner reads it: the
// engine gives function words ("any", "into") only a secondary or no stress, and some
// long words two primaries, of which the last is the main one; a secondary stress after
// the primary is left out, as learners' dictionaries do.
void MarkOnePrimary(std::vector<Phone>& phones)
{
    auto isMark = [&phones](std::size_t i, char32_t mark) { return phones[i].stress && phones[i].text[0] == mark; };
    std::size_t primary = phones.size();
    for (std::size_t i = 0; i < phones.size(); ++i)
        if (isMark(i, kPrimary))
            primary = i;
    if (primary == phones.size()) {
        for (std::size_t i = 0; i < phones.size() && primary == phones.size(); ++i)
            if (isMark(i, kSecondary))
                primary = i;
        if (primary == phones.size()) {
            // No mark at all: the first syllable carries the stress.
            std::size_t first = 0;
            while (first < phones.size() && !StartsSyllable(phones, first))
                ++first;
            phones.insert(phones.begin() + static_cast<std::ptrdiff_t>(first), Phone{std::u32string(1, kPrimary), false, false, true});
            primary = first;
        }
        phones[primary].text[0] = kPrimary;
    }
    for (std::size_t i = 0; i < primary; ++i)
        if (isMark(i, kPrimary))
            phones[i].text[0] = kSecondary;
    for (std::size_t i = phones.size(); i-- > primary + 1;)
        if (phones[i].stress)
            phones.erase(phones.begin() + static_cast<std::ptrdiff_t>(i));
}

// Moves each stress mark from before its vowel to before the syllable's first
// consonant, taking the longest cluster a syllable may begin with; drops the marks of
// a word of one syllable.
void ArrangeStress(std::vector<Phone>& phones)
{
    std::size_t syllables = 0;
    for (std::size_t i = 0; i < phones.size(); ++i)
        syllables += StartsSyllable(phones, i) ? 1 : 0;
    if (syllables <= 1) {
        std::erase_if(phones, [](const Phone& p) { return p.stress; });
        return;
    }
    MarkOnePrimary(phones);
    for (std::size_t k = 0; k < phones.size(); ++k) {
        if (!phones[k].stress)
            continue;
        std::size_t first = k;
        while (first > 0 && !phones[first - 1].vowel && !phones[first - 1].stress && !phones[first - 1].syllabic)
            --first;
        std::size_t start = first;
        if (first > 0)
            while (!IsOnset(phones, start, k))
                ++start;
        std::rotate(phones.begin() + static_cast<std::ptrdiff_t>(start), phones.begin() + static_cast<std::ptrdiff_t>(k),
                    phones.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    }
}

// The engine writes the vowel of "here" as i and that of "happy" as ɪ; learners'
// dictionaries have [hɪə] and [ˈhæpi].
void LearnerVowels(std::vector<Phone>& phones)
{
    for (std::size_t i = 0; i < phones.size(); ++i) {
        if (phones[i].text == U"i" && i + 1 < phones.size() && phones[i + 1].text == U"\u0259")
            phones[i].text = U"\u026A";
        else if ((phones[i].text == U"\u026A" || phones[i].text == U"\u1D7B") && i + 1 == phones.size() &&
                 StartsSyllable(phones, i))
            phones[i].text = U"i";
    }
}

// The engine keeps the long iː and uː of a syllable without stress before another
// vowel ("media" [ˈmiːdiːə], "usually" [ˈjuːʒuːəli], "create" [kriːˈeɪt]); learners'
// dictionaries write them short there: [ˈmiːdiə], [ˈjuːʒuəli], [kriˈeɪt]. The few
// compounds that keep the long vowel of their first word ("whoever") have their sound
// in the core word list.
void ShortUnstressedVowels(std::vector<Phone>& phones)
{
    for (std::size_t i = 0; i + 1 < phones.size(); ++i) {
        std::size_t next = i + 1;
        while (next < phones.size() && phones[next].stress)
            ++next;
        if ((phones[i].text != U"i\u02D0" && phones[i].text != U"u\u02D0") || next == phones.size() || !phones[next].vowel)
            continue;
        bool stressed = false;
        for (std::size_t j = i; j-- > 0 && !phones[j].vowel && !phones[j].syllabic;)
            stressed = stressed || phones[j].stress;
        if (!stressed)
            phones[i].text.pop_back();
    }
}

// The engine writes the n of a prefix as ŋ before a stressed k or g ("include",
// "congratulations"); learners' dictionaries keep the n of the spelling there, and ŋ
// only within a syllable's stress ("finger", "uncle", "concrete") or before another
// sound ("anxiety").
void PrefixNasals(std::vector<Phone>& phones)
{
    for (std::size_t i = 0; i + 1 < phones.size(); ++i)
        if (phones[i].text == U"\u014B" && phones[i + 1].stress && i + 2 < phones.size() &&
            (phones[i + 2].text == U"k" || phones[i + 2].text == U"\u0261" || phones[i + 2].text == U"g"))
            phones[i].text = U"n";
}

std::string CodeOfWord(const std::u32string& word)
{
    std::vector<Phone> phones = SplitPhones(word);
    ArrangeStress(phones);
    LearnerVowels(phones);
    ShortUnstressedVowels(phones);
    PrefixNasals(phones);
    std::string out;
    for (const Phone& p : phones)
        for (char32_t c : p.text) {
            if (const char* code = CodeFor(c))
                out += code;
            else if (c >= 'a' && c <= 'z')
                out.push_back(static_cast<char>(c));
        }
    return out;
}

} // namespace

std::string PhoneticCoder::IpaToCode(std::string_view ipa)
{
    std::vector<std::u32string> words(1);
    int bracketDepth = 0;  // "(fr)" and the like mark a language switch, not a sound
    for (std::size_t i = 0; i < ipa.size();) {
        const char32_t cp = NextCodePoint(ipa, i);
        if (cp == '(') {
            ++bracketDepth;
        } else if (cp == ')') {
            bracketDepth = bracketDepth > 0 ? bracketDepth - 1 : 0;
        } else if (bracketDepth > 0) {
            continue;
        } else if (cp == ' ' || cp == '\n' || cp == '_') {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back().push_back(cp);
        }
    }
    std::string out;
    for (const std::u32string& word : words) {
        const std::string code = CodeOfWord(word);
        if (!code.empty())
            out += (out.empty() ? "" : " ") + code;
    }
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

bool IsPhoneticCodeVowel(char c)
{
    return std::string_view("aeiouABCEIJQZ3").find(c) != std::string_view::npos;
}

int PhoneticCodeSyllables(std::string_view word)
{
    auto diphthong = [](char a, char b) {
        return (b == 'I' && std::string_view("eaCoZ").find(a) != std::string_view::npos) ||
               (b == 'J' && std::string_view("Eao").find(a) != std::string_view::npos) ||
               (b == 'E' && std::string_view("IeZJ").find(a) != std::string_view::npos);
    };
    int syllables = 0;
    bool secondOfDiphthong = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!IsPhoneticCodeVowel(word[i]))
            continue;
        if (i > 0 && IsPhoneticCodeVowel(word[i - 1]) && !secondOfDiphthong && diphthong(word[i - 1], word[i])) {
            secondOfDiphthong = true;
            continue;
        }
        secondOfDiphthong = false;
        ++syllables;
    }
    return syllables;
}
