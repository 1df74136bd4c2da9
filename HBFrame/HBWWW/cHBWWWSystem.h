#pragma once
#include "HBFrame/HBWWW/cIHBWWWSystem.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

#include <list>
#include <string>
#include <vector>

class HTTPMessage;
class cIHBMessage2Standard;

// The web system service. Every load completes inside the call that starts
// it: URL handlers and local files answer at once, and no network loader
// opens a connection on this platform. It owns the cookie store and the
// network file cache and gives them their folder.
class cHBWWWSystem : public cIHBMessageTarget2, public cIHBWWWSystem, public cJXSystemService
{
public:
    static constexpr int32 kPriority = 0;
    static constexpr const char* kWWWSystemCookieDataIniFileName = "CookieData.ini";
    // Messages of the network clients.
    static constexpr uint32 kMsgHTTPClientJobUpdate = 0x789AF323;
    static constexpr uint32 kMsgHTTPClientJobResult = 0x789AF322;
    static constexpr uint32 kMsgFTPClientJobUpdate = 0xC4ECCD8D;
    static constexpr uint32 kMsgFTPClientJobResult = 0xC4ECCD8C;
    static constexpr uint32 kMaxCookieHeaders = 32;

    // What a network client's job record starts with.
    struct ClientJob
    {
        uint32 mnClientJobID = 0;
        // The local file that holds what the client fetched.
        std::string msLocalPath;
    };

    cHBWWWSystem();
    ~cHBWWWSystem() override;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool DoMessage(cIHBMessage2* message) override;

    bool Init() override;
    bool Shutdown() override;
    bool PostInit() override;
    void SetDefaultNotificationTarget(cIHBMessageTarget2* target) override;
    cIHBMessageTarget2* GetDefaultNotificationTarget() override { return mpDefaultTarget; }
    void SetDefaultCustomData(void* data) override { mpDefaultCustomData = data; }
    void* GetDefaultCustomData() override { return mpDefaultCustomData; }
    bool GetCacheDirectory(cJXString& folder) override;
    bool SetCacheDirectory(const cJXString& folder) override;
    void SetCookieUsage(bool use) override { mbCookieUsage = use; }
    bool GetCookieUsage() override { return mbCookieUsage; }
    void SetCacheUsage(bool use) override { mbCacheUsage = use; }
    bool GetCacheUsage() override { return mbCacheUsage; }
    uint32 LoadDocument(const cJXString& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                        void* customData, bool newURL) override;
    uint32 LoadDocument(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                        void* customData, bool newURL) override;
    uint32 GetDocumentLoadStatus(uint32 jobID) override;
    Job* GetJob(uint32 jobID) override;
    uint32 HTTPClientJobIDFromWWWSystemJobID(uint32 jobID) override;
    uint32 FTPClientJobIDFromWWWSystemJobID(uint32 jobID) override;
    bool CancelDocumentLoadRequest(uint32 jobID) override;
    uint32 CancelAllDocumentLoadRequests() override;
    bool IsVisitedURL(const cJXString& url) override;
    bool AddURLHandler(cIHBWWWSystemURLHandler* handler) override;
    void RemoveURLHandler(cIHBWWWSystemURLHandler* handler) override;
    void RemoveAllURLHandlers() override;
    cJXHTTPClient* GetHTTPClient() override { return nullptr; }
    cJXFTPClient* GetFTPClient() override { return nullptr; }
    NetworkFileCache* GetNetworkFileCache() override { return mpCache; }
    cJXCookieManager* GetCookieManager() override { return mpCookies; }
    void SetUserDataDirectory(const cJXString& folder) override;

    virtual uint32 LoadFileDocument(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                                    void* customData);
    virtual uint32 LoadHTTPDocument(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                                    void* customData, bool newURL);
    virtual uint32 LoadFTPDocument(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                                   void* customData);
    virtual uint32 LoadNNTPDocument(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                                    void* customData);
    virtual bool AddHTTPJobToCache(Job* job, void* data);
    virtual bool GetRAMDataPreferenceFromMIMEType(cJXURL& url, RAMDataPreference& preference);
    virtual bool RetrieveAnyPresentCookies(const HTTPMessage& message);
    virtual void DoHTTPJobUpdateMessage(cIHBMessage2Standard& message);
    virtual void DoHTTPJobResultMessage(cIHBMessage2Standard& message);
    virtual void DoFTPJobUpdateMessage(cIHBMessage2Standard& message);
    virtual void DoFTPJobResultMessage(cIHBMessage2Standard& message);
    virtual bool SendJobResultNotification(cIHBMessageTarget2* target, Job* job);
    virtual bool SendJobUpdateNotification(cIHBMessageTarget2* target, Job* job, JobUpdate* update);

protected:
    // The folders local file addresses may name: the game's data and plug-in
    // folders, the cache folder and the user data folder the game names.
    virtual std::vector<std::string> GetLocalFileFolders();

private:
    bool IsURLHandler(cIHBWWWSystemURLHandler* handler) const;
    uint32 NextJobID();
    Job MakeJob(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference preference, void* customData);
    uint32 LoadFromHandler(cIHBWWWSystemURLHandler& handler, cJXURL& url, cIHBMessageTarget2* target,
                           RAMDataPreference preference, void* customData);
    bool FindLocalFile(cJXURL& url, std::string& path);
    void ReadLocalFile(Job& job, const std::string& path);
    void DoJobUpdate(cIHBMessage2Standard& message);
    // The pending job of a network client's job; under the lock.
    std::list<Job>::iterator FindClientJob(uint32 clientJobID);
    uint32 FinishJob(Job& job, cIHBMessageTarget2* target, uint32 result);

    bool mbInitialized = false;
    uint32 mnLastJobID = 1;
    cJXCriticalSection mLock;
    cIHBMessageTarget2* mpDefaultTarget = nullptr;
    void* mpDefaultCustomData = nullptr;
    std::list<Job> mPendingJobs;
    std::list<Job> mFurtherPendingJobs;
    bool mbCookieUsage = true;
    bool mbCacheUsage = false;
    NetworkFileCache* mpCache;
    cJXCookieManager* mpCookies;
    std::list<cIHBWWWSystemURLHandler*> mURLHandlers;
    std::string msUserDataDirectory;
};
