#pragma once

// The installed voices as the settings and the engine look them up: each voice has
// the token attributes "Language" (a hexadecimal language id: "409" American
// English, "809" British English, "804" Chinese), "name" and "Gender". They are made
// from the synthesiser's own voices, a male and a female token for each English or
// Mandarin voice (the female one speaks with a female variant).

#include <string>
#include <vector>

struct SpeechVoiceToken {
    std::string strLanguage;  // "409", "809" or "804"
    std::string strName;      // GBK (ASCII in practice)
    std::string strGender;    // "Male" or "Female"
    std::string strEspeakVoice;  // what the synthesiser selects: "gmw/en-US+f2"
};

// One synthesiser voice as it reports itself.
struct EspeakVoiceInfo {
    std::string strName;        // "English_(America)"
    std::string strLanguage;    // its first language: "en-us"
    std::string strIdentifier;  // "gmw/en-US"; empty for none
};

// The tokens of the given synthesiser voices, in their order. Voices of other
// languages and voices that need an outside synthesiser (mbrola) give none.
std::vector<SpeechVoiceToken> MakeVoiceTokens(const std::vector<EspeakVoiceInfo>& voices);

// The installed tokens (the synthesiser asked once per process).
const std::vector<SpeechVoiceToken>& InstalledVoiceTokens();

// Kinds of the look-up: 1 English male, 2 English female, 3 Chinese male, 4 Chinese
// female. The first token of the kind whose name equals `strName` (letter case
// ignored); null when none.
const SpeechVoiceToken* FindVoiceToken(const std::vector<SpeechVoiceToken>& tokens, const std::string& strName, int nKind);
// The token of exactly this name (letter case ignored); null when none.
const SpeechVoiceToken* FindVoiceTokenByName(const std::vector<SpeechVoiceToken>& tokens, const std::string& strName);

// Kinds of the settings dialog: 1 US male, 2 US female, 3 UK male, 4 UK female,
// 5 Chinese male, 6 Chinese female.
bool TokenFitsDialogKind(const SpeechVoiceToken& token, int nDialogKind);

// The voice a role uses when the settings name none that is installed: the main
// American or British voice by `bBritish` for English, the Mandarin voice for
// Chinese, of the kind's gender. Empty when no such voice is installed.
std::string DefaultVoiceName(const std::vector<SpeechVoiceToken>& tokens, int nKind, bool bBritish);
