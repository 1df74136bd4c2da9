/*
 * Declares the service that maps language and country IDs to names and codes and back, and that
 * holds the current selection. The class joins the language manager interface to the shared
 * service base, which supplies its reference count and service identity. Callers normally list the
 * available languages first, then select one, and from then on may pass 0 to the lookups to mean
 * the current selection. Its private state is small: the available set, the two current IDs and
 * one utility kept in step with them.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cJXLanguageUtility.h"

#include <set>

// The language manager service: the tables of languages and countries, the
// installed languages and the current language and country.
class cJXLanguageManager : public cIHBLanguageManager, public cJXSystemService
{
public:
    static constexpr uint32 kServiceID = 0x441E5070;
    static constexpr int32 kServicePriority = -3000000;
    // Must equal the number of rows in kCountries, because the bounds check and the array size
    // both use it.
    static constexpr uint32 kCountryCount = 56;
    // Reverse country lookups run one ID past the table, whose forward
    // lookups give their fallback texts: "UnitedStates" names it.
    static constexpr uint32 kLastCountryLookedUp = kCountryCount + 1;
    // These defaults are positions in the tables, counted from 1, so reordering the rows would
    // change what they select.
    static constexpr uint32 kEnglish = 1;
    static constexpr uint32 kUnitedStates = 54;

    cJXLanguageManager();
    ~cJXLanguageManager() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    void AddAvailableLanguage(uint32 language) override;
    void RemoveAvailableLanguage(uint32 language) override;
    uint32 GetCurrentLanguage() override;
    // Switches only the character-type locale: numbers written to files
    // must keep '.' whatever the language.
    bool SetCurrentLanguage(uint32 language) override;
    bool CanSwitchToLanguage(uint32 language) override;
    uint32 GetCurrentSystemLanguage() override;
    uint32 GetSystemLanguageFromLanguage(uint32 language) override;
    uint32 GetLanguageFromSystemLanguage(uint32 systemLanguage) override;
    bool GetLanguageRuntimeLibraryName(cIHBString& out, uint32 language) override;
    // Takes the previous ID and replaces it with the next selectable one; begin with 0.
    bool GetNextAvailableLanguage(uint32& language) override;
    bool GetLanguageDirectoryName(cIHBString& out, uint32 language) override;
    bool GetLanguageEnglishName(cIHBString& out, uint32 language) override;
    // Text already in out survives if the language has no local name.
    bool GetLanguageLocalName(cIHBString& out, uint32 language) override;
    bool GetLanguageIDFromLanguageEnglishName(cIHBString& name, uint32& language) override;
    bool GetLanguageIDFromLanguageLocalName(cIHBString& name, uint32& language) override;
    bool GetLanguageEnglishNameFromLanguageID(cIHBString& out, uint32 language) override;
    bool GetLanguageLocalNameFromLanguageID(cIHBString& out, uint32 language) override;
    uint32 GetLanguageIDAlias(uint32 language) override;
    bool GetISO639LanguageCodeFromLanguageID(cIHBString& out, uint32 language) override;
    bool GetISO639LanguageIDFromLanguageCode(cIHBString& code, uint32& language) override;
    bool GetISO3166CountryCodeFromCountryID(cIHBString& out, uint32 country) override;
    bool GetISO3166CountryIDFromCountryCode(cIHBString& code, uint32& country) override;
    uint32 GetCurrentCountry() override;
    bool SetCurrentCountry(uint32 country) override;
    uint32 GetPrimaryLanguageForCountry(uint32 country) override;
    uint32 GetDefaultCountryForLanguage(uint32 language) override;
    uint32 GetCurrentSystemCountry() override;
    bool CanSwitchToCountry(int32 country) override;
    bool GetCountryEnglishName(cIHBString& out, uint32 country) override;
    bool GetCountryLocalName(cIHBString& out, uint32 country) override;
    bool GetCountryIDFromCountryEnglishName(cIHBString& name, uint32& country) override;
    bool GetCountryIDFromCountryLocalName(cIHBString& name, uint32& country) override;
    // Borrowed pointer with no reference added; null unless language is 0 or the current one.
    cIHBLanguageUtility* GetLanguageUtility(uint32 language) override;
    // The caller owns the returned reference and must release it.
    cIHBLanguageUtility* GetNewLanguageUtility(uint32 language) override;
    float GetExchangeRateForLocale(uint32 locale) override;
    void SetExchangeRateForLocale(float rate, uint32 locale) override;
    bool ConvertMoneyFromBaseToLocale(int32 amount, int32& out, uint32 locale) override;
    bool ConvertMoneyFromBaseToLocale(int64 amount, int64& out, uint32 locale) override;
    bool ConvertMoneyFromLocaleToLocale(int32 amount, uint32 fromLocale, int32& out,
                                        uint32 toLocale) override;
    bool ConvertMoneyFromLocaleToLocale(int64 amount, uint32 fromLocale, int64& out,
                                        uint32 toLocale) override;
    void GetAllAvailableLanguagesIntoStringList(std::list<cJXString>& names) override;
    void GetAllAvailableLanguagesIntoIntList(std::list<uint32>& languages) override;

private:
    using LanguageText = bool (cJXLanguageManager::*)(cIHBString&, uint32);

    uint32 ResolveLanguage(uint32 language) const;
    uint32 ResolveCountry(uint32 country) const;
    // Tries every ID from 1 to last with the forward lookup until its text
    // matches name without regard to case. The text counts whether or not
    // the forward lookup succeeds, so a fallback text finds its ID too.
    bool FindID(LanguageText forward, uint32 last, cIHBString& name, uint32& id, uint32 fallback);

    // Empty means that no restriction applies, not that nothing is available.
    std::set<uint32> mAvailableLanguages;
    // Neither current ID is ever 0, since the setters replace 0 with a default. The Resolve
    // functions depend on this: 0 would otherwise resolve to itself.
    uint32 mCurrentLanguage = kEnglish;
    uint32 mCurrentCountry = kUnitedStates;
    // Held by value, so it lives exactly as long as the manager; pointers from GetLanguageUtility
    // must not outlast it.
    cJXLanguageUtility mUtility{kEnglish};
};
