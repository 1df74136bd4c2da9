/*
 * Answers questions about languages and countries from two constant tables and tracks which
 * language and country are current. Forward lookups turn an ID into a table row, with 0 standing
 * for the current one, and copy a text out of it. Reverse lookups go through FindID, which runs a
 * forward lookup for one ID after another and compares each text with the wanted one. Changing the
 * current language or country also updates mUtility, which does the comparing. The set of
 * available languages restricts switching only while it is not empty.
 */
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

#include <clocale>

namespace
{
// One row of the language table. Texts are UTF-8 with the bytes written as hex escapes. The French
// local name is split into two literals because a hex escape takes in every hex digit that
// follows, so the "a" of "ais" would otherwise become part of the escape.
struct sLanguage
{
    const char* englishName;
    const char* localName; // null: the language has no local name
    // Each folder name is at most eight characters long and differs from the others, so two
    // languages do not share a data folder.
    const char* folderName;
    const char* iso639;
    // A country ID, that is, a position in kCountries counted from 1: English has 54, the United
    // States.
    uint32 defaultCountry;
    // The language ID that can stand in for this one. Swiss French (36) gives 3, French; a
    // language that stands for itself repeats its own ID.
    uint32 alias;
};

// Indexed by language ID - 1. The texts are the names stored files and data
// folders use, odd spellings included.
constexpr sLanguage kLanguages[cJXLanguageManager::kLanguageCount] = {
    {"English", "English", "English", "en", 54, 1},
    {"UK English", "English", "UKEnglsh", "uk", 53, 1},
    {"French",
     "Fran\xC3\x87"
     "ais",
     "French", "fr", 17, 3},
    {"German", "Deutsch", "German", "de", 19, 4},
    {"Italian", "Italiano", "Italian", "it", 30, 5},
    {"Spanish", "Espa\xC3\xB1ol", "Spanish", "es", 45, 6},
    {"Dutch", "Nederlands", "Dutch", "nl", 34, 7},
    {"Danish", "Dansk", "Danish", "da", 14, 8},
    {"Swedish", "Svensk", "Swedish", "sv", 46, 9},
    {"Norwegian", "Untranslated", "Norwgian", "no", 36, 10},
    {"Finnish", "Suomi", "Finnish", "fi", 16, 11},
    {"Hebrew", "Untranslated", "Hebrew", "iw", 29, 12},
    {"Russian", "Untranslated", "Russian", "ru", 41, 13},
    {"Portuguese", "Portugues", "Portuges", "pt", 39, 14},
    {"Japanese", "Untranslated", "Japanese", "ja", 31, 15},
    {"Polish", "Untranslated", "Polish", "pl", 38, 16},
    {"Simplified Chinese", "Untranslated", "SChinese", "zh", 10, 17},
    {"Traditional Chinese", "Untranslated", "TChinese", "zh", 22, 18},
    {"Thai", "Untranslated", "Thai", "th", 50, 19},
    {"Korean", "Untranslated", "Korean", "ko", 32, 20},
    {"Hindi", nullptr, "Hindi", "hi", 25, 21},
    {"Arabic", nullptr, "Arabic", "ar", 26, 22},
    {"Bulgarian", nullptr, "Blgarian", "bg", 7, 13},
    {"Cyrillic", nullptr, "Cyrillic", "ru", 41, 13},
    {"Ukranian", nullptr, "Ukranian", "uk", 52, 13},
    {"Czech", nullptr, "Czech", "cs", 13, 26},
    {"Greek", nullptr, "Greek", "el", 20, 27},
    {"Hungarian", nullptr, "Hngarian", "hu", 23, 28},
    {"Icelandic", nullptr, "Icelandc", "is", 24, 29},
    {"Romanian", nullptr, "Romanian", "ro", 40, 30},
    {"Latin", nullptr, "Latin", "la", 30, 31},
    {"Slovak", nullptr, "Slovak", "sk", 43, 32},
    {"Albanian", nullptr, "Albanian", "al", 1, 33},
    {"Turkish", nullptr, "Turkish", "tr", 51, 34},
    {"Brazilian Portuguese", "Portugues", "Portgese", "pt", 6, 35},
    {"Swiss French", nullptr, "SFrench", "fr", 47, 3},
    {"Canadian French", nullptr, "CFrench", "fr", 8, 3},
    {"Belgian French", nullptr, "BFrench", "fr", 5, 3},
    {"Swiss German", nullptr, "SGerman", "gr", 47, 4},
    {"Swiss Italian", nullptr, "SItalian", "it", 47, 5},
    {"Belgian Dutch", nullptr, "BDutch", "nl", 5, 7},
    {"Mexican Spanish", nullptr, "MSpanish", "sp", 33, 6},
    {"Tagalog", nullptr, "Tagalog", "tl", 37, 43},
    {"Vietnamese", nullptr, "Vietnmse", "vi", 55, 44},
};

struct sCountry
{
    const char* englishName;
    const char* iso3166; // null: no code
    // A language ID counted from 1 as in kLanguages, or 0 where the row names none.
    uint32 primaryLanguage;
};

// Indexed by country ID - 1.
constexpr sCountry kCountries[cJXLanguageManager::kCountryCount] = {
    {"Albania", "al", 0},         {"Argentina", "ar", 6},      {"Australia", "au", 2},
    {"Austria", "at", 4},         {"Belgium", "be", 38},       {"Brazil", "br", 35},
    {"Bulgaria", "bg", 23},       {"Canada", "ca", 1},         {"Chile", "cl", 6},
    {"China", "cn", 17},          {"Colombia", "co", 6},       {"Cuba", "cu", 6},
    {"Czech Republic", "cz", 26}, {"Denmark", "dk", 8},        {"Egypt", "eg", 1},
    {"Finland", "fi", 11},        {"France", "fr", 0},         {"Georgia", "ge", 13},
    {"Germany", "de", 4},         {"Greece", "gr", 27},        {"Holy See", nullptr, 0},
    {"Hong Kong", "hk", 18},      {"Hungray", "hu", 28},       {"Iceland", "is", 29},
    {"India", "in", 1},           {"Iran", "ir", 22},          {"Iraq", "iq", 22},
    {"Ireland", "ie", 2},         {"Israel", "il", 12},        {"Italy", "it", 5},
    {"Japan", "jp", 15},          {"Korea", "kr", 20},         {"Mexico", "mx", 42},
    {"Netherlands", "nl", 7},     {"New Zealand", "nz", 2},    {"Norway", "no", 10},
    {"Philippines", "ph", 43},    {"Poland", "pl", 16},        {"Portugal", "pt", 14},
    {"Romania", "ro", 30},        {"Russia", "ru", 13},        {"Singapore", "sg", 17},
    {"Slovakia", "sk", 32},       {"Slovenia", "si", 1},       {"Spain", "es", 6},
    {"Sweden", "se", 9},          {"Switzerland", "ch", 2},    {"Syria", "sy", 1},
    {"Taiwan", "tw", 18},         {"Thailand", "th", 19},      {"Turkey", "tr", 0},
    {"Ukraine", "ua", 25},        {"United Kingdom", "gb", 2}, {"United States", "us", 1},
    {"Vietnam", "vn", 44},        {"Yugoslavia", "yu", 32},
};

// Returns a pointer into the constant table, or null for an ID outside it. The test for 0 matters
// because IDs are unsigned: 0 - 1 would wrap to a huge index.
const sLanguage* FindLanguage(uint32 language)
{
    if (language < 1 || language > cJXLanguageManager::kLanguageCount)
        return nullptr;
    return &kLanguages[language - 1];
}

const sCountry* FindCountry(uint32 country)
{
    if (country < 1 || country > cJXLanguageManager::kCountryCount)
        return nullptr;
    return &kCountries[country - 1];
}

// Writes text, or empties out when there is none; true when out is not empty.
bool WriteText(cIHBString& out, const char* text)
{
    out.FromChar(text ? text : "");
    return out.Strlen() != 0;
}

constexpr const char* kUntranslated = "Untranslated";
} // namespace

cJXLanguageManager::cJXLanguageManager() : cJXSystemService(kServiceID, kServicePriority) {}

bool cJXLanguageManager::QueryInterface(uint32 iid, void** out)
{
    // The object has two base classes at different addresses, so the pointer must be cast to the
    // requested interface before it is stored as void*. Other interface IDs are left to the
    // service base.
    if (iid == cIHBLanguageManager::kIID)
    {
        *out = static_cast<cIHBLanguageManager*>(this);
        AddRef();
        return true;
    }
    return cJXSystemService::QueryInterface(iid, out);
}

// AddRef and Release forward to the service base so that references taken through either base
// class are counted in one place.
uint32 cJXLanguageManager::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cJXLanguageManager::Release()
{
    return cJXSystemService::Release();
}

bool cJXLanguageManager::Init()
{
    return true;
}

bool cJXLanguageManager::Shutdown()
{
    return true;
}

// Turns the caller's 0 into the current language. Other values pass through unchecked, and
// FindLanguage then rejects those outside the table.
uint32 cJXLanguageManager::ResolveLanguage(uint32 language) const
{
    return language == 0 ? mCurrentLanguage : language;
}

uint32 cJXLanguageManager::ResolveCountry(uint32 country) const
{
    return country == 0 ? mCurrentCountry : country;
}

void cJXLanguageManager::AddAvailableLanguage(uint32 language)
{
    if (language <= kLanguageCount)
        mAvailableLanguages.insert(language);
}

// Taking out the last listed language leaves the set empty, which CanSwitchToLanguage reads as no
// restriction rather than as no languages.
void cJXLanguageManager::RemoveAvailableLanguage(uint32 language)
{
    mAvailableLanguages.erase(language);
}

uint32 cJXLanguageManager::GetCurrentLanguage()
{
    return mCurrentLanguage;
}

// Zero selects English. The current language succeeds at once, before the availability test, so
// selecting it again works even if it has since been removed from the set. A refused language
// changes nothing.
bool cJXLanguageManager::SetCurrentLanguage(uint32 language)
{
    if (language == 0)
        language = kEnglish;
    if (language == mCurrentLanguage)
        return true;
    if (!CanSwitchToLanguage(language))
        return false;
    mCurrentLanguage = language;
    // The utility holds its own copy of the language, so it has to be told of each change;
    // otherwise GetLanguageUtility would hand out one that still formats for the previous
    // language.
    mUtility.SetLanguage(language);
    cJXString code;
    if (!GetISO639LanguageCodeFromLanguageID(code, language))
        return false;
    // The C library may not know the bare code; its answer does not matter.
    std::setlocale(LC_CTYPE, code.ToChar());
    return true;
}

bool cJXLanguageManager::CanSwitchToLanguage(uint32 language)
{
    return mAvailableLanguages.empty() || mAvailableLanguages.contains(language);
}

uint32 cJXLanguageManager::GetCurrentSystemLanguage()
{
    return kEnglish;
}

uint32 cJXLanguageManager::GetSystemLanguageFromLanguage(uint32)
{
    return 0;
}

uint32 cJXLanguageManager::GetLanguageFromSystemLanguage(uint32)
{
    return kEnglish;
}

bool cJXLanguageManager::GetLanguageRuntimeLibraryName(cIHBString& out, uint32 language)
{
    return GetISO639LanguageCodeFromLanguageID(out, language);
}

// Steps to the next language that can be selected. Start with 0 and pass the result back in until
// the call returns false. With 3 and 7 available, 0 gives 3, 3 gives 7, and 7 gives false with
// language left at 44, the last ID.
bool cJXLanguageManager::GetNextAvailableLanguage(uint32& language)
{
    while (language < kLanguageCount)
    {
        ++language;
        if (CanSwitchToLanguage(language))
            return true;
    }
    return false;
}

bool cJXLanguageManager::GetLanguageDirectoryName(cIHBString& out, uint32 language)
{
    const sLanguage* entry = FindLanguage(ResolveLanguage(language));
    return WriteText(out, entry ? entry->folderName : nullptr);
}

bool cJXLanguageManager::GetLanguageEnglishName(cIHBString& out, uint32 language)
{
    const sLanguage* entry = FindLanguage(ResolveLanguage(language));
    return WriteText(out, entry ? entry->englishName : nullptr);
}

// Success means only that out ends up with some text. Norwegian's row holds "Untranslated" itself
// and returns true, while Hindi has no local name, so an empty out receives the same word and the
// call returns false. Clear out first if leftover text must not count as an answer.
bool cJXLanguageManager::GetLanguageLocalName(cIHBString& out, uint32 language)
{
    const sLanguage* entry = FindLanguage(ResolveLanguage(language));
    // Without a local name the caller's text stands.
    if (entry && entry->localName)
        out.FromChar(entry->localName);
    if (out.Strlen() == 0)
    {
        out.FromChar(kUntranslated);
        return false;
    }
    return true;
}

bool cJXLanguageManager::GetLanguageIDFromLanguageEnglishName(cIHBString& name, uint32& language)
{
    return FindID(&cJXLanguageManager::GetLanguageEnglishName, kLanguageCount, name, language, kEnglish);
}

bool cJXLanguageManager::GetLanguageIDFromLanguageLocalName(cIHBString& name, uint32& language)
{
    return FindID(&cJXLanguageManager::GetLanguageLocalName, kLanguageCount, name, language, kEnglish);
}

bool cJXLanguageManager::GetLanguageEnglishNameFromLanguageID(cIHBString& out, uint32 language)
{
    return GetLanguageEnglishName(out, language);
}

bool cJXLanguageManager::GetLanguageLocalNameFromLanguageID(cIHBString& out, uint32 language)
{
    return GetLanguageLocalName(out, language);
}

// An ID outside the table is its own alias, so callers get back a usable number instead of an
// error value.
uint32 cJXLanguageManager::GetLanguageIDAlias(uint32 language)
{
    language = ResolveLanguage(language);
    const sLanguage* entry = FindLanguage(language);
    return entry ? entry->alias : language;
}

bool cJXLanguageManager::GetISO639LanguageCodeFromLanguageID(cIHBString& out, uint32 language)
{
    const sLanguage* entry = FindLanguage(ResolveLanguage(language));
    return WriteText(out, entry ? entry->iso639 : nullptr);
}

// Several languages share a code, and the lowest ID wins: "fr" gives 3, never 36, 37 or 38. An
// unknown code gives English and false.
bool cJXLanguageManager::GetISO639LanguageIDFromLanguageCode(cIHBString& code, uint32& language)
{
    return FindID(&cJXLanguageManager::GetISO639LanguageCodeFromLanguageID, kLanguageCount, code, language,
                  kEnglish);
}

bool cJXLanguageManager::GetISO3166CountryCodeFromCountryID(cIHBString& out, uint32 country)
{
    const sCountry* entry = FindCountry(ResolveCountry(country));
    return WriteText(out, entry ? entry->iso3166 : nullptr);
}

bool cJXLanguageManager::GetISO3166CountryIDFromCountryCode(cIHBString& code, uint32& country)
{
    return FindID(&cJXLanguageManager::GetISO3166CountryCodeFromCountryID, kLastCountryLookedUp, code,
                  country, kUnitedStates);
}

uint32 cJXLanguageManager::GetCurrentCountry()
{
    return mCurrentCountry;
}

// Zero selects the United States. Other IDs are stored without a table check, so a later lookup
// for country 0 takes its not-found path if the stored ID has no row.
bool cJXLanguageManager::SetCurrentCountry(uint32 country)
{
    mCurrentCountry = country == 0 ? kUnitedStates : country;
    mUtility.SetCountry(mCurrentCountry);
    return true;
}

uint32 cJXLanguageManager::GetPrimaryLanguageForCountry(uint32 country)
{
    const sCountry* entry = FindCountry(ResolveCountry(country));
    return entry ? entry->primaryLanguage : 0;
}

uint32 cJXLanguageManager::GetDefaultCountryForLanguage(uint32 language)
{
    const sLanguage* entry = FindLanguage(ResolveLanguage(language));
    return entry ? entry->defaultCountry : kUnitedStates;
}

uint32 cJXLanguageManager::GetCurrentSystemCountry()
{
    return 0xFFFFFFFF;
}

bool cJXLanguageManager::CanSwitchToCountry(int32)
{
    return true;
}

bool cJXLanguageManager::GetCountryEnglishName(cIHBString& out, uint32 country)
{
    const sCountry* entry = FindCountry(ResolveCountry(country));
    // The fallback text has no space, unlike the table's "United States", so a reverse lookup
    // tells them apart: "United States" gives 54, while "UnitedStates" matches no row and is found
    // at 57.
    if (!entry)
    {
        out.FromChar("UnitedStates");
        return false;
    }
    out.FromChar(entry->englishName);
    return true;
}

bool cJXLanguageManager::GetCountryLocalName(cIHBString& out, uint32 country)
{
    return GetCountryEnglishName(out, country);
}

bool cJXLanguageManager::GetCountryIDFromCountryEnglishName(cIHBString& name, uint32& country)
{
    return FindID(&cJXLanguageManager::GetCountryEnglishName, kLastCountryLookedUp, name, country,
                  kUnitedStates);
}

bool cJXLanguageManager::GetCountryIDFromCountryLocalName(cIHBString& name, uint32& country)
{
    return FindID(&cJXLanguageManager::GetCountryLocalName, kLastCountryLookedUp, name, country,
                  kUnitedStates);
}

// Lends out the manager's own utility without adding a reference. It exists for the current
// language alone; a request for another one gets null and has to use GetNewLanguageUtility.
cIHBLanguageUtility* cJXLanguageManager::GetLanguageUtility(uint32 language)
{
    return ResolveLanguage(language) == mCurrentLanguage ? &mUtility : nullptr;
}

// The new object starts with a reference count of 1, which belongs to the caller; the matching
// Release deletes it. Only the language is handed over, so the current country has to be set on it
// separately.
cIHBLanguageUtility* cJXLanguageManager::GetNewLanguageUtility(uint32 language)
{
    return new cJXLanguageUtility(ResolveLanguage(language), 1);
}

// The rate is 1 for each locale and the setter stores nothing, which is why the conversions below
// copy the amount unchanged and report success.
float cJXLanguageManager::GetExchangeRateForLocale(uint32)
{
    return 1.0f;
}

void cJXLanguageManager::SetExchangeRateForLocale(float, uint32) {}

bool cJXLanguageManager::ConvertMoneyFromBaseToLocale(int32 amount, int32& out, uint32)
{
    out = amount;
    return true;
}

bool cJXLanguageManager::ConvertMoneyFromBaseToLocale(int64 amount, int64& out, uint32)
{
    out = amount;
    return true;
}

bool cJXLanguageManager::ConvertMoneyFromLocaleToLocale(int32 amount, uint32, int32& out, uint32)
{
    out = amount;
    return true;
}

bool cJXLanguageManager::ConvertMoneyFromLocaleToLocale(int64 amount, uint32, int64& out, uint32)
{
    out = amount;
    return true;
}

void cJXLanguageManager::GetAllAvailableLanguagesIntoStringList(std::list<cJXString>& names)
{
    names.clear();
    // Goes through CanSwitchToLanguage rather than the set itself, so an empty set lists the names
    // of the whole table.
    for (uint32 language = 1; language <= kLanguageCount; ++language)
        if (CanSwitchToLanguage(language))
            names.emplace_back(kLanguages[language - 1].englishName);
}

// Copies the set as it stands, in ascending order. With no restriction in force the result is
// empty, whereas the string list then holds 44 names.
void cJXLanguageManager::GetAllAvailableLanguagesIntoIntList(std::list<uint32>& languages)
{
    languages.assign(mAvailableLanguages.begin(), mAvailableLanguages.end());
}

bool cJXLanguageManager::FindID(LanguageText forward, uint32 last, cIHBString& name, uint32& id,
                                uint32 fallback)
{
    // Starting at 1 keeps 0 away from the forward lookup, which would take it for the current
    // language or country. The first match ends the search, so the lowest ID wins among equal
    // texts.
    for (uint32 candidate = 1; candidate <= last; ++candidate)
    {
        // Each candidate needs a fresh string: GetLanguageLocalName leaves existing text in place
        // for a language with no local name, so a shared string would carry over the name of an
        // earlier language.
        cJXString text;
        (this->*forward)(text, candidate);
        if (mUtility.CompareStrings(text, name, false) == 0)
        {
            id = candidate;
            return true;
        }
    }
    // The caller's ID is overwritten even on failure, so only the return value tells a real match
    // from the fallback.
    id = fallback;
    return false;
}
