/*
 * Declares the abstract interface through which callers look up languages and countries, switch
 * the current ones, obtain formatting utilities and convert money between locales. Most lookups
 * return a bool for success and deliver their result through a reference parameter, so the answer
 * has to be tested before the result is used. The numeric IDs tie the calls together: names and
 * ISO codes are turned into IDs, and the other calls take those IDs.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <list>

// Declarations are enough here, as these types appear only behind pointers and references or as
// the element of a list taken by reference. A caller that creates such a list needs the full
// cJXString.
class cIHBLanguageUtility;
class cIHBString;
class cJXString;

// Knows every language (IDs 1 to 44) and country (IDs 1 to 56) the system can
// name, which languages are installed and which are current. Wherever an ID
// is taken, 0 stands for the current language or country.
class cIHBLanguageManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0054B7D5;
    // Also the highest ID, since IDs start at 1: a loop over the languages runs from 1 to 44
    // inclusive. All of them stay below 64, the limit of a JXLanguageSet.
    static constexpr uint32 kLanguageCount = 44;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual void AddAvailableLanguage(uint32 language) = 0;
    virtual void RemoveAvailableLanguage(uint32 language) = 0;
    virtual uint32 GetCurrentLanguage() = 0;
    virtual bool SetCurrentLanguage(uint32 language) = 0;
    virtual bool CanSwitchToLanguage(uint32 language) = 0;
    virtual uint32 GetCurrentSystemLanguage() = 0;
    virtual uint32 GetSystemLanguageFromLanguage(uint32 language) = 0;
    virtual uint32 GetLanguageFromSystemLanguage(uint32 systemLanguage) = 0;
    virtual bool GetLanguageRuntimeLibraryName(cIHBString& out, uint32 language) = 0;
    // Steps language on to the next available one; false past the last.
    virtual bool GetNextAvailableLanguage(uint32& language) = 0;
    virtual bool GetLanguageDirectoryName(cIHBString& out, uint32 language) = 0;
    virtual bool GetLanguageEnglishName(cIHBString& out, uint32 language) = 0;
    virtual bool GetLanguageLocalName(cIHBString& out, uint32 language) = 0;
    // In the lookups from a name or code, the text is the input although it is a non-const
    // reference, so a const string cannot be passed. The ID is the output.
    virtual bool GetLanguageIDFromLanguageEnglishName(cIHBString& name, uint32& language) = 0;
    virtual bool GetLanguageIDFromLanguageLocalName(cIHBString& name, uint32& language) = 0;
    virtual bool GetLanguageEnglishNameFromLanguageID(cIHBString& out, uint32 language) = 0;
    virtual bool GetLanguageLocalNameFromLanguageID(cIHBString& out, uint32 language) = 0;
    // The base language of a regional variant.
    virtual uint32 GetLanguageIDAlias(uint32 language) = 0;
    virtual bool GetISO639LanguageCodeFromLanguageID(cIHBString& out, uint32 language) = 0;
    virtual bool GetISO639LanguageIDFromLanguageCode(cIHBString& code, uint32& language) = 0;
    virtual bool GetISO3166CountryCodeFromCountryID(cIHBString& out, uint32 country) = 0;
    virtual bool GetISO3166CountryIDFromCountryCode(cIHBString& code, uint32& country) = 0;
    virtual uint32 GetCurrentCountry() = 0;
    virtual bool SetCurrentCountry(uint32 country) = 0;
    virtual uint32 GetPrimaryLanguageForCountry(uint32 country) = 0;
    virtual uint32 GetDefaultCountryForLanguage(uint32 language) = 0;
    virtual uint32 GetCurrentSystemCountry() = 0;
    // Signed, unlike the other country parameters; the IDs 1 to 56 convert without change.
    virtual bool CanSwitchToCountry(int32 country) = 0;
    virtual bool GetCountryEnglishName(cIHBString& out, uint32 country) = 0;
    virtual bool GetCountryLocalName(cIHBString& out, uint32 country) = 0;
    virtual bool GetCountryIDFromCountryEnglishName(cIHBString& name, uint32& country) = 0;
    virtual bool GetCountryIDFromCountryLocalName(cIHBString& name, uint32& country) = 0;
    // The shared utility of the current language; no reference is added.
    virtual cIHBLanguageUtility* GetLanguageUtility(uint32 language) = 0;
    // A new utility with one reference owned by the caller.
    virtual cIHBLanguageUtility* GetNewLanguageUtility(uint32 language) = 0;
    virtual float GetExchangeRateForLocale(uint32 locale) = 0;
    // The rate comes first. float and uint32 convert into each other implicitly, so swapped
    // arguments would still compile.
    virtual void SetExchangeRateForLocale(float rate, uint32 locale) = 0;
    // The type of out selects the overload, because a reference must match exactly. An int32
    // amount widens for an int64 out, but an int64 amount with an int32 out is narrowed before the
    // call.
    virtual bool ConvertMoneyFromBaseToLocale(int32 amount, int32& out, uint32 locale) = 0;
    virtual bool ConvertMoneyFromBaseToLocale(int64 amount, int64& out, uint32 locale) = 0;
    virtual bool ConvertMoneyFromLocaleToLocale(int32 amount, uint32 fromLocale, int32& out,
                                                uint32 toLocale) = 0;
    virtual bool ConvertMoneyFromLocaleToLocale(int64 amount, uint32 fromLocale, int64& out,
                                                uint32 toLocale) = 0;
    ~cIHBLanguageManager() override = default;
    virtual void GetAllAvailableLanguagesIntoStringList(std::list<cJXString>& names) = 0;
    virtual void GetAllAvailableLanguagesIntoIntList(std::list<uint32>& languages) = 0;
};
