#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAudio/Events/cVQMAudioLYRASoundBank.h"
#include "VQMAudio/Events/cVQMAudioLYRATuning.h"
#include "VQMAudio/Events/tVQMLYRALibrary.h"

#include <array>
#include <memory>
#include <vector>

class cIHBFile;

// The game's front end to the sound library's audio-event engine, which
// plays a driven vehicle's parametric sounds from module banks. It starts
// the library, loads the engine's system data and the banks, turns event
// types into running engine events and the three drive parameters into
// engine globals, and keeps the library's master volume on the sound-effects
// volume and the camera's zoom.
class cVQMAudioLYRAEventSystem : public cIHBSndEventHandler,
                                 public cIVQMLYRAEvents,
                                 public cIHBMessageTarget2,
                                 public cJXSystemService
{
public:
    static constexpr int32 kPriority = static_cast<int32>(0x80000000);
    static constexpr int32 kEventTypes = 21;
    static constexpr int32 kPoolSize = 200000;
    static constexpr uint32 kBankGroup = 0x8A5971C5;
    static constexpr uint32 kDefaultBank = 0xEBF44DF7;
    static constexpr cHBPersistResourceKey kSystemKey{0, kBankGroup, 0x6B955C37};
    static constexpr uint32 kMsgViewChanged = 0xA6B79602;
    static constexpr uint32 kMaxResourceSize = 16u << 20;

    explicit cVQMAudioLYRAEventSystem(const tVQMLYRALibrary& library = VQMLYRALibrary());
    cVQMAudioLYRAEventSystem(const cVQMAudioLYRAEventSystem&) = delete;
    cVQMAudioLYRAEventSystem& operator=(const cVQMAudioLYRAEventSystem&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;

    // Follows the sound-effects volume; every event passes on to the other
    // handlers.
    bool DoEvent(cIHBSndEventStd* event) override;
    // Follows the camera's zoom.
    bool DoMessage(cIHBMessage2* message) override;

    // Each first ends every running event.
    bool LoadSoundBank(cIKZPropertyHolder* holder, uint32 bankProperty) override;
    bool UnloadSoundBank(cIKZPropertyHolder* holder, uint32 bankProperty) override;
    // False when the event already runs; nothing restarts.
    bool StartSound(uint32 type) override;
    // False when the event does not run.
    bool EndSound(uint32 type) override;
    bool SetParamVelocity(float velocity) override;
    bool SetParamThrottle(float throttle) override;
    bool SetParamWobble(float wobble) override;

    bool LoadFromResource(const cHBPersistResourceKey& key);
    bool LoadFromFile(cIHBFile* file);
    bool LoadBankFromResource(const cHBPersistResourceKey& key);
    bool RemoveBank(uint32 instance);

    // The engine global of a drive parameter: 0 to 127, from 0 to 1.
    static int32 GlobalValue(float share);
    int32 GetMasterVolume() const { return mMasterVolume; }
    cVQMAudioLYRATuning& GetTuning() { return mTuning; }

protected:
    ~cVQMAudioLYRAEventSystem() override;

private:
    // Ends the events a bank change ends; 15 and 16 keep running.
    void StopAllSounds();
    void RemoveAllBanks();
    void UpdateVolume();
    bool SetGlobal(int32 index, float share);
    void Subscribe(bool on);
    static float PreferencesFactor();
    static uint32 BankInstance(const cIKZPropertyHolder* holder, uint32 bankProperty);

    const tVQMLYRALibrary& mLibrary;
    bool mbInitialised = false;
    // 0: not running; otherwise the engine's handle + 1.
    std::array<int32, kEventTypes> mHandles{};
    cVQMAudioLYRATuning mTuning;
    float mPreferencesFactor = 1.0f;
    float mZoomFactor = 1.0f;
    int32 mMasterVolume = 0;
    std::vector<uint8> mPool;
    std::vector<uint8> mSystemData;
    std::vector<std::unique_ptr<cVQMAudioLYRASoundBank>> mBanks;
    bool mbRegistered = false;
};
