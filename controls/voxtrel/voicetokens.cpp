/*
 * Turns the synthesiser's voice list into speech tokens and looks tokens up for the settings and
 * the engine. Each voice whose language maps to American, British or Chinese gets a male token
 * with its own identifier and a female token with "+f2" appended. The look-ups then test a token's
 * three-character language id and its gender. DefaultVoiceName picks a language's main voice by
 * the part of the identifier before the '+'.
 */
#include "controls/voxtrel/voicetokens.h"

#include "controls/voxtrel/espeakengine.h"
#include "platform/strutil.h"

#include <algorithm>

namespace {

// The language id of a synthesiser language; empty for languages the roles do not use.
std::string LanguageId(const std::string& strLanguage)
{
    const std::string lang = str::ToLower(strLanguage);
    // A prefix counts only when it is followed by a '-' or the end: "en-gb-x-rp" gives "809",
    // while "en-usa" and plain "en" give nothing.
    auto startsWith = [&](std::string_view prefix) {
        return lang.compare(0, prefix.size(), prefix) == 0
            && (lang.size() == prefix.size() || lang[prefix.size()] == '-');
    };
    if (startsWith("en-us"))
        return "409";
    if (startsWith("en-gb"))
        return "809";
    if (startsWith("cmn") || lang == "zh" || startsWith("zh-cmn"))
        return "804";
    return {};
}

bool IsEnglish(const SpeechVoiceToken& token)
{
    return token.strLanguage.compare(0, 3, "409") == 0 || token.strLanguage.compare(0, 3, "809") == 0;
}

bool IsChinese(const SpeechVoiceToken& token)
{
    return token.strLanguage.compare(0, 3, "804") == 0;
}

std::string ReadableName(std::string strName)
{
    std::replace(strName.begin(), strName.end(), '_', ' ');
    return strName;
}

// The main voice of a language: its synthesiser voice's language is exactly this.
constexpr const char* kMainUs = "gmw/en-US";
constexpr const char* kMainUk = "gmw/en";
constexpr const char* kMainChinese = "sit/cmn";

}  // namespace

std::vector<SpeechVoiceToken> MakeVoiceTokens(const std::vector<EspeakVoiceInfo>& voices)
{
    std::vector<SpeechVoiceToken> tokens;
    for (const EspeakVoiceInfo& voice : voices) {
        const std::string strId = LanguageId(voice.strLanguage);
        if (strId.empty() || voice.strIdentifier.empty() || voice.strIdentifier.compare(0, 3, "mb/") == 0)
            continue;
        const std::string strName = ReadableName(voice.strName);
        // For example, "English_(America)" gives the names "English (America) Male" and "English
        // (America) Female".
        tokens.push_back({strId, strName + " Male", "Male", voice.strIdentifier});
        // f2 is the clearest of the synthesiser's female variants for words said alone.
        tokens.push_back({strId, strName + " Female", "Female", voice.strIdentifier + "+f2"});
    }
    return tokens;
}

const std::vector<SpeechVoiceToken>& InstalledVoiceTokens()
{
    // The list is built on the first call and kept for the whole process, so voices installed
    // later are not seen.
    static const std::vector<SpeechVoiceToken> tokens = MakeVoiceTokens(CEspeakEngine::Instance().ListVoices());
    return tokens;
}

const SpeechVoiceToken* FindVoiceToken(const std::vector<SpeechVoiceToken>& tokens, const std::string& strName, int nKind)
{
    for (const SpeechVoiceToken& token : tokens) {
        const bool bMale = str::EqualsNoCase(token.strGender, "Male");
        const bool bFemale = str::EqualsNoCase(token.strGender, "Female");
        // Kinds outside 1 to 4 fit no token, so they always give null.
        const bool bFits = (nKind == 1 && IsEnglish(token) && bMale) || (nKind == 2 && IsEnglish(token) && bFemale)
            || (nKind == 3 && IsChinese(token) && bMale) || (nKind == 4 && IsChinese(token) && bFemale);
        if (bFits && str::EqualsNoCase(token.strName, strName))
            return &token;
    }
    return nullptr;
}

const SpeechVoiceToken* FindVoiceTokenByName(const std::vector<SpeechVoiceToken>& tokens, const std::string& strName)
{
    for (const SpeechVoiceToken& token : tokens)
        if (!strName.empty() && str::EqualsNoCase(token.strName, strName))
            return &token;
    return nullptr;
}

bool TokenFitsDialogKind(const SpeechVoiceToken& token, int nDialogKind)
{
    static constexpr const char* kLanguages[] = {"409", "409", "809", "809", "804", "804"};
    // Odd dialog kinds are male: kind 4 checks for language "809" and "Female". Kinds outside 1 to
    // 6 fit nothing.
    if (nDialogKind < 1 || nDialogKind > 6 || token.strLanguage.compare(0, 3, kLanguages[nDialogKind - 1]) != 0)
        return false;
    return str::EqualsNoCase(token.strGender, nDialogKind % 2 == 1 ? "Male" : "Female");
}

std::string DefaultVoiceName(const std::vector<SpeechVoiceToken>& tokens, int nKind, bool bBritish)
{
    const char* pMain = nKind >= 3 ? kMainChinese : bBritish ? kMainUk : kMainUs;
    const char* pGender = nKind % 2 == 1 ? "Male" : "Female";
    for (const SpeechVoiceToken& token : tokens) {
        // The '+' variant is cut off, so "sit/cmn+f2" compares as "sit/cmn". The base must equal
        // the main voice exactly, so "gmw/en" never matches "gmw/en-US". Gender is compared with
        // letter case.
        const std::string strBase = token.strEspeakVoice.substr(0, token.strEspeakVoice.find('+'));
        if (strBase == pMain && token.strGender == pGender)
            return token.strName;
    }
    return {};
}
