#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
class LanguageManager : public ::testing::Test
{
protected:
    using Forward = bool (cJXLanguageManager::*)(cIHBString&, uint32);
    using Reverse = bool (cJXLanguageManager::*)(cIHBString&, uint32&);

    std::string Text(Forward forward, uint32 id, bool expected = true)
    {
        cJXString out("stale");
        EXPECT_EQ((mManager.*forward)(out, id), expected) << id;
        return out.ToChar();
    }

    uint32 ID(Reverse reverse, const char* text, bool expected = true)
    {
        cJXString in(text);
        uint32 id = 999;
        EXPECT_EQ((mManager.*reverse)(in, id), expected) << text;
        return id;
    }

    cJXLanguageManager mManager;
};

using M = cJXLanguageManager;
} // namespace

TEST_F(LanguageManager, ForwardLookups)
{
    struct
    {
        Forward forward;
        uint32 id;
        const char* text;
    } const cases[] = {
        {&M::GetLanguageEnglishName, 1, "English"},
        {&M::GetLanguageEnglishName, 25, "Ukranian"},
        {&M::GetLanguageEnglishName, 44, "Vietnamese"},
        {&M::GetLanguageDirectoryName, 2, "UKEnglsh"},
        {&M::GetLanguageDirectoryName, 28, "Hngarian"},
        {&M::GetLanguageDirectoryName, 4, "German"},
        {&M::GetLanguageDirectoryName, 14, "Portuges"},
        {&M::GetLanguageDirectoryName, 35, "Portgese"},
        {&M::GetLanguageLocalName, 3,
         "Fran\xC3\x87"
         "ais"},
        {&M::GetLanguageLocalName, 6, "Espa\xC3\xB1ol"},
        {&M::GetLanguageLocalName, 10, "Untranslated"},
        {&M::GetLanguageLocalNameFromLanguageID, 35, "Portugues"},
        {&M::GetISO639LanguageCodeFromLanguageID, 2, "uk"},
        {&M::GetISO639LanguageCodeFromLanguageID, 12, "iw"},
        {&M::GetISO639LanguageCodeFromLanguageID, 33, "al"},
        {&M::GetISO639LanguageCodeFromLanguageID, 39, "gr"},
        {&M::GetISO639LanguageCodeFromLanguageID, 42, "sp"},
        {&M::GetLanguageRuntimeLibraryName, 8, "da"},
        {&M::GetISO3166CountryCodeFromCountryID, 53, "gb"},
        {&M::GetISO3166CountryCodeFromCountryID, 1, "al"},
        {&M::GetCountryEnglishName, 23, "Hungray"},
        {&M::GetCountryLocalName, 13, "Czech Republic"},
        {&M::GetCountryEnglishName, 0, "United States"},
        {&M::GetLanguageEnglishName, 0, "English"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.forward, c.id), c.text) << c.id;
}

TEST_F(LanguageManager, ForwardLookupFallbacks)
{
    EXPECT_EQ(Text(&M::GetLanguageEnglishName, 45, false), "");
    EXPECT_EQ(Text(&M::GetLanguageDirectoryName, 45, false), "");
    EXPECT_EQ(Text(&M::GetISO639LanguageCodeFromLanguageID, 45, false), "");
    EXPECT_EQ(Text(&M::GetISO3166CountryCodeFromCountryID, 21, false), "");
    EXPECT_EQ(Text(&M::GetISO3166CountryCodeFromCountryID, 57, false), "");
    EXPECT_EQ(Text(&M::GetCountryEnglishName, 57, false), "UnitedStates");
    // Without a local name the caller's text is kept; an empty one becomes
    // "Untranslated".
    EXPECT_EQ(Text(&M::GetLanguageLocalName, 21), "stale");
    cJXString empty;
    EXPECT_FALSE(mManager.GetLanguageLocalName(empty, 21));
    EXPECT_STREQ(empty.ToChar(), "Untranslated");
}

TEST_F(LanguageManager, ReverseLookupsTakeTheFirstMatchInAnyCase)
{
    struct
    {
        Reverse reverse;
        const char* text;
        uint32 id;
    } const cases[] = {
        {&M::GetISO639LanguageIDFromLanguageCode, "UK", 2},
        {&M::GetISO639LanguageIDFromLanguageCode, "uk", 2},
        {&M::GetISO639LanguageIDFromLanguageCode, "fr", 3},
        {&M::GetISO639LanguageIDFromLanguageCode, "ru", 13},
        {&M::GetISO639LanguageIDFromLanguageCode, "zh", 17},
        {&M::GetISO639LanguageIDFromLanguageCode, "vi", 44},
        {&M::GetLanguageIDFromLanguageEnglishName, "english", 1},
        {&M::GetLanguageIDFromLanguageEnglishName, "Swiss German", 39},
        {&M::GetLanguageIDFromLanguageLocalName, "deutsch", 4},
        {&M::GetLanguageIDFromLanguageLocalName, "Portugues", 14},
        {&M::GetISO3166CountryIDFromCountryCode, "GB", 53},
        {&M::GetISO3166CountryIDFromCountryCode, "yu", 56},
        {&M::GetCountryIDFromCountryEnglishName, "hungray", 23},
        {&M::GetCountryIDFromCountryLocalName, "Holy See", 21},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ID(c.reverse, c.text), c.id) << c.text;

    EXPECT_EQ(ID(&M::GetISO639LanguageIDFromLanguageCode, "xx", false), 1u);
    EXPECT_EQ(ID(&M::GetLanguageIDFromLanguageLocalName, "none", false), 1u);
    EXPECT_EQ(ID(&M::GetCountryIDFromCountryEnglishName, "Atlantis", false), 54u);
    // Forward lookups that fail still give a text, and that text is compared
    // too: the fallback name is the ID past the table, the missing code the
    // country without one.
    EXPECT_EQ(ID(&M::GetCountryIDFromCountryEnglishName, "UnitedStates"), 57u);
    EXPECT_EQ(ID(&M::GetCountryIDFromCountryLocalName, "unitedstates"), 57u);
    EXPECT_EQ(ID(&M::GetISO3166CountryIDFromCountryCode, ""), 21u);
    EXPECT_EQ(ID(&M::GetLanguageIDFromLanguageLocalName, "Untranslated"), 10u);
}

TEST_F(LanguageManager, EveryLanguageAndCountryRoundTripsByName)
{
    for (uint32 language = 1; language <= M::kLanguageCount; ++language)
    {
        const std::string name = Text(&M::GetLanguageEnglishName, language);
        EXPECT_EQ(ID(&M::GetLanguageIDFromLanguageEnglishName, name.c_str()), language);
        EXPECT_LE(Text(&M::GetLanguageDirectoryName, language).size(), 8u);
    }
    for (uint32 country = 1; country <= M::kCountryCount; ++country)
    {
        const std::string name = Text(&M::GetCountryEnglishName, country);
        EXPECT_EQ(ID(&M::GetCountryIDFromCountryEnglishName, name.c_str()), country);
    }
}

TEST_F(LanguageManager, RelatedIDs)
{
    struct
    {
        uint32 (M::*map)(uint32);
        uint32 id, expected;
    } const cases[] = {
        {&M::GetLanguageIDAlias, 23, 13},          {&M::GetLanguageIDAlias, 25, 13},
        {&M::GetLanguageIDAlias, 38, 3},           {&M::GetLanguageIDAlias, 2, 1},
        {&M::GetLanguageIDAlias, 99, 99},          {&M::GetDefaultCountryForLanguage, 4, 19},
        {&M::GetDefaultCountryForLanguage, 33, 1}, {&M::GetDefaultCountryForLanguage, 45, 54},
        {&M::GetPrimaryLanguageForCountry, 5, 38}, {&M::GetPrimaryLanguageForCountry, 1, 0},
        {&M::GetPrimaryLanguageForCountry, 17, 0}, {&M::GetPrimaryLanguageForCountry, 57, 0},
        {&M::GetPrimaryLanguageForCountry, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ((mManager.*c.map)(c.id), c.expected) << c.id;
}

TEST_F(LanguageManager, AvailableLanguagesLimitSwitching)
{
    uint32 language = 0;
    EXPECT_TRUE(mManager.GetNextAvailableLanguage(language));
    EXPECT_EQ(language, 1u);

    mManager.AddAvailableLanguage(45);
    mManager.AddAvailableLanguage(7);
    mManager.AddAvailableLanguage(3);
    mManager.AddAvailableLanguage(7);

    std::list<cJXString> names;
    mManager.GetAllAvailableLanguagesIntoStringList(names);
    std::vector<std::string> texts;
    for (const cJXString& name : names)
        texts.emplace_back(name.ToChar());
    EXPECT_EQ(texts, (std::vector<std::string>{"French", "Dutch"}));
    std::list<uint32> ids;
    mManager.GetAllAvailableLanguagesIntoIntList(ids);
    EXPECT_EQ(ids, (std::list<uint32>{3, 7}));

    language = 0;
    EXPECT_TRUE(mManager.GetNextAvailableLanguage(language));
    EXPECT_EQ(language, 3u);
    EXPECT_TRUE(mManager.GetNextAvailableLanguage(language));
    EXPECT_EQ(language, 7u);
    EXPECT_FALSE(mManager.GetNextAvailableLanguage(language));

    EXPECT_FALSE(mManager.CanSwitchToLanguage(4));
    EXPECT_FALSE(mManager.SetCurrentLanguage(4));
    EXPECT_EQ(mManager.GetCurrentLanguage(), 1u);

    const std::string numericLocale = std::setlocale(LC_NUMERIC, nullptr);
    EXPECT_TRUE(mManager.SetCurrentLanguage(3));
    EXPECT_EQ(mManager.GetCurrentLanguage(), 3u);
    EXPECT_EQ(numericLocale, std::setlocale(LC_NUMERIC, nullptr));
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", 1.5);
    EXPECT_STREQ(number, "1.5");
    EXPECT_EQ(Text(&M::GetLanguageEnglishName, 0), "French");

    // 0 means English, which is not installed here.
    EXPECT_FALSE(mManager.SetCurrentLanguage(0));
    mManager.RemoveAvailableLanguage(3);
    mManager.RemoveAvailableLanguage(7);
    EXPECT_TRUE(mManager.SetCurrentLanguage(0));
    EXPECT_EQ(mManager.GetCurrentLanguage(), 1u);
    std::setlocale(LC_CTYPE, "C");

    // Only IDs past the table are refused: 0 is kept, and a set holding
    // nothing else lets no language be chosen.
    mManager.AddAvailableLanguage(0);
    ids.clear();
    mManager.GetAllAvailableLanguagesIntoIntList(ids);
    EXPECT_EQ(ids, std::list<uint32>{0});
    language = 0;
    EXPECT_FALSE(mManager.GetNextAvailableLanguage(language));
    EXPECT_FALSE(mManager.CanSwitchToLanguage(1));
}

TEST_F(LanguageManager, CountryAndServiceIdentity)
{
    EXPECT_TRUE(mManager.SetCurrentCountry(19));
    EXPECT_EQ(Text(&M::GetCountryEnglishName, 0), "Germany");
    EXPECT_TRUE(mManager.SetCurrentCountry(0));
    EXPECT_EQ(mManager.GetCurrentCountry(), 54u);
    EXPECT_EQ(mManager.GetServiceID(), 0x441E5070u);
    EXPECT_EQ(mManager.GetServicePriority(), -3000000);
    EXPECT_EQ(mManager.GetLanguageUtility(5), nullptr);

    mManager.AddRef();
    for (uint32 iid : {cIHBLanguageManager::kIID, cIHBSystemService::kIID, cIHBUnknown::kIID})
    {
        void* out = nullptr;
        EXPECT_TRUE(mManager.QueryInterface(iid, &out)) << std::hex << iid;
        mManager.Release();
    }
    int64 converted = 0;
    EXPECT_TRUE(mManager.ConvertMoneyFromLocaleToLocale(int64(-12345678901), 3, converted, 4));
    EXPECT_EQ(converted, -12345678901);
}
