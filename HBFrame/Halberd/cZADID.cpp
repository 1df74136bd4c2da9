/*
 * Creates objects by class ID, lists library paths and issues 32-bit IDs. RealInit obtains the
 * framework and root director that GetClassObject relies on, while Init and Shutdown do no work.
 * An ID joins a seconds value to a three-bit slot; a wait between calls and a record of the last
 * second spent keep successive calls off the same second. One lock guards this state, but
 * GetClassObject lets go of it before it calls out.
 */
#include "HBFrame/Halberd/cZADID.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/JXSleep.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/System/JXAppEnvironment.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"

#include <algorithm>
#include <chrono>

namespace
{
// The low 29 bits of an ID hold seconds and the top three hold the slot, so a slot must stay below
// 8.
constexpr uint32 kSecondsMask = 0x1FFFFFFF;
constexpr uint32 kIdsPerSecond = 8;
constexpr uint32 kPauseMilliseconds = 250;

uint32 MakeGuid(uint32 seconds, uint32 slot)
{
    // Seconds 5 with slot 3 gives 0x60000005. Higher bits of the seconds are masked off so that
    // they cannot disturb the slot.
    return (seconds & kSecondsMask) | (slot << 29);
}
} // namespace

cZADID::cZADID() : cJXSystemService(kServiceID, kPriority) {}

cZADID::~cZADID() = default;

bool cZADID::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBCOM::kIID)
    {
        *out = static_cast<cIHBCOM*>(this);
        AddRef();
        return true;
    }
    return cJXSystemService::QueryInterface(iid, out);
}

uint32 cZADID::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cZADID::Release()
{
    return nJXRefCount::RemoveRef(mRefCount);
}

bool cZADID::Init()
{
    return true;
}

bool cZADID::Shutdown()
{
    return true;
}

bool cZADID::RealInit()
{
    cJXAutoLock lock(mLock);
    if (mbInitialised)
        return true;
    mpFrameWork = JXGetFramework();
    mpRootDirector = JXGetCOMDllDirector();
    cJXString applicationPath;
    JXGetCurrentAppPath(applicationPath);
    // A failed start leaves the flag false, so RealInit can be called again; after a success,
    // further calls return true at once.
    mbInitialised = mpRootDirector->InitializeCOM(this, applicationPath);
    return mbInitialised;
}

void cZADID::RealShutdown()
{
    cJXAutoLock lock(mLock);
    if (!mbInitialised)
        return;
    // FreeAllLibraries takes mLock again while it is held here, so the lock has to let the same
    // thread enter twice.
    FreeAllLibraries();
    if (mpRootDirector)
        mpRootDirector->ForgetCOM(this);
    mpFrameWork = nullptr;
    mbInitialised = false;
}

void cZADID::SetServiceRunning(bool running)
{
    cJXSystemService::SetServiceRunning(running);
}

cIHBFrameWork* cZADID::FrameWork()
{
    return mpFrameWork;
}

bool cZADID::GetClassObject(uint32 classID, uint32 iid, void** out)
{
    if (!out)
        return false;
    cIHBFrameWork* framework;
    cJXCOMDllDirector* root;
    {
        // No library ever loads here, so the loaded classes are always empty
        // and the lookup goes on to the framework and the directors.
        cJXAutoLock lock(mLock);
        framework = mpFrameWork;
        root = mpRootDirector;
    }
    // Asked outside the lock, so creators may create objects themselves.
    if (classID == kFrameWorkClassID)
        return framework && framework->QueryInterface(iid, out);
    return root && root->GetClassObject(classID, iid, out);
}

bool cZADID::AddLibrary(const cIHBString& path)
{
    cJXAutoLock lock(mLock);
    const auto [library, added] = mLibraries.try_emplace(std::string(path.Data(), path.Strlen()), path);
    // A path already listed counts as success without another load attempt.
    if (!added)
        return true;
    return library->second.Load();
}

void cZADID::FreeUnusedLibraries()
{
    FreeAllLibraries();
}

void cZADID::FreeAllLibraries()
{
    cJXAutoLock lock(mLock);
    // Entries stay in the map after unloading, so enumeration still lists them.
    for (auto& entry : mLibraries)
        entry.second.Unload();
}

uint32 cZADID::EnumerateLibraries(cIHBCOMLibrary** libraries, uint32& count)
{
    cJXAutoLock lock(mLock);
    const auto available = static_cast<uint32>(mLibraries.size());
    // A null array asks only for the number of libraries, so a caller can size its buffer first.
    if (!libraries)
    {
        count = available;
        return count;
    }
    // count comes in as the array's capacity and goes out as the number filled: 10 with three
    // libraries becomes 3. Each pointer handed out carries a reference.
    count = std::min(count, available);
    auto library = mLibraries.begin();
    for (uint32 index = 0; index < count; ++index, ++library)
    {
        libraries[index] = &library->second;
        library->second.AddRef();
    }
    return count;
}

void cZADID::EnumerateLibraries(bool (*callback)(cIHBCOMLibrary*, void*), void* data)
{
    if (!callback)
        return;
    cJXAutoLock lock(mLock);
    for (auto& entry : mLibraries)
    {
        // The callback runs with the lock held, and a false result ends the enumeration.
        if (!callback(&entry.second, data))
            return;
    }
}

uint32 cZADID::GetGuidGenSeconds()
{
    using namespace std::chrono;
    const std::time_t now = CurrentTime();
    std::tm local{};
    localtime_r(&now, &local);
    // Counts calendar days, then adds the local time of day: 3 February 1997 01:00 gives 86400 +
    // 3600 = 90000. The value drops when local time is set back, which TakeSeconds makes up for.
    const sys_days today = year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday;
    const sys_days epoch = year(1997) / February / 2;
    const auto days = static_cast<uint32>((today - epoch).count());
    const auto secondsToday = static_cast<uint32>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    return days * 86400u + secondsToday;
}

std::time_t cZADID::CurrentTime()
{
    return std::time(nullptr);
}

void cZADID::PauseBeforeNextCheck()
{
    JXSleepMilliseconds(kPauseMilliseconds);
}

void cZADID::WaitForNextIdTime()
{
    for (;;)
    {
        const std::time_t now = CurrentTime();
        if (now >= mNextIdTime)
            return;
        // The clock was set back: keep only the wait that was still due,
        // rather than waiting out the jump.
        if (now < mNextIdTimeSetAt)
        {
            // A wait set at 1000 to end at 1001 becomes one ending at 401 when the clock now reads
            // 400.
            mNextIdTime = now + (mNextIdTime - mNextIdTimeSetAt);
            mNextIdTimeSetAt = now;
        }
        PauseBeforeNextCheck();
    }
}

uint32 cZADID::TakeSeconds(uint32 span)
{
    uint32 seconds = GetGuidGenSeconds();
    // If 500 was the last second spent and the clock gives 480, the result is 501. A span of 3
    // then marks everything up to 503 as spent.
    if (mbSecondsSpent && seconds <= mLastSecondsSpent)
        seconds = mLastSecondsSpent + 1;
    mbSecondsSpent = true;
    mLastSecondsSpent = seconds + span - 1;
    return seconds;
}

void cZADID::SetNextIdTime(uint32 secondsFromNow)
{
    mNextIdTimeSetAt = CurrentTime();
    mNextIdTime = mNextIdTimeSetAt + secondsFromNow;
}

bool cZADID::CreateGuid(uint32* out)
{
    if (!out)
        return false;
    cJXAutoLock lock(mLock);
    // The lock stays held during the wait, so other callers that need it queue behind this one.
    WaitForNextIdTime();
    const uint32 slot = mRandom.RandomUint32Uniform(kIdsPerSecond);
    *out = MakeGuid(TakeSeconds(1), slot);
    SetNextIdTime(1);
    return true;
}

bool cZADID::CreateGuids(uint32* out, uint32 count)
{
    if (count == 0)
        return true;
    if (!out)
        return false;
    cJXAutoLock lock(mLock);
    WaitForNextIdTime();
    // Rounds up without the overflow that adding 7 to a huge count could cause. For 20 IDs the
    // span is 2 + 1 = 3 seconds, and index 19 lands in the third second at slot 3.
    const uint32 span = count / kIdsPerSecond + (count % kIdsPerSecond != 0 ? 1 : 0);
    const uint32 seconds = TakeSeconds(span);
    for (uint32 index = 0; index < count; ++index)
        out[index] = MakeGuid(seconds + index / kIdsPerSecond, index % kIdsPerSecond);
    // The next call waits for the whole span, since those seconds are already used.
    SetNextIdTime(span);
    return true;
}
