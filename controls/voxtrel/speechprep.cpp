/*
 * Turns host text into the text the synthesiser reads. Every unit keeps its range in the caller's
 * text, so events can be mapped back. Plain text loses its tags and some characters.
 * PrepareXmlMarkup turns speech-markup tags into SSML, and PreparePlainMarkup turns them into
 * blanks. SplitForSynthesis then cuts the result into pieces at sentence ends or blanks, without
 * splitting a tag.
 */
#include "controls/voxtrel/speechprep.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

bool IsTagStart(char32_t c)
{
    // Needing a letter, '/', '!' or '?' after '<' keeps text such as "a < b" or "<3" from being
    // read as a tag.
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'/' || c == U'!' || c == U'?';
}

// End (one past '>') of a tag that starts at `i`, when units i.. form one.
std::optional<std::size_t> TagEnd(const CSpeechText& text, std::size_t i)
{
    if (text[i].ch != U'<' || i + 1 >= text.Size() || !IsTagStart(text[i + 1].ch))
        return std::nullopt;
    for (std::size_t j = i + 1; j < text.Size(); ++j) {
        if (text[j].ch == U'>')
            return j + 1;
        // A second '<' before any '>' means no tag starts here; in "<a <b>" only the second '<'
        // starts one.
        if (text[j].ch == U'<')
            return std::nullopt;
    }
    // A '<' never closed by '>' is not a tag.
    return std::nullopt;
}

char32_t LowerAscii(char32_t c)
{
    return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
}

// A parsed tag: its lower-cased name, closing and empty-element flags, attributes.
struct Tag {
    std::u32string strName;
    bool bClosing = false;
    bool bEmpty = false;
    std::vector<std::pair<std::u32string, std::u32string>> attributes;

    std::u32string Attribute(std::u32string_view name) const
    {
        for (const auto& [key, value] : attributes)
            if (key == name)
                return value;
        return {};
    }
};

Tag ParseTag(std::u32string_view body)  // between '<' and '>'
{
    Tag tag;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < body.size() && (body[i] == U' ' || body[i] == U'\t' || body[i] == U'\r' || body[i] == U'\n'))
            ++i;
    };
    if (i < body.size() && body[i] == U'/') {
        tag.bClosing = true;
        ++i;
    }
    // For example, "silence msec=500/" parses as an empty-element tag named silence with msec =
    // "500".
    if (!body.empty() && body.back() == U'/') {
        tag.bEmpty = true;
        body.remove_suffix(1);
    }
    while (i < body.size() && body[i] != U' ' && body[i] != U'\t' && body[i] != U'\r' && body[i] != U'\n')
        tag.strName += LowerAscii(body[i++]);
    while (i < body.size()) {
        skipBlanks();
        std::u32string key;
        while (i < body.size() && body[i] != U'=' && body[i] != U' ')
            key += LowerAscii(body[i++]);
        skipBlanks();
        // A key with no '=' after it, such as a bare flag, is dropped.
        if (i >= body.size() || body[i] != U'=') {
            if (key.empty())
                ++i;
            continue;
        }
        ++i;
        skipBlanks();
        std::u32string value;
        if (i < body.size() && (body[i] == U'"' || body[i] == U'\'')) {
            const char32_t quote = body[i++];
            while (i < body.size() && body[i] != quote)
                value += body[i++];
            // Skips the closing quote; an unclosed quote takes the rest of the body.
            ++i;
        } else {
            // An unquoted value runs up to the next space.
            while (i < body.size() && body[i] != U' ')
                value += body[i++];
        }
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    return tag;
}

std::u32string Ascii(std::string_view s)
{
    return std::u32string(s.begin(), s.end());
}

std::optional<long> ToNumber(const std::u32string& text)
{
    std::string ascii;
    for (char32_t c : text) {
        if (c > 0x7F)
            return std::nullopt;
        ascii += static_cast<char>(c);
    }
    try {
        std::size_t nUsed = 0;
        // The whole string must be a number: "500ms", an empty string or an out-of-range value all
        // give nullopt.
        const long n = std::stol(ascii, &nUsed);
        return nUsed == ascii.size() ? std::optional<long>(n) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// The SSML that stands for one speech-markup tag; empty to drop the tag.
std::u32string SsmlOf(const Tag& tag)
{
    if (tag.strName == U"silence") {
        const auto ms = ToNumber(tag.Attribute(U"msec"));
        // Negative values drop the tag, and values are capped at a minute; msec=500 gives <break
        // time="500ms"/>.
        return ms && *ms >= 0 ? Ascii("<break time=\"" + std::to_string(std::min(*ms, 60000L)) + "ms\"/>") : U"";
    }
    if (tag.strName == U"emph")
        return tag.bEmpty ? U"" : tag.bClosing ? U"</emphasis>" : U"<emphasis>";
    if (tag.strName == U"spell")
        return tag.bEmpty ? U"" : tag.bClosing ? U"</say-as>" : U"<say-as interpret-as=\"characters\">";
    if (tag.strName == U"rate") {
        if (tag.bClosing)
            return U"</prosody>";
        if (tag.bEmpty)
            return U"";
        // Rates step from -10 (a third as fast) to 10 (three times as fast).
        auto n = ToNumber(tag.Attribute(U"speed"));
        if (!n)
            n = ToNumber(tag.Attribute(U"absspeed"));
        const long nRate = std::clamp(n.value_or(0L), -10L, 10L);
        // For example, 5 gives 100 * 3^0.5, about 173%; -10 gives 33%, and a missing speed gives
        // 100%.
        const long nPercent = std::lround(100.0 * std::pow(3.0, nRate / 10.0));
        return Ascii("<prosody rate=\"" + std::to_string(nPercent) + "%\">");
    }
    if (tag.strName == U"bookmark") {
        std::u32string mark;
        for (char32_t c : tag.Attribute(U"mark"))
            if (c != U'"' && c != U'<' && c != U'>' && c != U'&')
                mark += c;
        return U"<mark name=\"" + mark + U"\"/>";
    }
    return {};
}

CSpeechText StripTags(const CSpeechText& text)
{
    CSpeechText out;
    for (std::size_t i = 0; i < text.Size();) {
        if (const auto end = TagEnd(text, i)) {
            // A blank keeps the words on both sides apart ("a<br>b").
            out.Append(U" ", text[i].nFrom, text[*end - 1].nTo);
            i = *end;
            continue;
        }
        out.Append(text[i++]);
    }
    return out;
}

bool IsEntityAt(const CSpeechText& text, std::size_t i)
{
    std::size_t j = i + 1;
    // An entity is '&', then up to 10 letters, digits or '#', then ';'. "&amp;" counts, while "&;"
    // and "& x" do not.
    while (j < text.Size() && j - i <= 10) {
        const char32_t c = text[j].ch;
        if (c == U';')
            return j > i + 1;
        if (!((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'#'))
            return false;
        ++j;
    }
    return false;
}

}  // namespace

CSpeechText PrepareExpansions(CSpeechText text)
{
    // A text that is all "Mr." in any case becomes "mister", spanning the whole original range.
    if (text.EqualsNoCase(U"mr.")) {
        CSpeechText mister;
        mister.Append(U"mister", text[0].nFrom, text[text.Size() - 1].nTo);
        return mister;
    }
    for (const auto& [from, to] : {std::pair{U" sb.", U" somebody "}, std::pair{U" sth.", U" something "}}) {
        CSpeechText lower = text;
        lower.MakeLower();
        // When one of these is found, the whole text is lower-cased, not only the match.
        if (lower.Contains(from)) {
            lower.Replace(from, to);
            text = std::move(lower);
        }
    }
    return text;
}

CSpeechText PrepareEngineText(std::string_view gbk, bool bIsXml)
{
    CSpeechText text = CSpeechText::FromGbk(gbk);
    if (!bIsXml) {
        text = StripTags(text);
        // These replacements apply only to plain text; XML text keeps its characters and gets only
        // the expansions.
        for (const auto& [from, to] : {std::pair{U"%20", U" "}, std::pair{U":", U"-"}, std::pair{U"&nbsp;", U" "},
                                       std::pair{U"&amp;", U"&"}, std::pair{U"&#39;", U"'"}, std::pair{U"·", U"."},
                                       std::pair{U"?", U"？"}})
            text.Replace(from, to);
        for (char32_t c : std::u32string_view(U"\"\\/|><"))
            text.Remove(c);
    }
    return PrepareExpansions(std::move(text));
}

CSpeechText PreparePlainMarkup(const CSpeechText& text)
{
    CSpeechText out = StripTags(text);
    // Any '<' or '>' that did not form a tag is removed.
    out.Remove(U'<');
    out.Remove(U'>');
    return out;
}

CSpeechText PrepareXmlMarkup(const CSpeechText& text)
{
    CSpeechText out;
    for (std::size_t i = 0; i < text.Size();) {
        const CSpeechText::Unit& unit = text[i];
        if (const auto end = TagEnd(text, i)) {
            std::u32string body;
            for (std::size_t j = i + 1; j + 1 < *end; ++j)
                body += text[j].ch;
            const std::u32string ssml = SsmlOf(ParseTag(body));
            // A tag with no SSML becomes a blank spanning the tag.
            out.Append(ssml.empty() ? U" " : ssml, unit.nFrom, text[*end - 1].nTo);
            i = *end;
            continue;
        }
        if (unit.ch == U'<')
            out.Append(U"&lt;", unit.nFrom, unit.nTo);
        else if (unit.ch == U'>')
            out.Append(U"&gt;", unit.nFrom, unit.nTo);
        else if (unit.ch == U'&' && !IsEntityAt(text, i))
            out.Append(U"&amp;", unit.nFrom, unit.nTo);
        else
            out.Append(unit);
        ++i;
    }
    return out;
}

std::vector<CSpeechText> SplitForSynthesis(const CSpeechText& text, std::size_t nMaxChars)
{
    std::vector<CSpeechText> pieces;
    // Limits below 16 are raised to 16.
    nMaxChars = std::max<std::size_t>(nMaxChars, 16);
    std::size_t nStart = 0;
    while (text.Size() - nStart > nMaxChars) {
        std::size_t nSentence = 0, nBlank = 0, nOutsideTag = 0;
        bool bInTag = false;
        for (std::size_t i = nStart; i < nStart + nMaxChars; ++i) {
            const char32_t c = text[i].ch;
            if (c == U'<')
                bInTag = true;
            else if (c == U'>')
                bInTag = false;
            if (bInTag)
                continue;
            nOutsideTag = i + 1;
            const bool bEnd = c == U'.' || c == U'!' || c == U'?' || c == U'\n' || c == U'。' || c == U'！' || c == U'？';
            if (bEnd)
                nSentence = i + 1;
            else if (c == U' ')
                nBlank = i + 1;
        }
        // The cut prefers the last sentence end in the window, then the last blank, then the end
        // of the last unit outside a tag. With a limit of 16, "Hello there. How are you?" is cut
        // after "there.", and the 13 units left form the last piece.
        std::size_t nCut = nSentence > nStart ? nSentence : nBlank > nStart ? nBlank : nOutsideTag;
        if (nCut <= nStart)  // one tag longer than a piece: it goes whole
            for (nCut = nStart + 1; nCut < text.Size() && text[nCut - 1].ch != U'>'; ++nCut) {}
        pieces.push_back(text.Mid(nStart, nCut - nStart));
        nStart = nCut;
    }
    // An empty text still gives one empty piece, so the list is never empty.
    if (nStart < text.Size() || pieces.empty())
        pieces.push_back(text.Mid(nStart, text.Size() - nStart));
    return pieces;
}
