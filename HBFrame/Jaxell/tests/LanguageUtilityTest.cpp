#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Jaxell/Text/cJXLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
#define NBSP "\xC2\xA0"

constexpr uint32 kEnglish = 1, kGerman = 4, kItalian = 5, kDanish = 8, kSwedish = 9, kNorwegian = 10,
                 kFinnish = 11, kRussian = 13, kJapanese = 15, kPolish = 16, kThai = 19, kKorean = 20,
                 kBulgarian = 23;

using U = cJXLanguageUtility;
using NameLookup = bool (U::*)(uint8, cIHBString&);

std::string Text(const cIHBString& s)
{
    return {s.Data(), s.Strlen()};
}
} // namespace

TEST(LanguageUtility, NamesComeFromTheLanguagesTablesOrFallBack)
{
    struct
    {
        uint32 language;
        NameLookup lookup;
        uint8 index;
        const char* callerText;
        const char* expected;
        bool named;
    } const cases[] = {
        {kEnglish, &U::GetDayName, 1, "", "Monday", true},
        {kEnglish, &U::GetAbbrDayName, 4, "", "Thur", true},
        {kSwedish, &U::GetDayName, 7, "", "Sunday", true},
        {kNorwegian, &U::GetDayName, 6, "", "Lørdag", true},
        {kThai, &U::GetAbbrDayName, 4, "", "พฤ", true},
        {kJapanese, &U::GetAbbrDayName, 1, "", "月曜日", true},
        {kJapanese, &U::GetMonthName, 10, "", "10 月", true},
        {kKorean, &U::GetAbbrMonthName, 2, "", "이월", true},
        {kPolish, &U::GetAbbrMonthName, 10, "", "Paź", true},
        {kDanish, &U::GetAbbrMonthName, 5, "", "May", true},
        {kEnglish, &U::GetDayName, 0, "", "Untranslated", false},
        {kEnglish, &U::GetMonthName, 13, "", "Untranslated", false},
        {kEnglish, &U::GetMonthName, 13, "kept", "kept", true},
        {kNorwegian, &U::GetMonthName, 1, "", "Untranslated", false},
        {kDanish, &U::GetAbbrDayName, 1, "", "Untranslated", false},
    };
    for (const auto& c : cases)
    {
        U utility(c.language);
        cJXString out(c.callerText);
        EXPECT_EQ((utility.*c.lookup)(c.index, out), c.named) << c.expected;
        EXPECT_EQ(Text(out), c.expected);
    }
}

TEST(LanguageUtility, NumbersAndMoneyGroupDigitsAndPlaceSignAndSymbol)
{
    const cJXString section("§");
    struct
    {
        uint32 language;
        int64 value;
        const cIHBString* symbol;
        const char* number;
        const char* money;
    } const cases[] = {
        {kEnglish, 1234567, &section, "1,234,567", "§1,234,567"},
        {kEnglish, -1234567, &section, "-1,234,567", "-§1,234,567"},
        {kEnglish, 5, nullptr, "5", "$5"},
        {kEnglish, 0, &section, "0", "§0"},
        {kEnglish, 123, &section, "123", "§123"},
        {kEnglish, INT64_MIN, &section, "-9,223,372,036,854,775,808", "-§9,223,372,036,854,775,808"},
        {kGerman, 1234567, &section, "1.234.567", "1.234.567" NBSP "§"},
        {kGerman, -5, &section, "-5", "-5" NBSP "§"},
        {kFinnish, -1234, &section, "1" NBSP "234-", "-1" NBSP "234" NBSP "§"},
        {kNorwegian, -5, &section, "-5", "§-5"},
        {kNorwegian, 1234567, &section, "1" NBSP "234" NBSP "567", "§1" NBSP "234" NBSP "567"},
        {kDanish, -5, &section, "-5", "§" NBSP "-5"},
        {kDanish, 1234, &section, "1.234", "§" NBSP "1.234"},
    };
    for (const auto& c : cases)
    {
        U utility(c.language);
        cJXString number("stale"), money("stale");
        EXPECT_TRUE(utility.MakeNumberString(c.value, number));
        EXPECT_TRUE(utility.MakeMoneyString(c.value, money, c.symbol));
        EXPECT_EQ(Text(number), c.number) << c.language << " " << c.value;
        EXPECT_EQ(Text(money), c.money) << c.language << " " << c.value;
    }
}

TEST(LanguageUtility, FormattedMoneyTakesOneFloatingPointConversionOnly)
{
    const cJXString section("§");
    struct
    {
        uint32 language;
        double value;
        const char* format;
        const char* expected; // null: refused
    } const cases[] = {
        {kEnglish, 1234.5, "Cost: %.2f!", "Cost: §1,234.50!"},
        {kEnglish, -1234.5, "%.2f", "-§1,234.50"},
        {kEnglish, -0.0, "%.1f", "§0.0"},
        {kEnglish, 1234.5, "%10.2f", "§   1,234.50"},
        {kEnglish, 5, "%%%.0f 100%%", "%§5 100%"},
        {kEnglish, 1500, "%.1e", "§1.5e+03"},
        {kGerman, 1234.5, "%.2f", "1.234,50" NBSP "§"},
        // Grouping outgrows the printed text's storage while it is still read.
        {kNorwegian, 1e24, "%.0f",
         "§999" NBSP "999" NBSP "999" NBSP "999" NBSP "999" NBSP "983" NBSP "222" NBSP "784"},
        {kEnglish, 1, "%d", nullptr},
        {kEnglish, 1, "no conversion %%", nullptr},
        {kEnglish, 1, "%s", nullptr},
        {kEnglish, 1, "%n", nullptr},
        {kEnglish, 1, "%Lf", nullptr},
        {kEnglish, 1, "%*f", nullptr},
        {kEnglish, 1, "%.*f", nullptr},
        {kEnglish, 1, "%1$f", nullptr},
        {kEnglish, 1, "%.2f and %s", nullptr},
        {kEnglish, 1, "%.2f%", nullptr},
        {kEnglish, 1, "%100f", nullptr},
        {kEnglish, 1, "%.100f", nullptr},
        {kEnglish, 1, "%", nullptr},
    };
    for (const auto& c : cases)
    {
        U utility(c.language);
        cJXString out("stale");
        EXPECT_EQ(utility.MakeFormattedMoneyString(c.value, out, cJXString(c.format), &section),
                  c.expected != nullptr)
            << c.format;
        EXPECT_EQ(Text(out), c.expected ? c.expected : "") << c.format;
    }
}

TEST(LanguageUtility, FormattedNumbersUseTheFormatAsItStands)
{
    U utility(kGerman);
    cJXString out;
    EXPECT_TRUE(utility.MakeFormattedNumberString(1234.5, out, cJXString("%.2f %%")));
    EXPECT_EQ(Text(out), "1234.50 %");
    EXPECT_FALSE(utility.MakeFormattedNumberString(1, out, cJXString("%x")));
    EXPECT_EQ(Text(out), "");
}

TEST(LanguageUtility, TimesFollowTheLanguagesClock)
{
    struct
    {
        uint32 language;
        int32 hours, minutes, seconds;
        const char* expected;
    } const cases[] = {
        {kEnglish, 0, 5, -1, "12:05 am"}, {kEnglish, 13, 5, 7, "1:05:07 pm"}, {kEnglish, 12, -1, -1, "12 pm"},
        {kGerman, 13, -1, -1, "13:00"},   {kGerman, 25, 61, -1, "01:01"},     {kItalian, 9, 5, 3, "9.05.03"},
        {kSwedish, 9, 5, -1, "09.05"},    {kJapanese, 9, 5, 3, "9:05:03"},    {kJapanese, 9, -1, -1, "9:00"},
    };
    for (const auto& c : cases)
    {
        U utility(c.language);
        cJXString out;
        EXPECT_TRUE(utility.MakeTimeString(c.hours, c.minutes, c.seconds, out));
        EXPECT_EQ(Text(out), c.expected);
    }
}

TEST(LanguageUtility, DatesInTheSixForms)
{
    using F = cIHBLanguageUtility::DateFormat;
    struct
    {
        uint32 language;
        int32 month, day;
        uint32 year;
        F form;
        const char* expected;
    } const cases[] = {
        {kEnglish, 11, 22, 2003, F::kDateLong, "November 22, 2003"},
        {kEnglish, 11, 22, 2003, F::kDateAbbreviated, "Nov. 22, 2003"},
        {kEnglish, 1, 2, 5, F::kDateNumeric, "1/2/05"},
        {kGerman, 11, 22, 2003, F::kDateNumeric, "22.11.2003"},
        {kGerman, 3, 1, 2003, F::kDateAbbreviated, "1 Mär., 2003"},
        {kJapanese, 11, 22, 2003, F::kDateNumeric, "2003/11/22"},
        {kJapanese, 11, 22, 2003, F::kDateLong, "2003.11 月.22"},
        {kKorean, 11, 22, 2003, F::kDateMonthYearLong, "2003 11월"},
        {kDanish, 11, 22, 2003, F::kDateMonthYearNumeric, "11-2003"},
        {kNorwegian, 11, 22, 2003, F::kDateLong, "22 Untranslated, 2003"},
    };
    for (const auto& c : cases)
    {
        U utility(c.language);
        cJXString out;
        EXPECT_TRUE(utility.MakeDateString(c.month, c.day, c.year, out, c.form));
        EXPECT_EQ(Text(out), c.expected);
    }
    U utility(kEnglish);
    cJXString out("kept");
    EXPECT_FALSE(utility.MakeDateString(1, 1, 2000, out, F(6)));
    EXPECT_EQ(Text(out), "kept");
}

TEST(LanguageUtility, PerLanguageFacts)
{
    struct
    {
        uint32 language;
        const char* thousands;
        const char* decimal;
        bool ownSeparators;
        int32 characterSet;
        int32 drivingSide;
        bool eastAsian;
    } const cases[] = {
        {kEnglish, ",", ".", true, 1252, 1, false}, {2, ",", ".", true, 1252, 0, false},
        {kGerman, ".", ",", true, 1252, 1, false},  {kFinnish, NBSP, ",", true, 1252, 1, false},
        {kRussian, ".", ",", true, 1250, 1, false}, {kBulgarian, ",", ".", false, 1251, 1, false},
        {kThai, ",", ".", true, 874, 1, false},     {kJapanese, ",", ".", true, 932, 0, true},
        {12, ",", ".", true, 1255, 1, false},       {44, ",", ".", false, 1252, 1, false},
    };
    for (const auto& c : cases)
    {
        U utility(c.language);
        cJXString thousands, decimal;
        EXPECT_EQ(utility.GetThousandSeparator(thousands), c.ownSeparators) << c.language;
        EXPECT_EQ(utility.GetDecimalSeparator(decimal), c.ownSeparators) << c.language;
        EXPECT_EQ(Text(thousands), c.thousands) << c.language;
        EXPECT_EQ(Text(decimal), c.decimal) << c.language;
        EXPECT_EQ(utility.GetCharacterSetFromLanguage(), c.characterSet) << c.language;
        // A language without a character set of its own is answered 1252.
        EXPECT_EQ(utility.DoesLanguageUseCharacterSet(c.characterSet), c.language != 44) << c.language;
        EXPECT_FALSE(utility.DoesLanguageUseCharacterSet(1257)) << c.language;
        EXPECT_EQ(utility.GetLanguageRoadDrivingSide(), c.drivingSide) << c.language;
        EXPECT_EQ(utility.AreFirstAndLastNamesReversed(), c.eastAsian) << c.language;
        EXPECT_EQ(utility.DoesLanguageUseMultiByteCharacters(), c.language > 2) << c.language;
    }
    U utility(kEnglish);
    EXPECT_EQ(utility.GetMeasurementSystem(), 0);
    utility.SetCountry(19);
    EXPECT_EQ(utility.GetMeasurementSystem(), 1);
}

TEST(LanguageUtility, CaseAndComparisonKeepNonAsciiText)
{
    U utility(kGerman);
    cJXString out;
    utility.ConvertToUpperCase(cJXString("straße"), out);
    EXPECT_EQ(Text(out), "STRAßE");
    utility.ConvertToLowerCase(cJXString("ÄBC"), out);
    EXPECT_EQ(Text(out), "Äbc");
    EXPECT_EQ(utility.CompareStrings(cJXString("abc"), cJXString("ABC"), false), 0);
    EXPECT_NE(utility.CompareStrings(cJXString("abc"), cJXString("ABC"), true), 0);
    EXPECT_LT(utility.CompareStrings(cJXString("abc"), cJXString("abd"), true), 0);
}

TEST(LanguageUtility, ManagerSharesTheCurrentUtilityAndMakesNewOnes)
{
    cJXLanguageManager manager;
    cIHBLanguageUtility* current = manager.GetLanguageUtility(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(manager.GetLanguageUtility(kEnglish), current);
    EXPECT_EQ(manager.GetLanguageUtility(kGerman), nullptr);

    ASSERT_TRUE(manager.SetCurrentLanguage(kGerman));
    ASSERT_TRUE(manager.SetCurrentCountry(19));
    EXPECT_EQ(manager.GetLanguageUtility(kGerman), current);
    cJXString out;
    current->MakeNumberString(1234, out);
    EXPECT_EQ(Text(out), "1.234");
    EXPECT_EQ(current->GetMeasurementSystem(), 1);
    ASSERT_TRUE(manager.SetCurrentLanguage(kEnglish));

    cIHBLanguageUtility* danish = manager.GetNewLanguageUtility(kDanish);
    void* asked = nullptr;
    ASSERT_TRUE(danish->QueryInterface(cIHBLanguageUtility::kIID, &asked));
    EXPECT_EQ(asked, danish);
    EXPECT_EQ(danish->Release(), 1u);
    danish->MakeMoneyString(-5, out, nullptr);
    EXPECT_EQ(Text(out), "$" NBSP "-5");
    EXPECT_EQ(danish->GetMeasurementSystem(), 0);
    EXPECT_EQ(danish->Release(), 0u);
}
