/*
 * Builds and drives the word learning steps. It picks which lesson words a step asks and chooses
 * the next pending word by how long ago it was last shown. It records pass and fail letters per
 * learn type in the shared rounds map and the word record store, and writes titles, progress, word
 * details and spoken-text highlights into the page's HTML. Word lists are maps keyed from 1, and
 * the helpers that fill, shorten or extend a list number entries in that way. Details come from
 * MakeExamplesHtml, whose element ids HighlightSpokenPart later rewrites as the speech control
 * reports word boundaries.
 */
#include "words/steps/wordsteps.h"

#include "common/text/scrambler.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "common/lessons/trimworditem.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/html/htmltext.h"
#include "uikit/navigation/propertypageex2.h"
#include "vocabulary/dictionaryindex.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"
#include "words/mainpage/wordmessages.h"
#include "words/steps/wordrandom.h"
#include "words/steps/wordtime.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Asked when no English voice is installed, and the page that offers one.
constexpr const char* kNoVoiceQuestion =
    "GTIKBCBOHBHMIOCKEACXCMHFAVARFHBSHNFRISGHJHBJBQEKGGBRJAIXEOHDBJJGIKCHEMFXIOGJDODEEMBUFIHYIAFEIEBNHQHV";
constexpr const char* kVoicePage = "ADFXHRDNEMBPJPAYCXGHFJGCJGIJGQATEQCLEEEMFMINEBGFEABMJLCZJGEJ";

// Dispatch ids of the text-to-speech control's event methods.
constexpr int kDispGetEvent = 22;
constexpr int kDispGetEventValue = 23;
constexpr int kDispGetStatus = 24;
constexpr int kDispGetStatusStart = 25;
constexpr int kDispGetStatusEnd = 26;
constexpr long kEventEndOfStream = 2;
constexpr long kEventWordBoundary = 5;

// Floor for the forget delay: ForgetSeconds never returns less. kMaxDetailItems caps how many
// examples and English explanations the details show.
constexpr int kMinForgetSeconds = 20;
constexpr int kMaxDetailItems = 5;

// Timestamp for the pending-word times; a clock set in the page context takes the place of the
// local time.
std::string Now(const CWordMainPage& page)
{
    const StoreClock& clock = page.Context().clock;
    return FormatStoreTime(clock ? clock() : CurrentLocalTime(), "%Y-%m-%d %H:%M:%S");
}

bool IsKnown(const CWordMainPage& page, const std::string& strWord)
{
    // With no store in the context, every word counts as unknown.
    CKnewWordStore* pStore = page.Context().pKnewWordStore;
    return pStore && pStore->IsKnown(strWord);
}

// Field n of a '#'-separated list, empty beyond its end.
std::string ListItem(const std::string& strList, int n)
{
    return GetSubString("#", strList, n);
}

// Examples are '#'-separated entries of the form English|Chinese; field 0 is the English sentence
// and field 1 its translation.
std::string ExampleEnglish(const WordInfo& word, int n)
{
    return GetSubString("|", ListItem(word.strExamples, n), 0);
}

std::string ExampleChinese(const WordInfo& word, int n)
{
    return GetSubString("|", ListItem(word.strExamples, n), 1);
}

// Strips the bold markers, so the text matches what the speech control is given and the offsets it
// reports.
std::string WithoutMarks(std::string text)
{
    str::Remove(text, '~');
    str::Remove(text, '^');
    return text;
}

// Escaped text in which "~" and "^" enclose the bold key word.
std::string MarkedHtml(const std::string& text)
{
    // Escaping runs before the markers are replaced, so the inserted tags stay live while any
    // markup in the text shows as text.
    std::string html = HtmlEscape(text);
    str::Replace(html, "~", "<FONT color=blue><B>");
    str::Replace(html, "^", "</B></FONT>");
    return html;
}

// The characters nStart to nEnd of the text highlighted, every piece escaped.
std::string HighlightedHtml(const std::string& text, int nStart, int nEnd)
{
    // HighlightText's output is split at the first opening span and the last closing span, so the
    // text before, inside and after them is escaped while the span tags stay live. If either tag
    // is missing or out of order, the plain text is escaped with no highlight.
    static const std::string kOpen = "<span style=\"background-color:#ff8048;color:white\">";
    static const std::string kClose = "</span>";
    const std::string marked = HighlightText(text, nStart, nEnd);
    const std::size_t open = marked.find(kOpen);
    const std::size_t close = marked.rfind(kClose);
    if (open == std::string::npos || close == std::string::npos || close < open)
        return HtmlEscape(text);
    return HtmlEscape(marked.substr(0, open)) + kOpen +
           HtmlEscape(marked.substr(open + kOpen.size(), close - open - kOpen.size())) + kClose +
           HtmlEscape(marked.substr(close + kClose.size()));
}

std::string ListLinksHtml(const char* pszHead, const std::string& strList, const char* pszLink)
{
    std::string html = pszHead;
    // CountSeparators gives the item count. With a link name, each item links to app: plus the
    // name and its index, such as app:SpeechTongYiCi2 for the third synonym, which
    // HandleSpeechCommand reads back.
    const int nCount = CountSeparators("#", strList);
    for (int i = 0; i < nCount; ++i) {
        const std::string item = HtmlEscape(ListItem(strList, i));
        html += "   ";
        if (pszLink)
            html += str::Format("<a href=\"app:%s%d\"><span style=\"color:blue\"><U>%s</U></span></a>", pszLink, i,
                                item.c_str());
        else
            html += str::Format("<span style=\"color:blue\"><U>%s</U></span>", item.c_str());
    }
    // The head passed in opens the DIV, so it is closed here.
    return html + "</DIV>";
}

std::string SpeechLink(const char* pszCommand, int n)
{
    // The href is the command name followed by the index, the form NumberAfter parses.
    return str::Format("<A class=\"SpeechLink\" href=\"app:%s%d\" title=\"朗读\">&#9654;</A>", pszCommand, n);
}

// The word's extra parts: roots, synonyms, antonyms, forms, examples and English
// explanations; the examples and explanations carry the ids that the highlight writes.
std::string WordDetailHtml(const WordInfo& word)
{
    std::string html;
    if (!word.strRoots.empty())
        html += "<DIV class=\"Etyma\">词根词缀: <SPAN class=\"EtymaText\">" + HtmlEscape(word.strRoots) + "</SPAN></DIV>";
    if (!word.strSynonyms.empty())
        html += ListLinksHtml("<DIV class=\"TongYiCi\"><B>同义词: </B>", word.strSynonyms, "SpeechTongYiCi");
    if (!word.strAntonyms.empty())
        html += ListLinksHtml("<DIV class=\"FanYiCi\"><B>反义词: </B>", word.strAntonyms, "SpeechFanYiCi");
    if (!word.strForms.empty())
        html += ListLinksHtml("<DIV class=\"CiXing\"><B>词性转换: </B>", word.strForms, nullptr);
    // At most kMaxDetailItems rows, so an example list of eight entries shows five. The ids
    // Example<i> and ExampleExplain<i> are the elements HighlightSpokenPart rewrites.
    const int nExamples = std::min(CountSeparators("#", word.strExamples), kMaxDetailItems);
    if (nExamples > 0) {
        html += "<DIV class=\"JieShi\">例句与用法:</DIV><table width=\"100%\" border=0>";
        for (int i = 0; i < nExamples; ++i)
            html += str::Format("<tr><td class=\"Index\">%d.</td><td style=\"color:#003;\">"
                                "<span class=\"English\" id=\"Example%d\">%s</span>%s<BR>"
                                "<span class=\"Chinese\" id=\"ExampleExplain%d\">%s</span></td></tr>",
                                i + 1, i, MarkedHtml(ExampleEnglish(word, i)).c_str(),
                                SpeechLink("SpeechSample", i).c_str(), i,
                                MarkedHtml(ExampleChinese(word, i)).c_str());
        html += "</table>";
    }
    // Same cap for the English explanations, whose ids are SameLanExplain<i>.
    const int nExplains = std::min(CountSeparators("#", word.strEnglishExplain), kMaxDetailItems);
    if (nExplains > 0) {
        html += "<DIV class=\"JieShi\">英英翻译:</DIV><table width=\"100%\" border=0>";
        for (int i = 0; i < nExplains; ++i)
            html += str::Format("<tr><td class=\"Index\">%d.</td><td style=\"color:#003;\">"
                                "<span class=\"English\" id=\"SameLanExplain%d\">%s</span>%s</td></tr>",
                                i + 1, i, HtmlEscape(ListItem(word.strEnglishExplain, i)).c_str(),
                                SpeechLink("SpeechSameLanExplain", i).c_str());
        html += "</table>";
    }
    return html;
}

// The English voice for examples and explanations; asks to fetch one when there is none.
bool PrepareEnglishVoice(CVoxtrelCtrl& speech)
{
    // Returns false even when the learner opens the page, so nothing is spoken until a voice is
    // installed and the command is given again.
    if (!speech.HasEnglishVoice()) {
        if (ShowMessageBox(DecodeText(kNoVoiceQuestion, FALSE), MB_YESNO | MB_ICONQUESTION) == IDYES)
            QDesktopServices::openUrl(QUrl(GbkToQString(DecodeText(kVoicePage, FALSE))));
        return false;
    }
    speech.SetEnglishMaleVoice();
    return true;
}

// Tells the current sub page which part and index is being spoken; kSpeakNothing with -1 clears
// it.
void SendSpeakTarget(CWordMainPage& page, int nPart, int nIndex)
{
    if (CPropertyPageEx2* pSubPage = page.GetCurSubPage())
        pSubPage->SendMessage(WM_SPEAK_TARGET, static_cast<WPARAM>(nPart), nIndex);
}

bool ContainsNoCase(const std::string& text, const char* pszName)
{
    return str::Find(str::ToLower(text), str::ToLower(pszName)) >= 0;
}

// Reads the number after a command name of nLength characters; SpeechSample3 with a length of 12
// gives 3.
int NumberAfter(const std::string& text, std::size_t nLength)
{
    return str::ToInt(str::Mid(text, static_cast<int>(nLength)));
}

// Calls a method of the speech control by dispatch id with no arguments and returns its long
// result.
long InvokeLong(CVoxtrelCtrl& speech, int nDispId)
{
    long nResult = 0;
    speech.InvokeHelper(nDispId, DISPATCH_METHOD, VT_I4, &nResult, {});
    return nResult;
}

BOOL InvokeBool(CVoxtrelCtrl& speech, int nDispId)
{
    BOOL bResult = FALSE;
    speech.InvokeHelper(nDispId, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    return bResult;
}

int ForgetSeconds(const CWordMainPage& page)
{
    // The four learning pages at sub-page indexes 3 to 6 each keep their own ForgetTime, so index
    // 5 reads SpellLearn. Other indexes, and any setting of 20 or less, give 20 seconds; a missing
    // setting gives 60.
    static constexpr std::array<const char*, 4> kSections = {"FirstLearn", "ExplainLearn", "SpellLearn", "ListenLearn"};
    const int nIndex = page.GetCurIndex();
    if (nIndex < 3 || nIndex > 6)
        return kMinForgetSeconds;
    const int nSeconds =
        GetPrivateProfileInt(kSections[static_cast<std::size_t>(nIndex - 3)], "ForgetTime", 60, page.Context().strIniPath);
    return nSeconds <= kMinForgetSeconds ? kMinForgetSeconds : nSeconds;
}

}  // namespace

void ShowLessonTitle(CWordMainPage& page, CHtmlCtrl* pHtml, int nCount)
{
    if (!pHtml)
        return;
    // Part 0 and below show the lesson alone; higher parts show one more than their value, so part
    // 2 shows [第3部分].
    const std::string strLesson = page.m_nPart < 1 ? page.m_strLesson
                                                   : str::Format("%s[第%d部分]", page.m_strLesson.c_str(), page.m_nPart + 1);
    pHtml->SetElementText("Title", str::Format("%s %s (共%d个单词)", page.m_strBook.c_str(), strLesson.c_str(), nCount));
}

void ShowLearnProgress(int nPassTarget, CWordMainPage& page, CHtmlCtrl* pHtml, int nDone)
{
    // Needs a target, words and a page, so the division below never divides by zero.
    if (nPassTarget <= 0 || page.m_CurLearnWords.empty() || !pHtml)
        return;
    // The share of all passes the lesson needs: with a target of 2 and 10 words, 5 passes show
    // 25%.
    const double dPercent =
        nDone * 100.0 / (static_cast<double>(nPassTarget) * static_cast<double>(page.m_CurLearnWords.size()));
    pHtml->SetElementText("Title",
                          str::Format("%s %s(已完成%.0f%%)", page.m_strBook.c_str(), page.m_strLesson.c_str(), dPercent));
}

void CopyUnknownLessonWords(WordInfoMap& words, CWordMainPage& page)
{
    // Only words not yet marked known are kept, renumbered from 1 in the lesson's order.
    words.clear();
    for (const auto& [key, info] : page.m_CurLearnWords)
        if (!IsKnown(page, info.strWord))
            words.emplace(static_cast<int>(words.size()) + 1, info);
}

void LoadWordRounds(CWordMainPage& page, WordRoundsMap& rounds)
{
    rounds.clear();
    CWordRecordStore* pStore = page.Context().pWordRecordStore;
    if (!pStore)
        return;
    // Rounds are keyed by the word the store returns. Words with no stored results get no entry,
    // and FindWordRounds supplies an empty record for them.
    for (const auto& [key, info] : page.m_CurLearnWords) {
        WordRounds record;
        if (pStore->GetWordResults(info.strWord, record))
            rounds[record.strWord] = record;
    }
}

WordRounds FindWordRounds(const WordRoundsMap& rounds, const std::string& strWord)
{
    const auto it = rounds.find(strWord);
    if (it != rounds.end())
        return it->second;
    WordRounds record;
    record.strWord = strWord;
    return record;
}

// Flags a word as a phrase when a single-byte space, '-', '_', '/' or '\' follows its first
// character, so ice-cream gives 1 and -ice gives 0. CharLength steps over whole multi-byte
// characters, so their trailing bytes are never taken for separators.
int MarkPhraseItem(WordInfo& word)
{
    word.nPhraseFlag = 0;
    const std::string& text = word.strWord;
    for (std::size_t pos = text.empty() ? 0 : str::CharLength(text, 0); pos < text.size();
         pos += str::CharLength(text, pos)) {
        const char ch = text[pos];
        if (str::CharLength(text, pos) == 1 && (ch == ' ' || ch == '-' || ch == '_' || ch == '/' || ch == '\\')) {
            word.nPhraseFlag = 1;
            break;
        }
    }
    return word.nPhraseFlag;
}

void LoadStepWords(CWordMainPage& page, WordInfoMap& words, WordRoundsMap& rounds, int nLearnType, int nPassTarget,
                   int bShuffle)
{
    words.clear();
    // LearnAll is on unless the ini sets it to 0; while it is on, phrases are kept and their flag
    // cleared.
    const int nLearnAll = GetPrivateProfileInt("Word", "LearnAll", 1, page.Context().strIniPath);
    LoadWordRounds(page, rounds);
    // Phrases are left out of the typed answers unless the learner wants every word.
    auto passesPhraseRule = [nLearnAll](WordInfo& info) {
        if (nLearnAll != 0) {
            info.nPhraseFlag = 0;
            return true;
        }
        return MarkPhraseItem(info) == 0;
    };
    for (auto& [key, info] : page.m_CurLearnWords) {
        // Trims the lesson's own entry in place; words left empty are skipped.
        TrimWordItem(info);
        if (info.strWord.empty())
            continue;
        // The candidate is a copy, so the phrase flag set by the rule lands only in the step's
        // list.
        WordInfo candidate = info;
        bool bTake = false;
        // Types 0 to 3 skip a word once IsLearnTypeDone says it has passed enough rounds, and they
        // apply the phrase rule only for 2 and 3. Types 10, 11 and 13 apply the phrase rule and
        // then, like 12, skip a word whose last result for that type is P. Every listed type drops
        // known words; any other type takes every word.
        switch (nLearnType) {
        case 0:
        case 1:
        case 2:
        case 3:
            if (nLearnType >= 2 && !passesPhraseRule(candidate))
                break;
            bTake = !IsKnown(page, candidate.strWord) &&
                    !IsLearnTypeDone(FindWordRounds(rounds, candidate.strWord), nLearnType, nPassTarget);
            break;
        case 10:
        case 11:
        case 13:
            if (!passesPhraseRule(candidate))
                break;
            [[fallthrough]];
        case 12:
            bTake = !IsKnown(page, candidate.strWord) &&
                    FindWordRounds(rounds, candidate.strWord).GetCounter(nLearnType).S != "P";
            break;
        default:
            bTake = true;
            break;
        }
        if (bTake)
            words.emplace(static_cast<int>(words.size()) + 1, std::move(candidate));
    }
    // Shuffling renumbers again, so keys run from 1 either way.
    if (bShuffle)
        ShuffleWords(words);
}

WordInfo& PickForgottenWord(CWordMainPage& page, WordInfo& next, const WordInfoMap& pending,
                            const std::string& strCurWord)
{
    // next is cleared first, so an empty pending list returns an empty word.
    next.Clear();
    if (pending.empty())
        return next;
    const int nForget = ForgetSeconds(page);
    const std::string strNow = Now(page);
    auto isPending = [&pending](const std::string& strWord) {
        return std::any_of(pending.begin(), pending.end(),
                           [&strWord](const auto& entry) { return str::EqualsNoCase(entry.second.strWord, strWord); });
    };
    // A word that has left its step must not come back as the oldest one shown: it would
    // hide the words still pending behind a word that can no longer be asked.
    if (!strCurWord.empty() && isPending(strCurWord))
        page.PendingWordTimes[strCurWord] = strNow;

    // Falls back to the entry keyed 1 and points m_nCurKey at it, so AdvancePendingWord removes
    // that entry.
    auto firstWord = [&]() -> WordInfo& {
        page.m_nCurKey = 1;
        const auto it = pending.find(1);
        if (it != pending.end())
            next = it->second;
        else
            next.Clear();
        return next;
    };
    // With fewer than two timed words there is nothing to compare, so the first pending word is
    // asked.
    if (page.PendingWordTimes.size() < 2)
        return firstWord();

    std::string strBest;
    long long nBestAge = 0;
    const std::tm now = ParseWordTime(strNow).value_or(std::tm{});
    // Words no longer pending are ignored, and an age must be above zero to count. For example,
    // pending words timed 90 and 40 seconds ago give a best age of 90, so with a forget time of 60
    // the first is asked.
    for (const auto& [word, time] : page.PendingWordTimes) {
        if (!isPending(word))
            continue;
        const std::optional<long long> age = SecondsBetween(time, now);
        if (age && *age > nBestAge && !str::EqualsNoCase(strCurWord, strBest)) {
            strBest = word;
            nBestAge = *age;
        }
    }
    // If the oldest word is younger than the forget time, next stays cleared and the check below
    // falls back to the first word; with duplicates, the last matching key wins.
    if (nBestAge >= nForget) {
        for (const auto& [key, info] : pending) {
            if (str::EqualsNoCase(info.strWord, strBest)) {
                page.m_nCurKey = key;
                next = info;
            }
        }
    }
    str::Trim(next.strWord);
    str::Trim(next.strExplain);
    // A word with no explanation cannot be asked, so it falls back to key 1 as well.
    if (next.strWord.empty() || next.strExplain.empty())
        return firstWord();
    return next;
}

// Removes the word at m_nCurKey and renumbers the rest from 1. With bRequeue the word goes back at
// the end; otherwise its timestamp is dropped. Keys 1, 2, 3 with key 2 requeued become old 1, old
// 3, old 2.
void AdvancePendingWord(CWordMainPage& page, WordInfoMap& pending, int bRequeue)
{
    if (pending.empty())
        return;
    WordInfo asked;
    const auto it = pending.find(page.m_nCurKey);
    if (it != pending.end()) {
        asked = it->second;
        pending.erase(it);
    }
    WordInfoMap renumbered;
    for (auto& [key, info] : pending)
        renumbered.emplace(static_cast<int>(renumbered.size()) + 1, std::move(info));
    pending = std::move(renumbered);
    if (bRequeue)
        pending.emplace(static_cast<int>(pending.size()) + 1, std::move(asked));
    else
        page.PendingWordTimes.erase(asked.strWord);
}

WordRounds& RecordLearnResult(CWordMainPage& page, WordRounds& record, const std::string& strWord,
                              WordRoundsMap& rounds, int nLearnType, const std::string& strLetter, int nSeconds)
{
    // Learn results are stored and keyed in lower case, so case variants of one word share a
    // record.
    const std::string strKey = str::ToLower(strWord);
    WordRounds& entry = rounds[strKey];
    entry.strWord = strKey;
    if (CWordRecordStore* pStore = page.Context().pWordRecordStore)
        pStore->SetLearnResult(strKey, nLearnType, strLetter, nSeconds);
    ResultCounter& counter = entry.counters[nLearnType];
    // P adds a pass, K keeps the count, and any other letter restarts it at 0.
    if (strLetter == "P")
        ++counter.R;
    else if (strLetter != "K")
        counter.R = 0;
    counter.S = strLetter;
    // The updated entry is copied into record, which is returned by reference.
    record = entry;
    return record;
}

WordRounds& RecordTestResult(CWordMainPage& page, WordRounds& record, const std::string& strWord,
                             WordRoundsMap& rounds, int nLearnType, const std::string& strLetter)
{
    // Unlike learn results, the key keeps its case, and K restarts the pass count just as a fail
    // does.
    WordRounds& entry = rounds[strWord];
    entry.strWord = strWord;
    if (CWordRecordStore* pStore = page.Context().pWordRecordStore)
        pStore->SetTestResult(strWord, nLearnType, strLetter);
    ResultCounter& counter = entry.counters[nLearnType];
    counter.R = strLetter == "P" ? counter.R + 1 : 0;
    counter.S = strLetter;
    record = entry;
    return record;
}

int CountLearnPasses(const WordRoundsMap& rounds, int nLearnType, int nPassTarget)
{
    int nSum = 0;
    for (const auto& [word, record] : rounds) {
        const auto it = record.counters.find(nLearnType);
        if (it == record.counters.end())
            continue;
        const ResultCounter& counter = it->second;
        // Each word adds its passes capped at the target, or the full target when its last letter
        // is K. With a target of 3, counts of 5 and 1 and a K add 3, 1 and 3. Words with no
        // counter for the type add nothing.
        nSum += (counter.R >= nPassTarget || counter.S == "K") ? nPassTarget : counter.R;
    }
    return nSum;
}

void AddWordToCurrentList(CWordMainPage& page, const std::string& strWord, const std::string& strPhonetic,
                          const std::string& strExplain)
{
    // A word already in the list, in any case, is not added again; a new word takes the next key.
    for (const auto& [key, info] : page.m_CurLearnWords)
        if (str::EqualsNoCase(info.strWord, strWord))
            return;
    WordInfo info;
    info.strWord = strWord;
    info.strPhonetic = strPhonetic;
    info.strExplain = strExplain;
    page.m_CurLearnWords.emplace(static_cast<int>(page.m_CurLearnWords.size()) + 1, std::move(info));
}

std::string MakeExamplesHtml(CWordMainPage& page, WordInfo& word)
{
    std::string html;
    const BOOL bTraditional = page.Context().bTraditional;
    // Only an entry whose headword equals the word, ignoring case, is used; otherwise only the
    // word's own details are shown.
    if (CDictionaryIndex* pDict = page.Context().pMainDict) {
        pDict->Lookup(word.strWord);
        const WordInfo entry = pDict->CurrentEntry();
        if (!entry.strWord.empty() && str::EqualsNoCase(entry.strWord, word.strWord)) {
            std::string strExplain = bTraditional ? ToTraditionalChinese(entry.strExplain) : entry.strExplain;
            // The '#' separators become full-width semicolons, '|' is dropped, and ". " tightens
            // to a bare period.
            str::Replace(strExplain, "#", "；");
            str::Remove(strExplain, '|');
            str::Replace(strExplain, ". ", ".");
            // The dictionary explanation is shown only when the word has an explanation of its
            // own.
            if (!word.strExplain.empty())
                html += "<DIV class=\"JieShi\">词典解释: <font color=\"blue\">" + HtmlEscape(strExplain) + "</font></DIV>";
            // The word's own examples are kept unless they are two bytes or shorter, and they are
            // converted for traditional Chinese either way. The other detail fields are always
            // overwritten from the dictionary.
            if (word.strExamples.size() <= 2)
                word.strExamples = entry.strExamples;
            if (bTraditional)
                word.strExamples = ToTraditionalChinese(word.strExamples);
            word.strRoots = entry.strRoots;
            word.strSynonyms = entry.strSynonyms;
            word.strAntonyms = entry.strAntonyms;
            word.strForms = entry.strForms;
            word.strEnglishExplain = entry.strEnglishExplain;
        }
    }
    return html + WordDetailHtml(word);
}

void ShowWordPopup(CWordMainPage& page, const std::string& strText)
{
    if (Window* pMain = page.GetMainWindow())
        pMain->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&strText), 0);
}

void HandleSpeechCommand(CWordMainPage& page, const WordInfo* pWord, const std::string& strCommand)
{
    if (!pWord)
        return;
    CVoxtrelCtrl* pSpeech = page.Context().pSpeech;
    // Speaking the word uses the current voice, while examples and English explanations first
    // switch to the English male voice and stop if there is none. The offsets given to NumberAfter
    // are the command names' lengths: 12, 14, 13 and 20.
    if (str::EqualsNoCase(strCommand, "SpeechWord") || str::EqualsNoCase(strCommand, "Click_SpeechWord")) {
        if (pSpeech)
            pSpeech->Speak(pWord->strWord, FALSE, FALSE, TRUE);
    } else if (ContainsNoCase(strCommand, "SpeechSample")) {
        const int n = NumberAfter(strCommand, 12);
        if (!pSpeech || !PrepareEnglishVoice(*pSpeech))
            return;
        pSpeech->Speak2(WithoutMarks(ExampleEnglish(*pWord, n)), FALSE, FALSE, TRUE);
        SendSpeakTarget(page, kSpeakExample, n);
    } else if (ContainsNoCase(strCommand, "SpeechTongYiCi")) {
        ShowWordPopup(page, ListItem(pWord->strSynonyms, NumberAfter(strCommand, 14)));
        SendSpeakTarget(page, kSpeakNothing, -1);
    } else if (ContainsNoCase(strCommand, "SpeechFanYiCi")) {
        ShowWordPopup(page, ListItem(pWord->strAntonyms, NumberAfter(strCommand, 13)));
        SendSpeakTarget(page, kSpeakNothing, -1);
    } else if (ContainsNoCase(strCommand, "SpeechSameLanExplain")) {
        const int n = NumberAfter(strCommand, 20);
        if (!pSpeech || !PrepareEnglishVoice(*pSpeech))
            return;
        pSpeech->Speak2(ListItem(pWord->strEnglishExplain, n), FALSE, FALSE, TRUE);
        SendSpeakTarget(page, kSpeakEnglishExplain, n);
    } else if (str::EqualsNoCase(str::Left(strCommand, 8), "MouseOut")) {
        if (Window* pMain = page.GetMainWindow())
            pMain->SendMessage(WM_HIDE_WORD_POPUP, 0, 0);
    }
}

// Drains the speech control's queued events. Each word boundary rewrites the spoken element with
// the reported character range highlighted, and the end of the stream restores the plain text and
// clears the speak target. nPart picks the element, using the ids written by WordDetailHtml.
void HighlightSpokenPart(int nIndex, CWordMainPage& page, CHtmlCtrl* pHtml, const WordInfo* pWord, int nPart)
{
    CVoxtrelCtrl* pSpeech = page.Context().pSpeech;
    if (!pSpeech)
        return;
    const WordInfo empty;
    const WordInfo& word = pWord ? *pWord : empty;
    auto write = [pHtml](const char* pszFormat, int n, const std::string& html) {
        if (pHtml)
            pHtml->SetElementHtml(str::Format(pszFormat, n), html);
    };
    while (InvokeBool(*pSpeech, kDispGetEvent)) {
        const long nKind = InvokeLong(*pSpeech, kDispGetEventValue);
        if (nKind == kEventEndOfStream) {
            // The example is restored with its bold key word marked again.
            if (nPart == kSpeakExample)
                write("Example%d", nIndex, MarkedHtml(ExampleEnglish(word, nIndex)));
            else if (nPart == kSpeakExampleChinese)
                write("ExampleExplain%d", nIndex, HtmlEscape(ExampleChinese(word, nIndex)));
            else if (nPart == kSpeakEnglishExplain)
                write("SameLanExplain%d", nIndex, HtmlEscape(ListItem(word.strEnglishExplain, nIndex)));
            SendSpeakTarget(page, kSpeakNothing, -1);
        } else if (nKind == kEventWordBoundary && InvokeBool(*pSpeech, kDispGetStatus)) {
            const int nStart = static_cast<int>(InvokeLong(*pSpeech, kDispGetStatusStart));
            const int nEnd = static_cast<int>(InvokeLong(*pSpeech, kDispGetStatusEnd));
            // Offsets refer to the text without bold markers, which is what HandleSpeechCommand
            // speaks, so the markers are removed before highlighting.
            if (nPart == kSpeakExample)
                write("Example%d", nIndex, HighlightedHtml(WithoutMarks(ExampleEnglish(word, nIndex)), nStart, nEnd));
            else if (nPart == kSpeakExampleChinese)
                write("ExampleExplain%d", nIndex, HighlightedHtml(ExampleChinese(word, nIndex), nStart, nEnd));
            else if (nPart == kSpeakEnglishExplain)
                write("SameLanExplain%d", nIndex,
                      HighlightedHtml(ListItem(word.strEnglishExplain, nIndex), nStart, nEnd));
        }
    }
}

void ShowInfo(CHtmlCtrl* pHtml, const std::string& strText, const std::string& strColor)
{
    if (!pHtml)
        return;
    // With no color, the text goes in as raw HTML.
    if (strColor.empty())
        pHtml->SetElementHtml("Info", strText);
    else
        pHtml->SetElementHtml("Info", str::Format("<font color=\"%s\">%s</font>", strColor.c_str(), strText.c_str()));
}

void ShowLastWord(const WordInfo& word, CHtmlCtrl* pHtml)
{
    if (!pHtml)
        return;
    pHtml->SetElementText("Info", "上个单词: ");
    pHtml->SetElementText("Word", word.strWord);
    // Blanks replace the phonetic and brackets, so a previous word's are not left showing.
    if (!word.strPhonetic.empty()) {
        pHtml->SetElementTextW("Pronunciation", PhoneticToUnicode(word.strPhonetic));
        pHtml->SetElementText("LeftBracket", "[");
        pHtml->SetElementText("RightBracket", "]");
    } else {
        pHtml->SetElementText("Pronunciation", " ");
        pHtml->SetElementText("LeftBracket", " ");
        pHtml->SetElementText("RightBracket", " ");
    }
    pHtml->SetElementText("Explain", word.strExplain);
}
