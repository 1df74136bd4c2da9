/*
 * Runs the sound library's event engine for the game. Init starts the library on a memory pool
 * held here, loads the system data and subscribes to volume and zoom changes; Shutdown takes this
 * down again. StartSound and EndSound keep the engine's handles in mHandles, one slot for each
 * event type. Volume news from DoEvent and zoom news from DoMessage meet in UpdateVolume, which
 * makes one master volume of them. Calls that load data, run events or set globals hold the
 * library's lock.
 */
#include "VQMAudio/Events/cVQMAudioLYRAEventSystem.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// The divisor that turns a stored volume into a share, e.g. 512 becomes 0.5.
constexpr float kFullSoundVolume = 1024.0f;
// A bank change ends these, in this order; 15 and 16 go on.
constexpr int32 kStoppedEvents[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 20, 19};
constexpr int32 kGlobalVelocity = 0;
constexpr int32 kGlobalThrottle = 1;
constexpr int32 kGlobalWobble = 2;

// Inside the library's lock for as long as it lives.
class cLYRALock
{
public:
    explicit cLYRALock(const tVQMLYRALibrary& library) : mLibrary(library) { mLibrary.enterCritical(); }
    ~cLYRALock() { mLibrary.leaveCritical(); }
    // A copy would leave the critical section a second time when it is destroyed.
    cLYRALock(const cLYRALock&) = delete;
    cLYRALock& operator=(const cLYRALock&) = delete;

private:
    const tVQMLYRALibrary& mLibrary;
};

// The whole file; false for an empty or oversized one.
bool ReadWhole(cIHBFile* file, std::vector<uint8>& bytes)
{
    if (!file || !(file->IsOpen() || file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 0)))
        return false;
    const uint32 length = file->Length();
    // The length is checked before any memory is claimed, so a damaged length cannot ask for more
    // than 16 MiB.
    if (length == 0 || length > cVQMAudioLYRAEventSystem::kMaxResourceSize)
        return false;
    bytes.assign(length, 0);
    return file->Read(bytes.data(), length);
}

// The resource opened as a file, or none.
cJXAutoRefCount<cIHBFile> OpenResource(const cHBPersistResourceKey& key)
{
    cIHBFile* opened = nullptr;
    if (!VQMGetResourceAsFile(key, &opened, false))
        opened = nullptr;
    // The smart pointer holds a reference of its own, so the one that came with the opened file is
    // dropped below. Without that Release the file would never be freed.
    cJXAutoRefCount<cIHBFile> file(opened);
    if (opened)
        opened->Release();
    return file;
}

bool ReadResource(const cHBPersistResourceKey& key, std::vector<uint8>& bytes)
{
    cJXAutoRefCount<cIHBFile> file = OpenResource(key);
    const bool read = ReadWhole(file, bytes);
    if (file)
        file->Close();
    return read;
}
} // namespace

cVQMAudioLYRAEventSystem::cVQMAudioLYRAEventSystem(const tVQMLYRALibrary& library)
    : cJXSystemService(kServiceID, kPriority), mLibrary(library)
{
}

cVQMAudioLYRAEventSystem::~cVQMAudioLYRAEventSystem()
{
    // Does nothing when Shutdown has already run, because mbInitialised is false by then.
    Shutdown();
}

// The object has several interface bases, each at its own address, so each interface is handed out
// through its own cast. A reference is added here only for the three IDs matched here; the base
// class answers for the others.
bool cVQMAudioLYRAEventSystem::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIVQMLYRAEvents::kIID)
        *out = static_cast<cIVQMLYRAEvents*>(this);
    else if (iid == cIHBSndEventHandler::kIID)
        *out = static_cast<cIHBSndEventHandler*>(this);
    else
        return cJXSystemService::QueryInterface(iid, out);
    AddRef();
    return true;
}

// Each interface base declares AddRef and Release, and these overrides lead them all to the one
// count in cJXSystemService.
uint32 cVQMAudioLYRAEventSystem::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cVQMAudioLYRAEventSystem::Release()
{
    return cJXSystemService::Release();
}

bool cVQMAudioLYRAEventSystem::Init()
{
    if (mbInitialised)
        return true;
    // Set before the library starts, since the Shutdown in the failure path below returns at once
    // while this is false.
    mbInitialised = true;
    mHandles.fill(0);
    SetParamVelocity(0.0f);
    SetParamThrottle(0.0f);
    SetParamWobble(0.0f);
    mPreferencesFactor = PreferencesFactor();
    mTuning.Read();
    // The library works inside this memory from start to restore, so the pool must not be resized
    // between the two.
    mPool.assign(kPoolSize, 0);
    if (mLibrary.start(mPool.data(), kPoolSize, static_cast<int32>(mTuning.GetBusSetting()),
                       static_cast<int32>(mTuning.GetBusLevel())) < 0)
    {
        Shutdown();
        return false;
    }
    UpdateVolume();
    if (cIHBSndSys* sounds = JX::SS())
        mbRegistered = sounds->RegisterEventHandler(this);
    // The result is not looked at: Init succeeds without the system resource too.
    LoadFromResource(kSystemKey);
    Subscribe(true);
    return true;
}

bool cVQMAudioLYRAEventSystem::Shutdown()
{
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    // Teardown order matters: events end before their banks go, and the system data is removed
    // before its bytes are cleared. The pool is freed only after restore, when the library no
    // longer works in it.
    StopAllSounds();
    // StopAllSounds passes over 15 and 16, so this also clears their slots and a later Init can
    // start them afresh.
    mHandles.fill(0);
    RemoveAllBanks();
    {
        cLYRALock lock(mLibrary);
        mLibrary.removeSystem();
    }
    mSystemData.clear();
    mLibrary.restore();
    mPool.clear();
    // Clearing alone would keep the pool's capacity allocated.
    mPool.shrink_to_fit();
    // Only a handler that Init managed to register is taken off again.
    if (cIHBSndSys* sounds = mbRegistered ? JX::SS() : nullptr)
        sounds->UnregisterEventHandler(this);
    mbRegistered = false;
    Subscribe(false);
    return true;
}

void cVQMAudioLYRAEventSystem::Subscribe(bool on)
{
    cIHBMessageServer2* server = JX::MS2();
    if (!server)
        return;
    if (on)
        server->AddNotification(this, kMsgViewChanged);
    else
        server->RemoveNotification(this, kMsgViewChanged);
}

// The share of full volume to begin with: 1 when there are no preferences, 0 when sound is
// switched off, otherwise the stored volume divided by 1024.
float cVQMAudioLYRAEventSystem::PreferencesFactor()
{
    const VQMPreferences* preferences = WL::spPreferences;
    if (!preferences)
        return 1.0f;
    if (!preferences->mAudio.mbSoundOn)
        return 0.0f;
    return static_cast<float>(preferences->mAudio.mSoundVolume) / kFullSoundVolume;
}

void cVQMAudioLYRAEventSystem::UpdateVolume()
{
    mMasterVolume = mTuning.MasterVolume(mPreferencesFactor, mZoomFactor);
    mLibrary.masterVolume(mMasterVolume);
}

bool cVQMAudioLYRAEventSystem::DoEvent(cIHBSndEventStd* event)
{
    if (event && event->GetEventId() == nVQMSoundEvent::kSetMasterVolume)
        if (cIHBMessage2Standard* data = event->AsMessage2Standard())
        {
            // Data 1 is on the same scale as the stored preference, so 256 gives a factor of 0.25.
            // The zoom factor stays as it was.
            mPreferencesFactor = static_cast<float>(static_cast<int32>(data->GetData1())) / kFullSoundVolume;
            UpdateVolume();
        }
    return false;
}

bool cVQMAudioLYRAEventSystem::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kMsgViewChanged)
        return false;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        if (const auto* zoom = static_cast<const int32*>(standard->GetVoid2()))
        {
            mZoomFactor = mTuning.ZoomVolume(*zoom);
            UpdateVolume();
        }
    return true;
}

bool cVQMAudioLYRAEventSystem::LoadFromResource(const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIHBFile> file = OpenResource(key);
    const bool loaded = LoadFromFile(file);
    if (file)
        file->Close();
    return loaded;
}

// Replaces the engine's system data. The file is read whole before the old system is removed, so
// an unreadable file leaves the old one running. The old bytes are let go only after removeSystem.
bool cVQMAudioLYRAEventSystem::LoadFromFile(cIHBFile* file)
{
    std::vector<uint8> bytes;
    if (!ReadWhole(file, bytes))
        return false;
    cLYRALock lock(mLibrary);
    mLibrary.removeSystem();
    mSystemData = std::move(bytes);
    return mLibrary.addSystem(mSystemData.data(), static_cast<int32>(mSystemData.size())) >= 0;
}

// The instance ID of the holder's bank, or kDefaultBank when there is no holder. Load and unload
// both come through here, so the same holder and property lead to the same bank.
uint32 cVQMAudioLYRAEventSystem::BankInstance(const cIKZPropertyHolder* holder, uint32 bankProperty)
{
    uint32 instance = kDefaultBank;
    if (holder)
        cKZPropertyHelp::GetPropertyValue(holder, bankProperty, instance);
    return instance;
}

bool cVQMAudioLYRAEventSystem::LoadSoundBank(cIKZPropertyHolder* holder, uint32 bankProperty)
{
    const uint32 instance = BankInstance(holder, bankProperty);
    StopAllSounds();
    return LoadBankFromResource({0, kBankGroup, instance});
}

bool cVQMAudioLYRAEventSystem::UnloadSoundBank(cIKZPropertyHolder* holder, uint32 bankProperty)
{
    const uint32 instance = BankInstance(holder, bankProperty);
    StopAllSounds();
    return RemoveBank(instance);
}

bool cVQMAudioLYRAEventSystem::LoadBankFromResource(const cHBPersistResourceKey& key)
{
    // The engine keeps the pointer passed to addBank, so the bytes must be complete before that
    // call and must not change or move after it. If addBank fails, the local bank frees them on
    // return.
    auto bank = std::make_unique<cVQMAudioLYRASoundBank>();
    bank->key = key;
    if (!ReadResource(key, bank->bytes))
        return false;
    {
        cLYRALock lock(mLibrary);
        bank->handle = mLibrary.addBank(bank->bytes.data(), static_cast<int32>(bank->bytes.size()));
    }
    if (bank->handle < 0)
        return false;
    mBanks.push_back(std::move(bank));
    return true;
}

// Removes the first bank with this instance ID; a bank loaded twice has two entries and needs two
// calls. The engine lets go of the bank before erase frees the bytes it plays from.
bool cVQMAudioLYRAEventSystem::RemoveBank(uint32 instance)
{
    const auto bank = std::find_if(mBanks.begin(), mBanks.end(),
                                   [instance](const auto& each) { return each->key.instance == instance; });
    if (bank == mBanks.end())
        return false;
    {
        cLYRALock lock(mLibrary);
        mLibrary.removeBank((*bank)->handle);
    }
    mBanks.erase(bank);
    return true;
}

void cVQMAudioLYRAEventSystem::RemoveAllBanks()
{
    cLYRALock lock(mLibrary);
    for (const auto& bank : mBanks)
        mLibrary.removeBank(bank->handle);
    mBanks.clear();
}

bool cVQMAudioLYRAEventSystem::StartSound(uint32 type)
{
    // Valid types run from 0 to 20. The comparison is unsigned, so a negative number passed in is
    // refused as well.
    if (type >= kEventTypes || mHandles[type] != 0)
        return false;
    int32 handle;
    {
        cLYRALock lock(mLibrary);
        handle = mLibrary.beginEvent(static_cast<int32>(type));
    }
    // Adding 1 sets the engine's handle 0 apart from an empty slot: handle 0 is stored as 1,
    // handle 4 as 5. A failed start is stored as 0, so the type can be tried again.
    mHandles[type] = handle < 0 ? 0 : handle + 1;
    return true;
}

bool cVQMAudioLYRAEventSystem::EndSound(uint32 type)
{
    if (type >= kEventTypes || mHandles[type] == 0)
        return false;
    {
        cLYRALock lock(mLibrary);
        // Takes off the 1 that StartSound added, to give the engine its own handle back.
        mLibrary.endEvent(mHandles[type] - 1, static_cast<int32>(type));
    }
    mHandles[type] = 0;
    return true;
}

void cVQMAudioLYRAEventSystem::StopAllSounds()
{
    // EndSound refuses a type that is not running, so the list can be walked without asking first.
    for (int32 type : kStoppedEvents)
        EndSound(static_cast<uint32>(type));
}

int32 cVQMAudioLYRAEventSystem::GlobalValue(float share)
{
    // Written as a negated comparison so that NaN also ends up as 0, since converting NaN to an
    // integer is undefined. A share of 0.5 becomes 63 (63.5 cut down), and 1.0 or above becomes
    // 127.
    if (!(share > 0.0f))
        return 0;
    return static_cast<int32>(std::min(share, 1.0f) * 127.0f);
}

bool cVQMAudioLYRAEventSystem::SetGlobal(int32 index, float share)
{
    cLYRALock lock(mLibrary);
    return mLibrary.setGlobal(index, GlobalValue(share)) >= 0;
}

bool cVQMAudioLYRAEventSystem::SetParamVelocity(float velocity)
{
    return SetGlobal(kGlobalVelocity, velocity);
}

bool cVQMAudioLYRAEventSystem::SetParamThrottle(float throttle)
{
    return SetGlobal(kGlobalThrottle, throttle);
}

bool cVQMAudioLYRAEventSystem::SetParamWobble(float wobble)
{
    return SetGlobal(kGlobalWobble, wobble);
}
