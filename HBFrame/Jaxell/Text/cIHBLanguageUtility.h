#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// Names and formats things the way one language does: day and month names,
// times, dates, numbers and money, and a few facts about the language. Name
// texts are UTF-8.
class cIHBLanguageUtility : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1054B7D5;

    // The six date forms of MakeDateString.
    enum DateFormat : uint32
    {
        kDateNumeric = 0,          // day, month and year as numbers
        kDateMonthYearNumeric = 1, // month and year as numbers
        kDateLong = 2,             // with the month's name
        kDateMonthYearLong = 3,    // month name and year
        kDateAbbreviated = 4,      // with the abbreviated month name
        kDateMonthYearAbbreviated = 5
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // index 1 is Monday, 7 Sunday. Without a name the caller's text stands;
    // an empty result becomes "Untranslated" and the answer is false.
    virtual bool GetDayName(uint8 index, cIHBString& out) = 0;
    virtual bool GetAbbrDayName(uint8 index, cIHBString& out) = 0;
    // index 1 is January, 12 December; otherwise as GetDayName.
    virtual bool GetMonthName(uint8 index, cIHBString& out) = 0;
    virtual bool GetAbbrMonthName(uint8 index, cIHBString& out) = 0;
    // A negative seconds value leaves the seconds out; then a negative
    // minutes value leaves the minutes out too.
    virtual bool MakeTimeString(int32 hours, int32 minutes, int32 seconds, cIHBString& out) = 0;
    // False, with out untouched, for a form above 5.
    virtual bool MakeDateString(int32 month, int32 day, uint32 year, cIHBString& out, DateFormat form) = 0;
    virtual bool GetCurrencySymbol(cIHBString& out) = 0;
    virtual bool DoesCurrencySymbolPrecedeAmount() = 0;
    virtual bool IsSpaceBetweenCurrencySymbolAndAmount() = 0;
    // False, with "," or ".", for a language without its own separator.
    virtual bool GetThousandSeparator(cIHBString& out) = 0;
    virtual bool GetDecimalSeparator(cIHBString& out) = 0;
    // A null symbol means the language's own.
    virtual bool MakeMoneyString(int64 amount, cIHBString& out, const cIHBString* symbol) = 0;
    // format holds text around exactly one f, e or g conversion; any other
    // format is refused with false and an empty out.
    virtual bool MakeFormattedMoneyString(double amount, cIHBString& out, const cIHBString& format,
                                          const cIHBString* symbol) = 0;
    virtual bool MakeNumberString(int64 value, cIHBString& out) = 0;
    // The same formats as MakeFormattedMoneyString are accepted.
    virtual bool MakeFormattedNumberString(double value, cIHBString& out, const cIHBString& format) = 0;
    virtual void ConvertToLowerCase(const cIHBString& in, cIHBString& out) = 0;
    virtual void ConvertToUpperCase(const cIHBString& in, cIHBString& out) = 0;
    // Negative, 0 or positive, as strcmp.
    virtual int32 CompareStrings(const cIHBString& first, const cIHBString& second, bool caseSensitive) = 0;
    virtual int32 GetCharacterSetFromLanguage() = 0;
    virtual bool DoesLanguageUseCharacterSet(int32 characterSet) = 0;
    // 0 drives on the left, 1 on the right.
    virtual int32 GetLanguageRoadDrivingSide() = 0;
    // 0 for the United States' units, 1 for metric.
    virtual int32 GetMeasurementSystem() = 0;
    virtual bool AreFirstAndLastNamesReversed() = 0;
    virtual bool DoesLanguageUseInputMethodEditing() = 0;
    virtual bool DoesLanguageUseMultiByteCharacters() = 0;
    ~cIHBLanguageUtility() override = default;
    virtual void SetLanguage(uint32 language) = 0;
    virtual void SetCountry(uint32 country) = 0;
};
