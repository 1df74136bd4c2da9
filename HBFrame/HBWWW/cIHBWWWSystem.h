#pragma once
#include "HBFrame/Jaxell/Files/cJXURL.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>

class cIHBMessageTarget2;
class cIHBWWWSystemURLHandler;
class cJXCookieManager;
class cJXFTPClient;
class cJXHTTPClient;
class NetworkFileCache;

// The web system: HTML pages, their links, the cookie store and the network
// cache. A load is a job; its result reaches the job's target as a message
// of type kMsgJobResult (first pointer the web system, second word non-zero
// on success, third pointer the job).
class cIHBWWWSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x449B1912;
    static constexpr uint32 kClassID = 0x849B190A;
    static constexpr uint32 kServiceID = 0x449B1939;
    static constexpr uint32 kMsgJobResult = 0x75758483;
    static constexpr uint32 kMsgJobUpdate = 0x75758484;

    // Whether a job hands its target the document's bytes or the path of a
    // local file that holds them.
    enum RAMDataPreference : uint32
    {
        // Always the bytes.
        kRAMDataDefault = 0,
        // The bytes of a file below kRAMDataKeepLimit bytes, else the path.
        kRAMDataKeep = 1,
        // The path.
        kRAMDataDiscard = 2,
        // The path, whatever comes.
        kRAMDataPathOnly = 3,
        // Chosen by the address's kind of document before the load starts.
        kRAMDataByType = 4,
    };
    static constexpr uint32 kRAMDataKeepLimit = 500000;

    enum JobKind : uint32
    {
        kJobLocal = 0,
        kJobHTTP = 1,
        kJobHTTPCached = 2,
        kJobFTP = 3,
    };

    // One load: what was asked and, once done, what came back. It belongs to
    // the web system and is valid only while its message is delivered.
    struct Job
    {
        uint32 mnJobID = 0;
        uint32 mnKind = kJobLocal;
        cJXString msURL;
        uint32 mnSuccess = 0;
        uint32 mnStartTime = 0;
        uint32 mnPercentDone = 0;
        RAMDataPreference mRAMDataPreference = kRAMDataDefault;
        bool mbDataIsPath = false;
        std::string msDocument;
        uint32 mnClientJobID = 0;
        void* mpClientJobRecord = nullptr;
        void* mpReserved = nullptr;
        cIHBMessageTarget2* mpTarget = nullptr;
        void* mpCustomData = nullptr;
    };

    // Three values of a network client's progress report.
    struct JobUpdate
    {
        uint32 mnValues[3] = {};
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Starts the cache and the cookie store.
    virtual bool PostInit() = 0;
    virtual void SetDefaultNotificationTarget(cIHBMessageTarget2* target) = 0;
    virtual cIHBMessageTarget2* GetDefaultNotificationTarget() = 0;
    virtual void SetDefaultCustomData(void* data) = 0;
    virtual void* GetDefaultCustomData() = 0;
    virtual bool GetCacheDirectory(cJXString& folder) = 0;
    // The folder of the cache and of the cookie store's data file.
    virtual bool SetCacheDirectory(const cJXString& folder) = 0;
    virtual void SetCookieUsage(bool use) = 0;
    virtual bool GetCookieUsage() = 0;
    virtual void SetCacheUsage(bool use) = 0;
    virtual bool GetCacheUsage() = 0;

    virtual uint32 LoadDocument(const cJXString& url, cIHBMessageTarget2* target,
                                RAMDataPreference preference, void* customData, bool newURL) = 0;
    // Starts a load for the target (the default target when null); a URL
    // handler or the file loader answers before the call returns. The job
    // number, or 0 when nothing takes the address.
    virtual uint32 LoadDocument(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                                void* customData, bool newURL) = 0;
    // 2 while the job is pending, else 0.
    virtual uint32 GetDocumentLoadStatus(uint32 jobID) = 0;
    virtual Job* GetJob(uint32 jobID) = 0;
    virtual uint32 HTTPClientJobIDFromWWWSystemJobID(uint32 jobID) = 0;
    virtual uint32 FTPClientJobIDFromWWWSystemJobID(uint32 jobID) = 0;
    // The job's result is not delivered any more.
    virtual bool CancelDocumentLoadRequest(uint32 jobID) = 0;
    virtual uint32 CancelAllDocumentLoadRequests() = 0;
    // Whether the cache holds a valid entry for the address.
    virtual bool IsVisitedURL(const cJXString& url) = 0;
    virtual bool AddURLHandler(cIHBWWWSystemURLHandler* handler) = 0;
    virtual void RemoveURLHandler(cIHBWWWSystemURLHandler* handler) = 0;
    virtual void RemoveAllURLHandlers() = 0;
    virtual cJXHTTPClient* GetHTTPClient() = 0;
    virtual cJXFTPClient* GetFTPClient() = 0;
    virtual NetworkFileCache* GetNetworkFileCache() = 0;
    virtual cJXCookieManager* GetCookieManager() = 0;
    // The game's user data folder: local file addresses may name files in it
    // as in the game's data folders.
    virtual void SetUserDataDirectory(const cJXString& folder) = 0;

protected:
    ~cIHBWWWSystem() override = default;
};
