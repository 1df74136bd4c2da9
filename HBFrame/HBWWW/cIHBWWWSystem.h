#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "HBFrame/Jaxell/cJXURL.h"

#include <string>

class cIHBMessageTarget2;
class cIHBWWWSystemURLHandler;
class cJXString;

// The web system: HTML pages, their links and the network cache. A load is a
// job; its result reaches the job's target as a message of type
// kMsgJobResult (first pointer the web system, second word non-zero on
// success, third pointer the job).
class cIHBWWWSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x449B1912;
    static constexpr uint32 kClassID = 0x849B190A;
    static constexpr uint32 kServiceID = 0x449B1939;
    static constexpr uint32 kMsgJobResult = 0x75758483;
    static constexpr uint32 kMsgJobUpdate = 0x75758484;

    // Whether a job keeps what it loaded in memory for its target.
    enum RAMDataPreference : uint32
    {
        kRAMDataDefault = 0,
        kRAMDataKeep = 1,
        kRAMDataDiscard = 2,
    };

    // One load: what was asked and, once done, what came back.
    struct Job
    {
        uint32 mnJobID = 0;
        cJXURL mURL;
        cIHBMessageTarget2* mpTarget = nullptr;
        RAMDataPreference mRAMDataPreference = kRAMDataDefault;
        void* mpCustomData = nullptr;
        bool mbNewURL = true;
        bool mbSucceeded = false;
        std::string msDocument;
    };

    virtual bool Init() = 0;
    virtual bool SetCacheDirectory(const cJXString& folder) = 0;
    virtual void SetCacheUsage(bool use) = 0;
    virtual void SetCookieUsage(bool use) = 0;
    virtual bool PostInit() = 0;
    virtual bool AddURLHandler(cIHBWWWSystemURLHandler* handler) = 0;

    // Starts a load for the target (the default target when null); a URL
    // handler that takes the address answers before the call returns. The
    // job number, or 0 when nothing takes the address.
    virtual uint32 LoadDocument(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                                void* customData, bool newURL) = 0;
    virtual uint32 LoadDocument(const cJXString& url, cIHBMessageTarget2* target,
                                RAMDataPreference preference, void* customData, bool newURL) = 0;
    // The job's result is not delivered any more.
    virtual bool CancelDocumentLoadRequest(uint32 jobID) = 0;

protected:
    ~cIHBWWWSystem() override = default;
};
