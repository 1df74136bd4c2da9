#pragma once
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDLibrary.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"

#include <ctime>
#include <map>
#include <string>

class cJXCOMDllDirector;

// The class registry: creates objects through the director tree, answers
// the framework's own class ID and hands out unique IDs. It is a member of
// the framework and its first service, so its count never destroys it.
class cZADID : public cIHBCOM, public cJXSystemService
{
public:
    static constexpr uint32 kServiceID = 0xA3CD8DB3;
    static constexpr int32 kPriority = 10000000;
    // The class ID that names the framework itself.
    static constexpr uint32 kFrameWorkClassID = 1000;

    cZADID();
    ~cZADID() override;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool Init() override;
    bool Shutdown() override;

    bool GetClassObject(uint32 classID, uint32 iid, void** out) override;
    cIHBFrameWork* FrameWork() override;
    // Accepts and lists the path; no library loads here, so a new path gives false.
    bool AddLibrary(const cIHBString& path) override;
    void FreeUnusedLibraries() override;
    // At most one timestamp per second: a call waits for the next second when
    // the last call spent this one.
    bool CreateGuid(uint32* out) override;
    bool CreateGuids(uint32* out, uint32 count) override;
    bool RealInit() override;
    void RealShutdown() override;
    void SetServiceRunning(bool running) override;
    uint32 EnumerateLibraries(cIHBCOMLibrary** libraries, uint32& count) override;
    void EnumerateLibraries(bool (*callback)(cIHBCOMLibrary*, void*), void* data) override;

    // Local time in seconds since 2 February 1997 00:00.
    virtual uint32 GetGuidGenSeconds();

protected:
    // The wall clock and the pause between its checks, replaceable in tests.
    virtual std::time_t CurrentTime();
    virtual void PauseBeforeNextCheck();

private:
    void WaitForNextIdTime();
    // The seconds value for the next IDs, spanning seconds in all: never
    // below one already spent, whatever the local clock does.
    uint32 TakeSeconds(uint32 span);
    void SetNextIdTime(uint32 secondsFromNow);
    void FreeAllLibraries();

    cJXCriticalSection mLock;
    bool mbInitialised = false;
    std::map<std::string, cZADIDLibrary> mLibraries;
    cIHBFrameWork* mpFrameWork = nullptr;
    cJXCOMDllDirector* mpRootDirector = nullptr;
    cJXRandom mRandom{cJXRandom::kSeedFromClock};
    std::time_t mNextIdTime = 0;
    std::time_t mNextIdTimeSetAt = 0;
    bool mbSecondsSpent = false;
    uint32 mLastSecondsSpent = 0;
};
