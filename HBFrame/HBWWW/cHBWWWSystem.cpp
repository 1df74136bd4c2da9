/*
 * Loads documents by URL and reports each outcome as a message to the caller's target.
 * LoadDocument asks the registered URL handlers first, then picks a loader by URL type; handlers
 * and local files fill a Job on the stack and end in FinishJob, which sends the result and gives
 * back the target reference LoadDocument took. Messages from network clients enter through
 * DoMessage and are matched by client job ID against mPendingJobs under mLock. PostInit brings up
 * the cache and the cookie store, and Shutdown takes down jobs and handlers before both.
 */
#include "HBFrame/HBWWW/cHBWWWSystem.h"

#include "HBFrame/HBWWW/NetworkFileCache.h"
#include "HBFrame/HBWWW/WWWLocalFile.h"
#include "HBFrame/HBWWW/cIHBWWWSystemURLHandler.h"
#include "HBFrame/HBWWW/cJXCookieManager.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBFileSystem.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Net/JXNetwork/HTTPMessage.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>
#include <sys/stat.h>

namespace
{
// Field numbers by which HTTPMessage is asked for its cookie headers; they have to agree with that
// class's own numbering.
constexpr int kFieldSetCookie = 52;
constexpr int kFieldSetCookie2 = 53;
constexpr uint32 kDone = 100;
// The limit itself is excluded: 1999999 bytes are read into memory, 2000000 bytes are handed over
// as a path.
constexpr uint32 kFTPKeepLimit = 2000000;

// Compared whole with a lowered extension, so an entry needs its dot and must be in lower case.
const char* const kPageExtensions[] = {".html", ".htm", ".shtml", ".asp", ".plg"};

// stat follows symbolic links, so a link to a regular file passes, while a folder, a pipe or a
// missing path does not.
bool IsRegularFile(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Whether the preference has the bytes of a file of this length read.
bool ReadsLocalFile(cIHBWWWSystem::RAMDataPreference preference, uint32 length)
{
    // The default takes a file of any length. Keep takes lengths below kRAMDataKeepLimit, so a
    // file of exactly that length is not read, and the remaining preferences read nothing.
    if (preference == cIHBWWWSystem::kRAMDataDefault)
        return true;
    return preference == cIHBWWWSystem::kRAMDataKeep && length < cIHBWWWSystem::kRAMDataKeepLimit;
}

// Differs from ReadsLocalFile in two ways: keep has the larger limit of its own, and discard still
// has a small file read.
bool ReadsFTPFile(cIHBWWWSystem::RAMDataPreference preference, uint32 length)
{
    switch (preference)
    {
    case cIHBWWWSystem::kRAMDataDefault:
        return true;
    case cIHBWWWSystem::kRAMDataKeep:
        return length < kFTPKeepLimit;
    case cIHBWWWSystem::kRAMDataDiscard:
        return length < cIHBWWWSystem::kRAMDataKeepLimit;
    default:
        return false;
    }
}

// The whole file into data; false when it cannot be opened or read whole.
bool ReadWholeFile(const std::string& path, std::string& data)
{
    if (!IsRegularFile(path))
        return false;
    cJXFile file(path.c_str());
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return false;
    // The length is taken from the opened file, and kFailure has to be caught before it is used as
    // a buffer size.
    const uint32 length = file.Length();
    if (length == cIHBFile::kFailure)
        return false;
    data.assign(length, '\0');
    // An empty file counts as read whole, without a call to Read.
    return length == 0 || file.Read(data.data(), length);
}

// Gives kFailure when stat fails or the size is 4294967295 bytes or more, so the cast to 32 bits
// below never cuts a length short.
uint32 FileLength(const std::string& path)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0 || info.st_size >= 0xFFFFFFFF)
        return cIHBFile::kFailure;
    return uint32(info.st_size);
}
} // namespace

cHBWWWSystem::cHBWWWSystem()
    : cJXSystemService(kServiceID, kPriority), mpCache(new NetworkFileCache), mpCookies(new cJXCookieManager)
{
    // One reference to each object is held for the whole life of the system; the destructor gives
    // them back.
    mpCache->AddRef();
    mpCookies->AddRef();
}

cHBWWWSystem::~cHBWWWSystem()
{
    // Has to come before the releases, because Shutdown still calls into the cache and the cookie
    // store. After an earlier Shutdown it does nothing.
    Shutdown();
    mpCache->Release();
    mpCookies->Release();
    if (mpDefaultTarget)
        mpDefaultTarget->Release();
}

bool cHBWWWSystem::QueryInterface(uint32 iid, void** out)
{
    // The casts matter: with several base classes, each interface sits at its own address inside
    // the object, and the caller will use the untyped pointer as the interface it asked for. A
    // request for cIHBUnknown is answered with the cIHBWWWSystem address. For an unknown ID, out
    // is left as it was and no reference is added.
    if (iid == cIHBUnknown::kIID || iid == cIHBWWWSystem::kIID)
        *out = static_cast<cIHBWWWSystem*>(this);
    else if (iid == cIHBSystemService::kIID)
        *out = static_cast<cIHBSystemService*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cHBWWWSystem::AddRef()
{
    cJXLock lock(mLock);
    return cJXSystemService::AddRef();
}

uint32 cHBWWWSystem::Release()
{
    return cJXSystemService::Release();
}

// Answers true in every case, even for a null message or one of another kind, so the sender learns
// nothing from the result. The queried interface is released when the holder goes out of scope.
bool cHBWWWSystem::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) ||
        !standard)
        return true;
    switch (message->GetType())
    {
    case kMsgHTTPClientJobUpdate:
        DoHTTPJobUpdateMessage(*standard);
        break;
    case kMsgHTTPClientJobResult:
        DoHTTPJobResultMessage(*standard);
        break;
    case kMsgFTPClientJobUpdate:
        DoFTPJobUpdateMessage(*standard);
        break;
    case kMsgFTPClientJobResult:
        DoFTPJobResultMessage(*standard);
        break;
    default:
        break;
    }
    return true;
}

bool cHBWWWSystem::Init()
{
    mbInitialized = true;
    return true;
}

bool cHBWWWSystem::Shutdown()
{
    // Makes a second call harmless, which the destructor relies on when the system was already
    // shut down.
    if (!mbInitialized)
        return true;
    CancelAllDocumentLoadRequests();
    RemoveAllURLHandlers();
    mpCache->Shutdown();
    mpCookies->Shutdown();
    mbInitialized = false;
    return true;
}

bool cHBWWWSystem::PostInit()
{
    // Sets the initialized flag first; without it Shutdown would return early and leave the cache
    // and cookies running.
    Init();
    mpCache->Init();
    mpCookies->Init();
    return true;
}

void cHBWWWSystem::SetDefaultNotificationTarget(cIHBMessageTarget2* target)
{
    // The new target is referenced before the old one is released. If both are the same object and
    // this is its last reference, the other order would destroy it before it is stored. Null
    // clears the default.
    if (target)
        target->AddRef();
    if (mpDefaultTarget)
        mpDefaultTarget->Release();
    mpDefaultTarget = target;
}

bool cHBWWWSystem::GetCacheDirectory(cJXString& folder)
{
    return mpCache->GetCacheDirectory(folder);
}

bool cHBWWWSystem::SetCacheDirectory(const cJXString& folder)
{
    cJXString path = folder;
    // Both users need the closing slash, because file names are simply appended. "Cache" becomes
    // "Cache/" and the cookies go to "Cache/CookieData.ini"; an empty folder stays empty and gets
    // no slash.
    if (path.Strlen() != 0 && path.ToChar()[path.Strlen() - 1] != '/')
        path.Append(cJXString("/"));
    cJXString dataFile = path;
    dataFile.Append(cJXString(kWWWSystemCookieDataIniFileName));
    mpCookies->SetCookieDataFilePath(dataFile);
    return mpCache->SetCacheDirectory(path);
}

void cHBWWWSystem::SetUserDataDirectory(const cJXString& folder)
{
    // Takes effect at the next local load, since GetLocalFileFolders builds its list anew for each
    // lookup.
    msUserDataDirectory = folder.ToChar();
}

uint32 cHBWWWSystem::LoadDocument(const cJXString& url, cIHBMessageTarget2* target,
                                  RAMDataPreference preference, void* customData, bool newURL)
{
    cJXURL parsed(url);
    return LoadDocument(parsed, target, preference, customData, newURL);
}

// The reference taken on the target here passes to whichever loader is chosen, and that loader
// must release it on every path. The result message of a handler or a local file is sent before
// this returns, so the target hears of the job before the caller knows its ID. Zero means no
// target, no loader for the address, or a file not found; a handler that fails still yields a job
// ID, with the failure told in the message.
uint32 cHBWWWSystem::LoadDocument(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                                  void* customData, bool newURL)
{
    if (!target)
        target = mpDefaultTarget;
    if (!target)
        return 0;
    target->AddRef();
    if (!customData)
        customData = mpDefaultCustomData;
    // Settled before the handlers are asked, so that a job made for a handler also carries a
    // concrete preference.
    if (preference == kRAMDataByType)
        GetRAMDataPreferenceFromMIMEType(url, preference);
    // A handler may take itself or another out of the list while it is
    // asked: each is held for the walk, and one taken out is asked no more.
    const std::vector<cJXAutoRefCount<cIHBWWWSystemURLHandler>> handlers(mURLHandlers.begin(),
                                                                         mURLHandlers.end());
    // Handlers are asked in the order they were added, and the first to accept the URL takes the
    // load, ahead of the built-in loaders.
    for (cIHBWWWSystemURLHandler* handler : handlers)
        if (IsURLHandler(handler) && handler->TestURL(url))
            return LoadFromHandler(*handler, url, target, preference, customData);
    switch (url.GetURLType())
    {
    case cJXURL::kURLTypeHTTP:
        return LoadHTTPDocument(url, target, preference, customData, newURL);
    case cJXURL::kURLTypeFile:
        return LoadFileDocument(url, target, preference, customData);
    case cJXURL::kURLTypeFTP:
        return LoadFTPDocument(url, target, preference, customData);
    case cJXURL::kURLTypeNews:
        return LoadNNTPDocument(url, target, preference, customData);
    default:
        // No loader took over the reference, so it is given back here; no result message is sent.
        target->Release();
        return 0;
    }
}

uint32 cHBWWWSystem::LoadFromHandler(cIHBWWWSystemURLHandler& handler, cJXURL& url,
                                     cIHBMessageTarget2* target, RAMDataPreference preference,
                                     void* customData)
{
    // Keeps the handler alive until the result is sent, even if it removes itself from the system
    // during its own load.
    cJXAutoRefCount<cIHBWWWSystemURLHandler> hold(&handler);
    Job job = MakeJob(url, target, preference, customData);
    job.mnSuccess = handler.LoadDocument(url, job.msDocument) ? 1 : 0;
    job.mnPercentDone = job.mnSuccess ? kDone : 0;
    return FinishJob(job, target, job.mnJobID);
}

// Counts up before returning: mnLastJobID starts at 1, so the first job gets 2 and the next 3.
// Zero is what the loaders return for failure.
uint32 cHBWWWSystem::NextJobID()
{
    cJXLock lock(mLock);
    return ++mnLastJobID;
}

cIHBWWWSystem::Job cHBWWWSystem::MakeJob(cJXURL& url, cIHBMessageTarget2* target,
                                         RAMDataPreference preference, void* customData)
{
    Job job;
    job.mnJobID = NextJobID();
    // Handler and file loads are local jobs; CancelDocumentLoadRequest passes over this kind when
    // it searches mPendingJobs.
    job.mnKind = kJobLocal;
    job.msURL = url.GetFullURL();
    job.mnStartTime = uint32(std::time(nullptr));
    job.mRAMDataPreference = preference;
    job.mpTarget = target;
    job.mpCustomData = customData;
    return job;
}

// The job is lent to the target for the length of the message. It is a local variable of the
// caller, so a target that needs the data later must copy it. The release may be the last one, so
// the target must not be touched afterwards. The result is passed through so that a loader can end
// with one return statement.
uint32 cHBWWWSystem::FinishJob(Job& job, cIHBMessageTarget2* target, uint32 result)
{
    SendJobResultNotification(target, &job);
    target->Release();
    return result;
}

uint32 cHBWWWSystem::LoadFileDocument(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                                      void* customData)
{
    if (!target)
        return 0;
    // Made before the file is looked up, so that a missing file is also reported to the target,
    // although the caller then gets 0 instead of the job ID.
    Job job = MakeJob(url, target, preference, customData);
    std::string path;
    if (!FindLocalFile(url, path))
        return FinishJob(job, target, 0);
    // Depends on the order of the enum: each preference above kRAMDataKeep gets the path without
    // the file's length being looked at. The others go on to ReadLocalFile, which may still settle
    // for the path.
    if (preference > kRAMDataKeep)
    {
        job.msDocument = path;
        job.mbDataIsPath = true;
        job.mnSuccess = 1;
    }
    else
        ReadLocalFile(job, path);
    job.mnPercentDone = job.mnSuccess ? kDone : 0;
    return FinishJob(job, target, job.mnJobID);
}

// Tries the whole path of the URL first and then its last part alone, both against the same list
// of folders. path is meant for use only when this returns true.
bool cHBWWWSystem::FindLocalFile(cJXURL& url, std::string& path)
{
    cJXString local;
    if (!cJXURL::ConvertPathFromURLToLocalForm(url.GetAbsolutePath(), local))
        return false;
    const std::vector<std::string> folders = GetLocalFileFolders();
    if (ResolveWWWLocalPath(local.ToChar(), folders, path))
        return true;
    // The bare name is looked for in the current folder, under the same rule.
    cJXString name;
    cJXFile::GetPathName(local, name, true);
    return name.Strlen() != 0 && ResolveWWWLocalPath(name.ToChar(), folders, path);
}

// Ends in one of three ways: the bytes in msDocument, the path with mbDataIsPath set when the file
// is too long for the preference, or a failure with an empty document. With kRAMDataKeep, a file
// of exactly kRAMDataKeepLimit bytes ends as a path and still counts as a success.
void cHBWWWSystem::ReadLocalFile(Job& job, const std::string& path)
{
    const uint32 length = FileLength(path);
    if (length != cIHBFile::kFailure && !ReadsLocalFile(job.mRAMDataPreference, length))
    {
        job.msDocument = path;
        job.mbDataIsPath = true;
        job.mnSuccess = 1;
        return;
    }
    // Asked for the bytes, a file that cannot be read is a failed load.
    job.mnSuccess = length != cIHBFile::kFailure && ReadWholeFile(path, job.msDocument) ? 1 : 0;
    // A read that fails midway has already sized the buffer, so the leftover bytes are dropped and
    // the target doesn't take them for a page.
    if (!job.mnSuccess)
        job.msDocument.clear();
}

// Built anew on each call, so a change of cache or user data folder counts from the next lookup.
// The order is data, plug-ins, cache, user data, and folders that are not set are left out.
std::vector<std::string> cHBWWWSystem::GetLocalFileFolders()
{
    std::vector<std::string> folders;
    // Without a file system service the list simply lacks the data and plug-in folders.
    if (auto* files = JXFindSystemService<cIHBFileSystem, cIHBFileSystem::kIID, cIHBFileSystem::kServiceID>())
    {
        for (const char* folder : {files->DataDirectory(), files->PlugInDirectory()})
            if (folder && *folder)
                folders.emplace_back(folder);
    }
    cJXString cache;
    mpCache->GetCacheDirectory(cache);
    for (const std::string& folder : {std::string(cache.ToChar()), msUserDataDirectory})
        if (!folder.empty())
            folders.push_back(folder);
    return folders;
}

// Takes over the target reference as every loader does, so it has to release it even though it
// does nothing else. Zero tells the caller that no job exists, and no result message follows. An
// override must keep to the same ownership.
uint32 cHBWWWSystem::LoadHTTPDocument(cJXURL&, cIHBMessageTarget2* target, RAMDataPreference, void*, bool)
{
    // No network client on this platform: nothing is fetched.
    if (target)
        target->Release();
    return 0;
}

// Ends like the HTTP loader: reference given back, no message, 0 as the answer.
uint32 cHBWWWSystem::LoadFTPDocument(cJXURL&, cIHBMessageTarget2* target, RAMDataPreference, void*)
{
    if (target)
        target->Release();
    return 0;
}

uint32 cHBWWWSystem::LoadNNTPDocument(cJXURL&, cIHBMessageTarget2* target, RAMDataPreference, void*)
{
    if (target)
        target->Release();
    return 0;
}

bool cHBWWWSystem::AddHTTPJobToCache(Job*, void*)
{
    return false;
}

// Goes by the extension in the URL's path. "INDEX.HTM" is lowered to ".htm", found in
// kPageExtensions and gets kRAMDataKeep, while "logo.jpg" or a name without an extension stays at
// kRAMDataPathOnly.
bool cHBWWWSystem::GetRAMDataPreferenceFromMIMEType(cJXURL& url, RAMDataPreference& preference)
{
    preference = kRAMDataPathOnly;
    cJXString extension;
    cJXFile::GetPathExtension(url.GetAbsolutePath(), extension);
    std::string lower(extension.ToChar());
    // The cast to uint8 is needed because tolower is undefined for negative values, which a plain
    // char above 127 can have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return char(std::tolower(uint8(c))); });
    for (const char* page : kPageExtensions)
        if (lower == page)
            preference = kRAMDataKeep;
    return true;
}

bool cHBWWWSystem::RetrieveAnyPresentCookies(const HTTPMessage& message)
{
    // With cookies switched off, the headers are skipped and the call still counts as a success.
    if (!mbCookieUsage)
        return true;
    for (const int field : {kFieldSetCookie2, kFieldSetCookie})
    {
        std::string value;
        // Reads entries by index until one is missing, at most 32 for each of the two fields,
        // which bounds the work a single reply can cause.
        for (uint32 i = 0; i < kMaxCookieHeaders && message.GetMessageHeaderEntryCopy(field, &value, i); ++i)
            mpCookies->AddCookie(value, &message.GetURL());
    }
    return true;
}

void cHBWWWSystem::DoHTTPJobUpdateMessage(cIHBMessage2Standard& message)
{
    DoJobUpdate(message);
}

void cHBWWWSystem::DoHTTPJobResultMessage(cIHBMessage2Standard&) {}

void cHBWWWSystem::DoFTPJobUpdateMessage(cIHBMessage2Standard& message)
{
    DoJobUpdate(message);
}

// Copies the job under the lock and sends the message after letting go of it, so that other
// threads need not wait for the target and the list may change meanwhile. The target gets pointers
// to local copies, valid during the message. An update for an unknown job is dropped.
void cHBWWWSystem::DoJobUpdate(cIHBMessage2Standard& message)
{
    const auto* client = static_cast<const ClientJob*>(message.GetVoid3());
    if (!client)
        return;
    Job job;
    {
        cJXLock lock(mLock);
        const auto pending = FindClientJob(client->mnClientJobID);
        if (pending == mPendingJobs.end() || !pending->mpTarget)
            return;
        job = *pending;
    }
    JobUpdate update;
    // The client passes three values; if the pointer is null, the update keeps its initial values.
    if (const auto* values = static_cast<const uint32*>(message.GetVoid2()))
        std::copy_n(values, 3, update.mnValues);
    SendJobUpdateNotification(job.mpTarget, &job, &update);
}

// Searches by the network client's number, which is separate from the mnJobID that callers hold.
// Gives end() when nothing matches.
std::list<cIHBWWWSystem::Job>::iterator cHBWWWSystem::FindClientJob(uint32 clientJobID)
{
    return std::find_if(mPendingJobs.begin(), mPendingJobs.end(),
                        [clientJobID](const Job& j) { return j.mnClientJobID == clientJobID; });
}

void cHBWWWSystem::DoFTPJobResultMessage(cIHBMessage2Standard& message)
{
    const auto* client = static_cast<const ClientJob*>(message.GetVoid3());
    if (!client)
        return;
    Job job;
    {
        // Finding, copying and erasing happen under one lock, so a second result for the same job
        // finds nothing and the target hears of it once.
        cJXLock lock(mLock);
        const auto pending = FindClientJob(client->mnClientJobID);
        if (pending == mPendingJobs.end())
            return;
        job = *pending;
        mPendingJobs.erase(pending);
    }
    if (!job.mpTarget)
        return;
    job.mpClientJobRecord = const_cast<ClientJob*>(client);
    job.mnSuccess = message.GetData2() != 0 ? 1 : 0;
    job.mnPercentDone = job.mnSuccess ? kDone : 0;
    // A successful job starts out as a path and is switched to bytes below if the preference and
    // the length allow. With kRAMDataKeep, 1500000 bytes are read into the document. If the read
    // fails the path stands and the job remains a success, unlike in ReadLocalFile.
    job.mbDataIsPath = job.mnSuccess != 0;
    job.msDocument = job.mnSuccess ? client->msLocalPath : std::string();
    const uint32 length = job.mnSuccess ? FileLength(client->msLocalPath) : cIHBFile::kFailure;
    std::string bytes;
    if (length != cIHBFile::kFailure && ReadsFTPFile(job.mRAMDataPreference, length) &&
        ReadWholeFile(client->msLocalPath, bytes))
    {
        job.msDocument = bytes;
        job.mbDataIsPath = false;
    }
    FinishJob(job, job.mpTarget, 0);
}

bool cHBWWWSystem::SendJobResultNotification(cIHBMessageTarget2* target, Job* job)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgJobResult);
    // The receiver gets this as an untyped pointer, so it has to be the cIHBWWWSystem base that it
    // will cast back to.
    message->SetVoid1(static_cast<cIHBWWWSystem*>(this));
    message->SetData2(job->mnSuccess != 0 ? 1 : 0);
    message->SetVoid3(job);
    return target->DoMessage(message);
}

bool cHBWWWSystem::SendJobUpdateNotification(cIHBMessageTarget2* target, Job* job, JobUpdate* update)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgJobUpdate);
    message->SetVoid1(static_cast<cIHBWWWSystem*>(this));
    message->SetVoid2(update);
    message->SetVoid3(job);
    return target->DoMessage(message);
}

// Gives 2 while the job waits in either list and 0 otherwise, so a finished job and an unknown ID
// look the same.
uint32 cHBWWWSystem::GetDocumentLoadStatus(uint32 jobID)
{
    cJXLock lock(mLock);
    const auto has = [jobID](const std::list<Job>& jobs)
    { return std::any_of(jobs.begin(), jobs.end(), [jobID](const Job& j) { return j.mnJobID == jobID; }); };
    return has(mPendingJobs) || has(mFurtherPendingJobs) ? 2 : 0;
}

// The pointer leads into mPendingJobs. Other jobs may come and go without moving it, as list
// elements keep their address, but it dies with the job's own entry.
cIHBWWWSystem::Job* cHBWWWSystem::GetJob(uint32 jobID)
{
    for (Job& job : mPendingJobs)
        if (job.mnJobID == jobID)
            return &job;
    return nullptr;
}

uint32 cHBWWWSystem::HTTPClientJobIDFromWWWSystemJobID(uint32 jobID)
{
    const Job* job = GetJob(jobID);
    // The kind is checked because HTTP and FTP jobs share the field; an ID of the other kind gives
    // 0, as an unknown one does.
    return job && (job->mnKind == kJobHTTP || job->mnKind == kJobHTTPCached) ? job->mnClientJobID : 0;
}

uint32 cHBWWWSystem::FTPClientJobIDFromWWWSystemJobID(uint32 jobID)
{
    const Job* job = GetJob(jobID);
    return job && job->mnKind == kJobFTP ? job->mnClientJobID : 0;
}

// Takes the job out of its list without sending the target a result. Returns false if neither list
// holds a job that can be cancelled under this ID.
bool cHBWWWSystem::CancelDocumentLoadRequest(uint32 jobID)
{
    cJXLock lock(mLock);
    const auto network =
        std::find_if(mPendingJobs.begin(), mPendingJobs.end(),
                     [jobID](const Job& j) { return j.mnJobID == jobID && j.mnKind != kJobLocal; });
    if (network != mPendingJobs.end())
    {
        mPendingJobs.erase(network);
        return true;
    }
    const auto further = std::find_if(mFurtherPendingJobs.begin(), mFurtherPendingJobs.end(),
                                      [jobID](const Job& j) { return j.mnJobID == jobID; });
    if (further == mFurtherPendingJobs.end())
        return false;
    mFurtherPendingJobs.erase(further);
    return true;
}

uint32 cHBWWWSystem::CancelAllDocumentLoadRequests()
{
    cJXLock lock(mLock);
    std::vector<uint32> ids;
    // The IDs are gathered first because each cancel erases from these lists, which would break a
    // walk in progress. CancelDocumentLoadRequest takes mLock again on the same thread, so the
    // lock has to allow nesting.
    for (const std::list<Job>* jobs : {&mPendingJobs, &mFurtherPendingJobs})
        for (const Job& job : *jobs)
            ids.push_back(job.mnJobID);
    for (uint32 id : ids)
        CancelDocumentLoadRequest(id);
    // Removes the local jobs that cancelling by ID passes over; they are included in the returned
    // count.
    mPendingJobs.clear();
    mFurtherPendingJobs.clear();
    return uint32(ids.size());
}

bool cHBWWWSystem::IsVisitedURL(const cJXString& url)
{
    // A page counts as visited while the cache holds data for it, so clearing the cache also
    // clears the history.
    return mpCache && mpCache->IsCachedDataPresent(url);
}

bool cHBWWWSystem::AddURLHandler(cIHBWWWSystemURLHandler* handler)
{
    if (!handler)
        return false;
    // Referenced before Init runs and released if Init fails, in which case the handler never
    // enters the list. Adding one handler twice makes two entries, each with its own reference and
    // Init.
    handler->AddRef();
    if (!handler->Init())
    {
        handler->Release();
        return false;
    }
    mURLHandlers.push_back(handler);
    return true;
}

bool cHBWWWSystem::IsURLHandler(cIHBWWWSystemURLHandler* handler) const
{
    // Compares addresses without touching the handler, so it may be asked about one that has
    // already left the list.
    return std::find(mURLHandlers.begin(), mURLHandlers.end(), handler) != mURLHandlers.end();
}

void cHBWWWSystem::RemoveURLHandler(cIHBWWWSystemURLHandler* handler)
{
    const auto entry = std::find(mURLHandlers.begin(), mURLHandlers.end(), handler);
    if (entry == mURLHandlers.end())
        return;
    // Erased before it is shut down, so that calls the handler makes back into the system find it
    // already gone. The release comes last, as it may destroy the handler.
    mURLHandlers.erase(entry);
    handler->Shutdown();
    handler->Release();
}

void cHBWWWSystem::RemoveAllURLHandlers()
{
    std::list<cIHBWWWSystemURLHandler*> handlers;
    // Empties the member list before any handler runs. A handler that calls RemoveURLHandler from
    // its Shutdown then finds no entry, so it is neither released twice nor able to disturb this
    // walk.
    handlers.swap(mURLHandlers);
    for (cIHBWWWSystemURLHandler* handler : handlers)
    {
        handler->Shutdown();
        handler->Release();
    }
}
