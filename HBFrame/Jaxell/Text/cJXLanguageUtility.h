#pragma once
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// The language utility of one language. The language manager embeds the
// current language's utility (never released) and creates others on request
// with one reference.
class cJXLanguageUtility : public cIHBLanguageUtility
{
public:
    static constexpr uint32 kUnitedStates = 54;

    explicit cJXLanguageUtility(uint32 language, uint32 refCount = 0);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool Init() override;
    bool Shutdown() override;
    bool GetDayName(uint8 index, cIHBString& out) override;
    bool GetAbbrDayName(uint8 index, cIHBString& out) override;
    bool GetMonthName(uint8 index, cIHBString& out) override;
    bool GetAbbrMonthName(uint8 index, cIHBString& out) override;
    bool MakeTimeString(int32 hours, int32 minutes, int32 seconds, cIHBString& out) override;
    bool MakeDateString(int32 month, int32 day, uint32 year, cIHBString& out, DateFormat form) override;
    bool GetCurrencySymbol(cIHBString& out) override;
    bool DoesCurrencySymbolPrecedeAmount() override;
    bool IsSpaceBetweenCurrencySymbolAndAmount() override;
    bool GetThousandSeparator(cIHBString& out) override;
    bool GetDecimalSeparator(cIHBString& out) override;
    bool MakeMoneyString(int64 amount, cIHBString& out, const cIHBString* symbol) override;
    bool MakeFormattedMoneyString(double amount, cIHBString& out, const cIHBString& format,
                                  const cIHBString* symbol) override;
    bool MakeNumberString(int64 value, cIHBString& out) override;
    bool MakeFormattedNumberString(double value, cIHBString& out, const cIHBString& format) override;
    void ConvertToLowerCase(const cIHBString& in, cIHBString& out) override;
    void ConvertToUpperCase(const cIHBString& in, cIHBString& out) override;
    int32 CompareStrings(const cIHBString& first, const cIHBString& second, bool caseSensitive) override;
    int32 GetCharacterSetFromLanguage() override;
    bool DoesLanguageUseCharacterSet(int32 characterSet) override;
    int32 GetLanguageRoadDrivingSide() override;
    int32 GetMeasurementSystem() override;
    bool AreFirstAndLastNamesReversed() override;
    bool DoesLanguageUseInputMethodEditing() override;
    bool DoesLanguageUseMultiByteCharacters() override;
    ~cJXLanguageUtility() override = default;
    void SetLanguage(uint32 language) override;
    void SetCountry(uint32 country) override;

    // Name texts are UTF-8; this turns one into the framework's code page.
    void ConvertUTF8StringToDestinationFormat(cIHBString& text);

private:
    using NameTable = const char* const* (*)(uint32 language);

    // Writes entry index (from 1) of the language's table, when there is one,
    // and then falls back to "Untranslated" for an empty text.
    bool GetName(NameTable table, uint32 count, uint8 index, cIHBString& out);
    // The digits of magnitude, grouped in threes with the thousands separator.
    cJXString GroupDigits(uint64 magnitude);
    // amount (already printed) with the symbol, the sign and their spacing.
    cJXString PlaceCurrency(const cJXString& amount, bool negative, const cIHBString* symbol);
    // Groups the leading digits of printed the way GroupDigits does.
    void GroupPrintedDigits(cJXString& printed);

    uint32 mRefCount;
    uint32 mLanguage;
    uint32 mCountry = kUnitedStates;
    cJXString mSeparator;
};
