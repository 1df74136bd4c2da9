/*
 * Formats times, dates, numbers and money, changes case and compares text by the conventions of
 * one language. Most choices are made by testing the language ID against constant sets or by
 * picking a row of format strings, with a default for languages that are not listed. Results are
 * built in local strings and copied to the caller's string at the end. Number and money functions
 * share a chain: digits are printed, grouped in threes, then joined with the sign and currency
 * symbol. The language and country are read afresh on each call, so a change takes effect at once.
 */
#include "HBFrame/Jaxell/Text/cJXLanguageUtility.h"

#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Text/JXCaseMapping.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/JXLanguageNames.h"
#include "HBFrame/Jaxell/Text/JXLanguageSet.h"
#include "HBFrame/Jaxell/Text/cJXNumberFormat.h"

#include <cmath>
#include <string>
#include <string_view>

namespace
{
constexpr uint32 kEnglish = 1;
constexpr uint32 kUKEnglish = 2;
constexpr uint32 kDanish = 8;
constexpr uint32 kNorwegian = 10;
constexpr uint32 kFinnish = 11;
constexpr uint32 kHebrew = 12;

constexpr const char* kNoBreakSpace = "\xC2\xA0";
constexpr const char* kUntranslatedName = "Untranslated";

// A language should appear in only one of the three thousands sets. GetThousandSeparator tests
// spaces first, then dots, and gives a comma to everything else, but reports success only for
// languages listed here.
constexpr JXLanguageSet kDotThousands = JXLanguages({{3, 9}, 13, 14, 35});
constexpr JXLanguageSet kCommaThousands = JXLanguages({1, 2, 12, 15, {17, 20}});
constexpr JXLanguageSet kSpaceThousands = JXLanguages({10, 11, 16});
constexpr JXLanguageSet kCommaDecimal = JXLanguages({{3, 11}, 13, 14, 16, 35});
constexpr JXLanguageSet kDotDecimal = JXLanguages({1, 2, 12, 15, {17, 20}});
constexpr JXLanguageSet kSymbolFirst = JXLanguages({1, 2, 5, 7, 8, 10, 12, 15, {17, 20}, 34, 35});
constexpr JXLanguageSet kSymbolUnspaced = JXLanguages({1, 2, 10, 12, 15, {17, 20}});
constexpr JXLanguageSet kEastAsian = JXLanguages({15, 17, 18, 20});
constexpr JXLanguageSet kLeftHandTraffic = JXLanguages({2, 15});
constexpr JXLanguageSet kMultiByteInLegacyPages = JXLanguages({15, {17, 20}});

struct sCharacterSet
{
    int32 id;
    JXLanguageSet languages;
};

// In the order GetCharacterSetFromLanguage prefers them.
constexpr sCharacterSet kCharacterSets[] = {
    {1252, JXLanguages({{1, 11}, 14, {28, 31}, {35, 42}})},
    {1250, JXLanguages({13, 16, 26, 28, 30, 32, 33})},
    {874, JXLanguages({19})},
    {932, JXLanguages({15})},
    {936, JXLanguages({17})},
    {950, JXLanguages({18})},
    {949, JXLanguages({20})},
    {1251, JXLanguages({13, 23, 24})},
    {1253, JXLanguages({27})},
    {1254, JXLanguages({34})},
    {1255, JXLanguages({12})},
    {1256, JXLanguages({22})},
    {1257, 0},
};

// printf patterns for one way of writing the time. MakeTimeString passes hour, minute, second and
// am/pm in that order, leaving out what a form does not show, so a pattern must read them in the
// same order. A trailing am/pm that goes unread does no harm in printf.
struct sTimeForms
{
    const char* withSeconds;
    const char* withoutSeconds;
    const char* hourOnly;
};

constexpr sTimeForms kTwelveHourTime = {"%u:%.2u:%.2u %s", "%u:%.2u %s", "%u %s"};
constexpr sTimeForms kPaddedColonTime = {"%.2u:%.2u:%.2u", "%.2u:%.2u", "%.2u:00"};
constexpr sTimeForms kDotTime = {"%u.%.2u.%.2u", "%u.%.2u", "%u:00"};
constexpr sTimeForms kPaddedDotTime = {"%.2u.%.2u.%.2u", "%.2u.%.2u", "%.2u:00"};
constexpr sTimeForms kColonTime = {"%u:%.2u:%.2u", "%u:%.2u", "%u:00"};

constexpr sJXByLanguage<const sTimeForms*> kTimeFormsByLanguage[] = {
    {JXLanguages({1, 42}), &kTwelveHourTime},
    {JXLanguages({2, 3, 4, 10, 16, 29}), &kPaddedColonTime},
    {JXLanguages({5, 28}), &kDotTime},
    {JXLanguages({8, 9, 36, 39, 40}), &kPaddedDotTime},
};

// Date forms 0 to 5: D day, M month number, Y year, N month name, A
// abbreviated month name; every other character stands as it is.
using DateForms = const char* const[6];
// Each array is indexed directly by DateFormat: full date and month with year, first in numbers,
// then with the month name, then with its abbreviation. For 7 March 2004, form 0 gives "7/3/2004"
// here, "2004/3/7" in the Japanese forms and "3/7/2004" in the month-first ones.
constexpr DateForms kDaySlashDates = {"D/M/Y", "M/Y", "D N, Y", "N Y", "D A., Y", "A. Y"};
constexpr DateForms kDayDotDates = {"D.M.Y", "M.Y", "D N, Y", "N Y", "D A., Y", "A. Y"};
constexpr DateForms kDayDashDates = {"D-M-Y", "M-Y", "D N, Y", "N Y", "D A., Y", "A. Y"};
constexpr DateForms kJapaneseDates = {"Y/M/D", "Y/M", "Y.N.D", "Y.N", "Y.A.D", "Y.A"};
constexpr DateForms kYearFirstDates = {"Y-M-D", "Y-M", "Y N D", "Y N", "Y A D", "Y A"};
constexpr DateForms kMonthFirstDates = {"M/D/Y", "M/Y", "N D, Y", "N Y", "A. D, Y", "A. Y"};

constexpr sJXByLanguage<const char* const*> kDateFormsByLanguage[] = {
    {JXLanguages({2, 3, 5, 6, 13, 19, 35}), kDaySlashDates},
    {JXLanguages({4, 10, 11, 16}), kDayDotDates},
    {JXLanguages({7, 8, 9, 14}), kDayDashDates},
    {JXLanguages({15}), kJapaneseDates},
    {JXLanguages({17, 18, 20}), kYearFirstDates},
};

// Borrows the string's bytes without copying. The view is valid only until the string is changed
// or destroyed; a view of a temporary must be used up within the same expression.
std::string_view View(const cIHBString& text)
{
    return {text.Data(), text.Strlen()};
}

void Assign(cIHBString& out, std::string_view text)
{
    out.FromChar(text.data(), uint32(text.size()));
}

cJXString Decimal(int64 value)
{
    cJXString text;
    text.Sprintf("%lld", static_cast<long long>(value));
    return text;
}

// Case is changed in the system code page, where the C library knows the
// letters. Text that page cannot hold keeps its other letters unchanged.
void ChangeCase(const cIHBString& in, cIHBString& out, bool upper)
{
    cJXString system;
    if (!ConvertStringEncoding(in, system, kJXCodePageSystem))
    {
        cJXString text(in);
        upper ? text.MakeUpper() : text.MakeLower();
        out.Copy(text);
        return;
    }
    // The C-style case functions change the bytes in place, so they work on a private copy instead
    // of the string's own buffer.
    std::string bytes(View(system));
    upper ? JXStruprAImp(bytes.data()) : JXStrlwrAImp(bytes.data());
    cJXString changed;
    Assign(changed, bytes);
    ConvertStringEncoding(changed, kJXCodePageSystem, out);
}

// Text that the system page cannot hold is returned with its original bytes, so a comparison still
// gets a usable string.
cJXString InSystemCodePage(const cIHBString& text)
{
    cJXString system;
    if (!ConvertStringEncoding(text, system, kJXCodePageSystem))
        system.Copy(text);
    return system;
}
} // namespace

cJXLanguageUtility::cJXLanguageUtility(uint32 language, uint32 refCount)
    : mRefCount(refCount), mLanguage(language), mSeparator(kNoBreakSpace)
{
}

// Both accepted IDs get the same pointer. On refusal, out is left untouched.
bool cJXLanguageUtility::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBLanguageUtility::kIID)
        return false;
    *out = static_cast<cIHBLanguageUtility*>(this);
    AddRef();
    return true;
}

uint32 cJXLanguageUtility::AddRef()
{
    return ++mRefCount;
}

uint32 cJXLanguageUtility::Release()
{
    // The remaining count is kept in a local because the member no longer exists after the delete.
    // The count of a utility that is a member of another object must not reach zero here, since
    // delete needs an object made with new.
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

bool cJXLanguageUtility::Init()
{
    // Starts again from the UTF-8 bytes so that a second Init does not convert a separator that
    // has already been converted.
    mSeparator.FromChar(kNoBreakSpace);
    ConvertUTF8StringToDestinationFormat(mSeparator);
    return true;
}

bool cJXLanguageUtility::Shutdown()
{
    return true;
}

void cJXLanguageUtility::SetLanguage(uint32 language)
{
    mLanguage = language;
}

void cJXLanguageUtility::SetCountry(uint32 country)
{
    mCountry = country;
}

// Converts in place, and only for single legacy pages; under the UTF-8 and UTF-16 settings the
// text stays UTF-8.
void cJXLanguageUtility::ConvertUTF8StringToDestinationFormat(cIHBString& text)
{
    const int32 page = GetCurrentFrameworkCodePage();
    if (page != kJXCodePageUTF8 && page != kJXCodePageUTF16)
        ConvertStringEncoding(text, text, page);
}

// Looks up a name by an index counted from 1. With no table for the language or an index out of
// range, out keeps what the caller put there, and only an empty out becomes "Untranslated" with a
// false result. The text is then converted in either case.
bool cJXLanguageUtility::GetName(NameTable table, uint32 count, uint8 index, cIHBString& out)
{
    const char* const* names = table(mLanguage);
    if (names && index >= 1 && index <= count)
        out.FromChar(names[index - 1]);
    const bool named = out.Strlen() != 0;
    if (!named)
        out.FromChar(kUntranslatedName);
    ConvertUTF8StringToDestinationFormat(out);
    return named;
}

bool cJXLanguageUtility::GetDayName(uint8 index, cIHBString& out)
{
    return GetName(JXDayNames, 7, index, out);
}

bool cJXLanguageUtility::GetAbbrDayName(uint8 index, cIHBString& out)
{
    return GetName(JXAbbrDayNames, 7, index, out);
}

bool cJXLanguageUtility::GetMonthName(uint8 index, cIHBString& out)
{
    return GetName(JXMonthNames, 12, index, out);
}

bool cJXLanguageUtility::GetAbbrMonthName(uint8 index, cIHBString& out)
{
    return GetName(JXAbbrMonthNames, 12, index, out);
}

// A negative value drops a field: seconds below 0 leave out the seconds, and minutes below 0 as
// well leave the hour alone. For 13, 5 and -1, language 1 gives "1:05 pm" and language 4 gives
// "13:05".
bool cJXLanguageUtility::MakeTimeString(int32 hours, int32 minutes, int32 seconds, cIHBString& out)
{
    // Values that are too large wrap within their own field and carry nothing over: 75 seconds
    // show as 15 without adding a minute.
    uint32 hour = uint32(hours >= 24 ? hours % 24 : hours);
    const uint32 minute = uint32(minutes >= 60 ? minutes % 60 : minutes);
    const uint32 second = uint32(seconds >= 60 ? seconds % 60 : seconds);
    const sTimeForms& forms = *JXChooseByLanguage(kTimeFormsByLanguage, mLanguage, &kColonTime);
    // Only the twelve-hour forms read the hour's half; the others ignore it.
    const char* half = hour < 12 ? "am" : "pm";
    // The twelve-hour table is recognised by its address, so a copy of it would not get this
    // conversion. Hour 0 becomes 12 and 13 becomes 1; am or pm was already chosen from the 24-hour
    // value.
    if (&forms == &kTwelveHourTime && (hour == 0 || hour > 12))
        hour = hour == 0 ? 12 : hour - 12;

    cJXString text;
    if (seconds >= 0)
        text.Sprintf(forms.withSeconds, hour, minute, second, half);
    else if (minutes >= 0)
        text.Sprintf(forms.withoutSeconds, hour, minute, half);
    else
        text.Sprintf(forms.hourOnly, hour, half);
    out.Copy(text);
    return true;
}

bool cJXLanguageUtility::MakeDateString(int32 month, int32 day, uint32 year, cIHBString& out, DateFormat form)
{
    // Guards the index into the six forms; out is unchanged when the form is refused.
    if (form > kDateMonthYearAbbreviated)
        return false;
    cJXString yearText;
    // Pads to at least two digits, so year 5 prints as "05" and 2004 stays "2004".
    yearText.Sprintf("%02u", year);
    std::string text;
    const char* const* forms = JXChooseByLanguage(kDateFormsByLanguage, mLanguage, kMonthFirstDates);
    for (const char* part = forms[form]; *part; ++part)
    {
        // Must be a new string for each part, because the name lookups leave existing text in
        // place when they find no name.
        cJXString name;
        switch (*part)
        {
        case 'D':
            text += View(Decimal(day));
            break;
        case 'M':
            text += View(Decimal(month));
            break;
        case 'Y':
            text += View(yearText);
            break;
        case 'N':
            GetMonthName(uint8(month), name);
            text += View(name);
            break;
        case 'A':
            GetAbbrMonthName(uint8(month), name);
            text += View(name);
            break;
        default:
            text += *part;
        }
    }
    Assign(out, text);
    return true;
}

bool cJXLanguageUtility::GetCurrencySymbol(cIHBString& out)
{
    out.FromChar("$");
    return true;
}

bool cJXLanguageUtility::DoesCurrencySymbolPrecedeAmount()
{
    return JXHoldsLanguage(kSymbolFirst, mLanguage);
}

bool cJXLanguageUtility::IsSpaceBetweenCurrencySymbolAndAmount()
{
    return !JXHoldsLanguage(kSymbolUnspaced, mLanguage);
}

// Writes a separator for every language but returns false when the comma is only the default.
bool cJXLanguageUtility::GetThousandSeparator(cIHBString& out)
{
    if (JXHoldsLanguage(kSpaceThousands, mLanguage))
        out.Copy(mSeparator);
    else
        out.FromChar(JXHoldsLanguage(kDotThousands, mLanguage) ? "." : ",");
    return JXHoldsLanguage(kDotThousands | kCommaThousands | kSpaceThousands, mLanguage);
}

bool cJXLanguageUtility::GetDecimalSeparator(cIHBString& out)
{
    out.FromChar(JXHoldsLanguage(kCommaDecimal, mLanguage) ? "," : ".");
    return JXHoldsLanguage(kCommaDecimal | kDotDecimal, mLanguage);
}

// Inserts separators into the whole-number part of printed text, which may begin with padding
// spaces. The scan stops at the first other character, such as a decimal separator, and grouping
// works leftwards from there: "1234567" becomes "1234,567" and then "1,234,567". A space just
// before a group of three ends the work, so padding gets no separators.
void cJXLanguageUtility::GroupPrintedDigits(cJXString& printed)
{
    cJXString separator;
    GetThousandSeparator(separator);
    const std::string_view text = View(printed);
    uint32 position = 0;
    while (position < text.size() &&
           ((text[position] >= '0' && text[position] <= '9') || text[position] == ' '))
        ++position;
    // Moving left keeps the positions still to come valid; the view is taken
    // again each time, since an insertion may move the text.
    for (; position > 3 && View(printed)[position - 4] != ' '; position -= 3)
        printed.Insert(position - 3, separator);
}

cJXString cJXLanguageUtility::GroupDigits(uint64 magnitude)
{
    cJXString digits;
    digits.Sprintf("%llu", static_cast<unsigned long long>(magnitude));
    GroupPrintedDigits(digits);
    return digits;
}

// Joins sign, symbol and amount. With "$" and -5, English gives "-$5", Italian "-$ 5", French "-5
// $", Danish "$ -5" and Norwegian "$-5"; the gaps are mSeparator, a no-break space. A null symbol
// means the language's own.
cJXString cJXLanguageUtility::PlaceCurrency(const cJXString& amount, bool negative, const cIHBString* symbol)
{
    cJXString symbolText;
    if (symbol)
        symbolText.Copy(*symbol);
    else
        GetCurrencySymbol(symbolText);
    const std::string_view sign = View(symbolText);
    const std::string_view space = IsSpaceBetweenCurrencySymbolAndAmount() ? View(mSeparator) : "";

    std::string text;
    // Danish and Hebrew put the minus after the symbol and keep the gap even though Hebrew
    // otherwise writes the symbol without one.
    if (negative && (mLanguage == kDanish || mLanguage == kHebrew))
        text.append(sign).append(View(mSeparator)).append("-").append(View(amount));
    else if (negative && mLanguage == kNorwegian)
        text.append(sign).append("-").append(View(amount));
    else
    {
        if (negative)
            text = "-";
        if (DoesCurrencySymbolPrecedeAmount())
            text.append(sign).append(space).append(View(amount));
        else
            text.append(View(amount)).append(space).append(sign);
    }
    cJXString placed;
    Assign(placed, text);
    return placed;
}

bool cJXLanguageUtility::MakeNumberString(int64 value, cIHBString& out)
{
    // Unsigned negation also gives the magnitude of the most negative value.
    const uint64 magnitude = value < 0 ? 0 - uint64(value) : uint64(value);
    std::string text(View(GroupDigits(magnitude)));
    // Finnish puts the minus after the digits; the other languages put it in front.
    if (value < 0)
        text.insert(mLanguage == kFinnish ? text.size() : 0, "-");
    Assign(out, text);
    return true;
}

bool cJXLanguageUtility::MakeMoneyString(int64 amount, cIHBString& out, const cIHBString* symbol)
{
    const uint64 magnitude = amount < 0 ? 0 - uint64(amount) : uint64(amount);
    out.Copy(PlaceCurrency(GroupDigits(magnitude), amount < 0, symbol));
    return true;
}

bool cJXLanguageUtility::MakeFormattedMoneyString(double amount, cIHBString& out, const cIHBString& format,
                                                  const cIHBString* symbol)
{
    cJXNumberFormat parsed;
    if (!parsed.Parse(View(format)))
    {
        out.FromChar("");
        return false;
    }
    // Printed without its sign because PlaceCurrency adds the minus where the language wants it.
    cJXString printed = parsed.Print(std::fabs(amount));
    // The C library always prints '.'; the amount is shown the language's way.
    const uint64 point = printed.Find(".", 0, true);
    if (point != cIHBString::kNotFound)
    {
        cJXString decimal;
        GetDecimalSeparator(decimal);
        printed.Erase(uint32(point), 1);
        printed.Insert(uint32(point), decimal);
    }
    GroupPrintedDigits(printed);
    std::string text(View(parsed.Prefix()));
    // The format's prefix and suffix stay outside the sign and the currency symbol.
    text.append(View(PlaceCurrency(printed, amount < 0, symbol))).append(View(parsed.Suffix()));
    Assign(out, text);
    return true;
}

// Unlike the money version, this prints the signed value directly, with neither grouping nor the
// language's decimal separator. A format that cannot be parsed clears out and returns false.
bool cJXLanguageUtility::MakeFormattedNumberString(double value, cIHBString& out, const cIHBString& format)
{
    cJXNumberFormat parsed;
    if (!parsed.Parse(View(format)))
    {
        out.FromChar("");
        return false;
    }
    std::string text(View(parsed.Prefix()));
    text.append(View(parsed.Print(value))).append(View(parsed.Suffix()));
    Assign(out, text);
    return true;
}

void cJXLanguageUtility::ConvertToLowerCase(const cIHBString& in, cIHBString& out)
{
    ChangeCase(in, out, false);
}

void cJXLanguageUtility::ConvertToUpperCase(const cIHBString& in, cIHBString& out)
{
    ChangeCase(in, out, true);
}

// Both sides go through the system code page so that ignoring case can also work for letters
// outside ASCII. A result of 0 means equal, which the language manager's reverse lookups rely on.
int32 cJXLanguageUtility::CompareStrings(const cIHBString& first, const cIHBString& second,
                                         bool caseSensitive)
{
    return InSystemCodePage(first).CompareTo(InSystemCodePage(second), caseSensitive);
}

// The first row that lists the language wins. Language 13 is in both 1250 and 1251, so the answer
// is 1250, though DoesLanguageUseCharacterSet accepts either. Languages in no row get 1252.
int32 cJXLanguageUtility::GetCharacterSetFromLanguage()
{
    for (const sCharacterSet& set : kCharacterSets)
        if (JXHoldsLanguage(set.languages, mLanguage))
            return set.id;
    return 1252;
}

bool cJXLanguageUtility::DoesLanguageUseCharacterSet(int32 characterSet)
{
    for (const sCharacterSet& set : kCharacterSets)
        if (set.id == characterSet)
            return JXHoldsLanguage(set.languages, mLanguage);
    return false;
}

int32 cJXLanguageUtility::GetLanguageRoadDrivingSide()
{
    return JXHoldsLanguage(kLeftHandTraffic, mLanguage) ? 0 : 1;
}

int32 cJXLanguageUtility::GetMeasurementSystem()
{
    // Depends on the country, not the language: English with another country still gives 1.
    return mCountry == kUnitedStates ? 0 : 1;
}

bool cJXLanguageUtility::AreFirstAndLastNamesReversed()
{
    return JXHoldsLanguage(kEastAsian, mLanguage);
}

bool cJXLanguageUtility::DoesLanguageUseInputMethodEditing()
{
    return JXHoldsLanguage(kEastAsian, mLanguage);
}

bool cJXLanguageUtility::DoesLanguageUseMultiByteCharacters()
{
    // The answer depends on the encoding in use as well as the language. Under UTF-8, every
    // language but the two English ones counts as multi-byte; under a legacy page, only those in
    // kMultiByteInLegacyPages do.
    const int32 page = GetCurrentFrameworkCodePage();
    if (page == kJXCodePageBytes || page == kJXCodePageUTF16)
        return false;
    if (page == kJXCodePageUTF8)
        return mLanguage != kEnglish && mLanguage != kUKEnglish;
    return JXHoldsLanguage(kMultiByteInLegacyPages, mLanguage);
}
