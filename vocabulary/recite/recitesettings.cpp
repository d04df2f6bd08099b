/*
 * Both recitation records are read from and written to the "Recite" section of an ini file by
 * walking a table that pairs each key name with a pointer to an int field. ReadKeys and WriteKeys
 * serve both records through one template, so a field missing from its table is neither read nor
 * written. At present every field of each record has an entry.
 */
#include "vocabulary/recite/recitesettings.h"

#include "platform/profile.h"

#include <utility>

namespace {

constexpr const char* kSection = "Recite";

template <class Record>
using KeyTable = std::pair<const char*, int Record::*>;

constexpr KeyTable<ReciteSettings> kWordKeys[] = {
    {"ShowPronunciation", &ReciteSettings::nShowPronunciation},
    {"ShowExplain", &ReciteSettings::nShowExplain},
    {"ShowExample", &ReciteSettings::nShowExample},
    {"ShowExampleExplain", &ReciteSettings::nShowExampleExplain},
    {"SpeechSpell", &ReciteSettings::nSpeechSpell},
    {"SpeechExplain", &ReciteSettings::nSpeechExplain},
    {"SpeechExample", &ReciteSettings::nSpeechExample},
    {"SpeechExampleExplain", &ReciteSettings::nSpeechExampleExplain},
    {"WordTimes", &ReciteSettings::nWordTimes},
    {"SpellTimes", &ReciteSettings::nSpellTimes},
    {"ExplainTimes", &ReciteSettings::nExplainTimes},
    {"ExampleTimes", &ReciteSettings::nExampleTimes},
    {"ExampleExplainTimes", &ReciteSettings::nExampleExplainTimes},
    {"VoiceType", &ReciteSettings::nVoiceType},
};

constexpr KeyTable<ReciteSpokenSettings> kSpokenKeys[] = {
    {"SpeechSpokenChinese", &ReciteSpokenSettings::nSpeechSpokenChinese},
    {"SpeechSpokenEnglishTimes", &ReciteSpokenSettings::nSpeechSpokenEnglishTimes},
    {"SpeechSpokenChineseTimes", &ReciteSpokenSettings::nSpeechSpokenChineseTimes},
};

// The defaults are the record's own initial values.
template <class Record, std::size_t N>
void ReadKeys(Record& record, const KeyTable<Record> (&keys)[N], const std::string& strIniPath)
{
    // A value-initialised record supplies each key's default, e.g. 3 for WordTimes and 0 for
    // VoiceType.
    const Record defaults;
    for (const auto& [key, field] : keys)
        record.*field = GetPrivateProfileInt(kSection, key, defaults.*field, strIniPath);
}

template <class Record, std::size_t N>
void WriteKeys(const Record& record, const KeyTable<Record> (&keys)[N], const std::string& strIniPath)
{
    for (const auto& [key, field] : keys)
        WritePrivateProfileString(kSection, key, std::to_string(record.*field), strIniPath);
}

}  // namespace

void ReciteSettings::Read(const std::string& strIniPath) { ReadKeys(*this, kWordKeys, strIniPath); }
void ReciteSettings::Write(const std::string& strIniPath) const { WriteKeys(*this, kWordKeys, strIniPath); }
void ReciteSpokenSettings::Read(const std::string& strIniPath) { ReadKeys(*this, kSpokenKeys, strIniPath); }
void ReciteSpokenSettings::Write(const std::string& strIniPath) const { WriteKeys(*this, kSpokenKeys, strIniPath); }
