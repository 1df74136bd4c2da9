#pragma once
#include "HBFrame/HBWWW/CookieData.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>
#include <unordered_map>
#include <vector>

class cJXURL;

// The HTTP cookies servers set: which go back to an address, the Cookie
// header text for it, and a data file that keeps them across runs.
class cJXCookieManager
{
public:
    static constexpr uint32 kDefaultCookieLimit = 16384;
    static constexpr const char* kDefaultCookieDataIniFileName = "CookieData.ini";
    static constexpr const char* kDefaultCookieDataIniFileSection = "CookieData";

    cJXCookieManager();
    virtual ~cJXCookieManager();
    cJXCookieManager(const cJXCookieManager&) = delete;
    cJXCookieManager& operator=(const cJXCookieManager&) = delete;

    virtual bool Init();
    virtual bool Shutdown();
    virtual uint32 AddRef();
    virtual uint32 Release();
    // Writes the data file's texts as hexadecimal.
    virtual void SetShouldEncryptCookieDataFile(bool binary);
    virtual bool GetCookieDataFilePath(cJXString& path);
    // A different path replaces the cookies in memory by those of its file.
    virtual bool SetCookieDataFilePath(const cJXString& path);
    // A cookie from a server's header for url (null: from the data file).
    // False when it is refused or has expired.
    virtual bool AddCookie(const std::string& text, const cJXString* url);
    virtual bool AddCookie(const CookieData& cookie, const cJXString* url);
    virtual bool RemoveAllCookies();
    // The Cookie header for the address; true when it is not empty.
    virtual bool GetCookieTextForURL(const cJXString& url, std::string& header);
    virtual bool GetCookieTextForURL(cJXURL& url, std::string& header);
    // Copies at most count cookies; count becomes the number copied.
    virtual bool EnumCookies(CookieData* out, uint32& count);
    virtual bool ParseCookieText(CookieData& cookie, const cJXString* url);
    virtual bool GetCookieDataForURL(const cJXString& url, CookieData& out, uint32 index);
    virtual bool GetCookieDataForURL(cJXURL& url, CookieData& out, uint32 index);
    virtual bool ClearCookieDataFile();
    virtual bool ReadCookieDataFile();
    virtual bool WriteCookieDataFile();
    // Seconds since 1970.
    virtual uint32 GetTimeNow();

    uint32 GetCookieCount();

private:
    int32 GetEquivalentCookieDataIndex(const CookieData& cookie) const;
    uint32 RemoveOldestCookies(uint32 count, const std::string* domainFilter);
    uint32 RemoveExpiredCookies();
    bool GetCookieDataForURL(cJXURL& url, const CookieData** out, uint32 index);
    bool PassesURLChecks(const CookieData& cookie, cJXURL& url) const;
    bool MatchesURL(const CookieData& cookie, cJXURL& url, uint32 now) const;
    void ApplyAttribute(CookieData& cookie, const std::string& name, const std::string& value,
                        const cJXURL* url);
    void SetMaxAge(CookieData& cookie, const std::string& value);
    void ApplyDefaults(CookieData& cookie, const cJXURL* url) const;
    bool ReadCookieTexts(std::vector<std::string>& texts);
    // Every change of mCookies goes through these, so that the count of
    // equivalent cookies spares a full scan for a cookie that has none.
    void AppendCookie(const CookieData& cookie);
    std::vector<CookieData>::iterator EraseCookie(std::vector<CookieData>::iterator cookie);
    void ClearCookies();
    std::string BuildCookieDataFile();

    bool mbInitialized = false;
    uint32 mnRefCount = 0;
    bool mbBinaryDataFile = false;
    uint32 mnCookieLimit = kDefaultCookieLimit;
    cJXCriticalSection mLock;
    std::vector<CookieData> mCookies;
    std::unordered_map<std::string, uint32> mEquivalents;
    cJXString mDataFilePath = kDefaultCookieDataIniFileName;
};
