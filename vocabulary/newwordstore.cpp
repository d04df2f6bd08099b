#include "vocabulary/newwordstore.h"

#include "common/system/filehelpers.h"
#include "platform/strutil.h"
#include "common/stores/storedoc.h"

#include <algorithm>

namespace {

bool IsTokenByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '\'';
}

// Letters, '-' and '\'' build a token; every other character, each double-byte
// character included, ends it.
StringList SplitTokens(const std::string& text)
{
    StringList tokens;
    std::string token;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::max<std::size_t>(1, str::CharLength(text, i));
        if (n == 1 && IsTokenByte(text[i])) {
            token += text[i];
        } else if (!token.empty()) {
            tokens.push_back(std::move(token));
            token.clear();
        }
        i += n;
    }
    if (!token.empty())
        tokens.push_back(std::move(token));
    return tokens;
}

// Outside text made safe for a page. "<br>", the one markup the texts carry, stays a
// line break.
void AppendHtmlText(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 4) == "<br>") {
            out += "<br>";
            i += 4;
            continue;
        }
        const std::size_t n = std::max<std::size_t>(1, str::CharLength(text, i));
        switch (text[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.append(text.substr(i, n));
        }
        i += n;
    }
}

// The argument of an "app:NewWord:" link: blanks become '+'; a quote, the one other
// character a found text can hold besides letters and '-', is percent-encoded so that
// it cannot end the link.
std::string MakeLinkKey(const std::string& found)
{
    std::string key;
    for (char c : found) {
        if (c == ' ')
            key += '+';
        else if (c == '\'')
            key += "%27";
        else
            key += c;
    }
    return key;
}

// One sentence part with every occurrence of the found texts turned into links. A single
// pass from the left, trying the found texts in the order found, so that a text inside
// a link made before (a shorter word in a linked phrase, or "font" in the link's own
// markup) is never replaced again.
std::string MarkPart(const std::string& part, const StringList& found, const std::string& colour, BOOL bBold)
{
    std::string escapedColour;
    AppendHtmlText(escapedColour, colour);
    std::string out;
    for (std::size_t i = 0; i < part.size();) {
        const auto match = std::find_if(found.begin(), found.end(), [&](const std::string& text) {
            return part.compare(i, text.size(), text) == 0;
        });
        if (match == found.end()) {
            const std::size_t n = part.compare(i, 4, "<br>") == 0 ? 4 : std::max<std::size_t>(1, str::CharLength(part, i));
            AppendHtmlText(out, std::string_view(part).substr(i, n));
            i += n;
            continue;
        }
        std::string shown;
        AppendHtmlText(shown, *match);
        out += str::Format(bBold ? "<a href=app:NewWord:%s><font color=\"%s\"><u><b>%s</b></u></font></a>"
                                 : "<a href=app:NewWord:%s><font color=\"%s\"><u>%s</u></font></a>",
                           MakeLinkKey(*match).c_str(), escapedColour.c_str(), shown.c_str());
        i += match->size();
    }
    return out;
}

} // namespace

void CNewWordStore::SetRootFolder(std::string strAppFolder)
{
    m_strFolder = strAppFolder + "Report/NewWord/";
}

void CNewWordStore::AddWord(std::string word, std::string phonetic, std::string explain, std::string source)
{
    str::Trim(word);
    const std::string key = MakeStoreWordKey(word);
    if (key.empty())
        return;
    if (m_relearn)
        m_relearn(word);
    if (source.empty())
        source = word;
    str::Replace(explain, "#", ";");
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    if (!doc.CanSave())
        return;
    int nCount = EnterWordList(doc);
    const std::string today = FormatStoreTime(m_clock(), "%Y-%m-%d");
    if (!doc.FindElement(key)) {
        // Without its month entry the word would be in the book but in no list of it.
        if (!WriteMonthFileEntry(m_strFolder, word, today, true, phonetic, explain, ""))
            return;
        ++nCount;
        doc.AddElement(key);
        doc.SetAttribute("D", today);
    }
    doc.LeaveElement();
    const std::string sourceKey = MakeStoreWordKey(source);
    if (!str::EqualsNoCase(source, word) && !sourceKey.empty()) {
        // The source form's key may stand anywhere in the list: search it from the top.
        doc.Rewind();
        doc.FindElement("List");
        doc.EnterElement();
        if (!doc.FindElement(sourceKey)) {
            ++nCount;
            doc.AddElement(sourceKey);
            doc.SetAttribute("D", today);
        }
        doc.LeaveElement();
    }
    doc.SetIntAttribute("V", nCount);
    doc.Save();
}

BOOL CNewWordStore::Contains(std::string word)
{
    const std::string key = MakeStoreWordKey(word);
    if (key.empty())
        return FALSE;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    int nCount = 0;
    return FindListEntry(doc, key, nCount) ? TRUE : FALSE;
}

void CNewWordStore::RemoveWord(std::string word)
{
    const std::string key = MakeStoreWordKey(word);
    if (key.empty())
        return;
    CStoreDoc doc(MakeStoreWordPath(m_strFolder, word));
    std::string date;
    if (!doc.CanSave() || !RemoveListEntry(doc, key, date))
        return;
    WriteMonthFileEntry(m_strFolder, word, date, false, "", "", "");
    doc.Save();
}

int CNewWordStore::LoadEntries(NewWordEntryMap& map)
{
    if (m_strFolder.empty())
        return static_cast<int>(map.size());
    for (const std::string& path : ListStoreFiles(m_strFolder + "Date")) {
        const std::string name = str::Right(path, 10);
        const std::string month = str::Left(name, 4) + "-" + str::Mid(name, 4, 2);
        CStoreDoc doc(path);
        if (!doc.FindElement("All"))
            continue;
        doc.EnterElement();
        // Each day is looked for after the last day found, as the days are written in
        // the order they happen.
        for (int nDay = 1; nDay <= 31; ++nDay) {
            if (!doc.FindElement("D" + std::to_string(nDay)))
                continue;
            doc.EnterElement();
            const std::string day = month + str::Format("-%02d ", nDay);
            while (doc.FindElement("W")) {
                WordBrief entry;
                entry.strWord = doc.GetAttribute("V");
                entry.strPhonetic = doc.GetAttribute("P");
                entry.strExplain = doc.GetAttribute("E");
                entry.strLearnTime = day + doc.GetAttribute("T");
                map[entry.strWord] = std::move(entry);
            }
            doc.LeaveElement();
        }
    }
    return static_cast<int>(map.size());
}

WordInfoMap CNewWordStore::LoadAllWords()
{
    NewWordEntryMap entries;
    LoadEntries(entries);
    WordInfoMap words;
    for (const auto& [word, entry] : entries) {
        WordInfo& info = words[static_cast<int>(words.size()) + 1];
        info.strWord = entry.strWord;
        info.strPhonetic = entry.strPhonetic;
        info.strExplain = entry.strExplain;
    }
    return words;
}

StringList CNewWordStore::FindWordsInText(std::string text)
{
    str::Replace(text, "<br>", " ");
    str::Trim(text);
    const StringList tokens = SplitTokens(text);
    StringList found;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string phrase;
        for (std::size_t j = i; j < tokens.size() && j < i + 4; ++j) {
            if (j > i)
                phrase += ' ';
            phrase += tokens[j];
            if (Contains(phrase)) {
                found.push_back(phrase);
                break;
            }
        }
    }
    return found;
}

void CNewWordStore::Clear()
{
    if (m_strFolder.empty())
        return;
    for (const std::string& path : ListStoreFiles(m_strFolder))
        ShellDeleteFile(path);
}

void CNewWordStore::UpdateMonthFile(std::string word, std::string date, int nAdd, std::string phonetic,
                                    std::string explain)
{
    WriteMonthFileEntry(m_strFolder, word, date, nAdd != 0, phonetic, explain, "");
}

std::string MarkNewWordsInHtml(CNewWordStore& store, std::string text, std::string colour, BOOL bBold)
{
    str::Trim(text);
    std::string collapsed;
    for (std::size_t i = 0; i < text.size(); i += std::max<std::size_t>(1, str::CharLength(text, i))) {
        if (text[i] == ' ' && !collapsed.empty() && collapsed.back() == ' ')
            continue;
        collapsed.append(text, i, std::max<std::size_t>(1, str::CharLength(text, i)));
    }
    // The parts are trimmed pieces of the text, some left out; each is found again in the
    // text and what lies between them is copied, so the result reads like the input. The
    // words after the last punctuation form no part; they are marked as one.
    StringList parts;
    for (const auto& [n, part] : SplitSentences(collapsed))
        parts.push_back(part);
    std::string out;
    std::size_t nDone = 0;
    auto mark = [&](const std::string& part) {
        StringList found;
        for (const std::string& text : store.FindWordsInText(part))
            if (std::find(found.begin(), found.end(), text) == found.end())
                found.push_back(text);
        out += MarkPart(part, found, colour, bBold);
    };
    for (const std::string& part : parts) {
        const std::size_t nAt = collapsed.find(part, nDone);
        if (nAt == std::string::npos)
            continue;
        AppendHtmlText(out, std::string_view(collapsed).substr(nDone, nAt - nDone));
        mark(part);
        nDone = nAt + part.size();
    }
    const std::string rest = collapsed.substr(nDone);
    const std::string restTrimmed = str::Trimmed(rest);
    if (restTrimmed.size() > 1) {
        AppendHtmlText(out, rest.substr(0, rest.find(restTrimmed)));
        mark(restTrimmed);
    } else {
        AppendHtmlText(out, rest);
    }
    return out;
}
