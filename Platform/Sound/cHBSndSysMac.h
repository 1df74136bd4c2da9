#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Sound/cIHBSndRenderer.h"
#include "Platform/Sound/cSndRefCount.h"

#include <atomic>

class cHBSnd3DListener;

// The platform back end of the sound system: registers with it, keeps the
// audio output running and owns the process's listener from Init to
// Shutdown. The master volume is the sound system's own; this renderer
// neither keeps nor applies one.
class cHBSndSysMac : public cIHBSystemService, public cIHBSndRenderer
{
public:
    static constexpr uint32 kCLSID = 0xE9D28415;
    static constexpr uint32 kServiceID = 0xE9D27715;
    static constexpr int32 kPriority = 500000;

    cHBSndSysMac() = default;
    ~cHBSndSysMac() override;
    cHBSndSysMac(const cHBSndSysMac&) = delete;
    cHBSndSysMac& operator=(const cHBSndSysMac&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    uint32 GetServiceID() const override { return mServiceID; }
    void SetServiceID(uint32 serviceID) override { mServiceID = serviceID; }
    int32 GetServicePriority() const override { return kPriority; }
    bool IsServiceRunning() const override { return true; }
    void SetServiceRunning(bool) override {}
    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32) override { return false; }
    bool OnIdle(uint32) override { return false; }
    int32 GetServiceTickPriority() const override { return 0; }

    bool SetMasterVolume(int32) override { return false; }
    int32 GetMasterVolume() override { return 0; }
    bool Pause(bool) override;
    bool Unpause() override;
    bool IsPaused() override { return mPaused; }

private:
    cSndRefCount mRefCount;
    uint32 mServiceID = kServiceID;
    std::atomic<bool> mPaused{false};
    // Between Init and Shutdown: the renderer is registered, holds the
    // listener and keeps the audio output running.
    bool mStarted = false;
};

cIHBUnknown* HBSndSysMacCreate();
