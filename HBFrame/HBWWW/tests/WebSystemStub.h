/*
 * Gives the web system calls listed here a body that ignores its arguments and keeps nothing.
 * Set-up and configuration calls report success, while loads, lookups and cancels answer 0, false
 * or null, as a system without jobs would.
 */
#pragma once
#include "HBFrame/HBWWW/cIHBWWWSystem.h"

// A web system that does nothing: test doubles derive from it and override
// only what their test watches.
class cWebSystemStub : public cIHBWWWSystem
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool PostInit() override { return true; }
    void SetDefaultNotificationTarget(cIHBMessageTarget2*) override {}
    // Stays null whatever was passed to the setter; the same goes for the custom data and the
    // usage flags.
    cIHBMessageTarget2* GetDefaultNotificationTarget() override { return nullptr; }
    void SetDefaultCustomData(void*) override {}
    void* GetDefaultCustomData() override { return nullptr; }
    // Reports success but leaves the caller's string as it was.
    bool GetCacheDirectory(cJXString&) override { return true; }
    bool SetCacheDirectory(const cJXString&) override { return true; }
    void SetCookieUsage(bool) override {}
    bool GetCookieUsage() override { return false; }
    void SetCacheUsage(bool) override {}
    bool GetCacheUsage() override { return false; }
    // No job is started and no result message is sent. A test whose code waits for an answer has
    // to override this and send one itself.
    uint32 LoadDocument(const cJXString&, cIHBMessageTarget2*, RAMDataPreference, void*, bool) override
    {
        return 0;
    }
    uint32 LoadDocument(cJXURL&, cIHBMessageTarget2*, RAMDataPreference, void*, bool) override { return 0; }
    uint32 GetDocumentLoadStatus(uint32) override { return 0; }
    Job* GetJob(uint32) override { return nullptr; }
    uint32 HTTPClientJobIDFromWWWSystemJobID(uint32) override { return 0; }
    uint32 FTPClientJobIDFromWWWSystemJobID(uint32) override { return 0; }
    bool CancelDocumentLoadRequest(uint32) override { return false; }
    uint32 CancelAllDocumentLoadRequests() override { return 0; }
    bool IsVisitedURL(const cJXString&) override { return false; }
    // Answers true without storing the handler or taking a reference, so the handler is never
    // asked.
    bool AddURLHandler(cIHBWWWSystemURLHandler*) override { return true; }
    void RemoveURLHandler(cIHBWWWSystemURLHandler*) override {}
    void RemoveAllURLHandlers() override {}
    // Code that goes on to use a client, the file cache or the cookie manager needs a double that
    // overrides the getter.
    cJXHTTPClient* GetHTTPClient() override { return nullptr; }
    cJXFTPClient* GetFTPClient() override { return nullptr; }
    NetworkFileCache* GetNetworkFileCache() override { return nullptr; }
    cJXCookieManager* GetCookieManager() override { return nullptr; }
    void SetUserDataDirectory(const cJXString&) override {}
};
