/*
 * Sets up the surroundings for track player tests: a real engine and resource manager, with a
 * sound system and sound manager the test controls. The manager answers requests for definitions
 * from one map and makes sounds from another, and platform players are created by class through a
 * director of fakes. A test passes track bytes to Code, gives the definition it returns to Track,
 * and adds channels with AddPatch. Flow errors reach the current fixture's mErrors through a
 * static pointer, as the handler is a static function.
 */
#pragma once
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cCueChannel.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/CueMan/cCueTrackDataBlock.h"
#include "HBFrame/Sound/CueMan/cCueTrackPlayer.h"
#include "HBFrame/Sound/CueMan/tests/cFakePlatformSnd.h"
#include "HBFrame/Sound/cHBPropertySetT.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// A sound system whose update targets the test drives.
class cTrackSndSys : public cNeutralSndSys
{
public:
    // Like the real system, it lets go of its targets when it stops.
    bool Shutdown() override
    {
        mTargets.clear();
        return cNeutralSndSys::Shutdown();
    }
    bool RegisterTarget(cIHBSndUpdateTarget* target, SndCallbackInterval) override
    {
        // Nothing checks for duplicates: a target registered twice is listed twice, and one
        // UnregisterTarget call removes both entries.
        mTargets.emplace_back(target);
        return true;
    }
    bool UnregisterTarget(cIHBSndUpdateTarget* target) override
    {
        std::erase_if(mTargets, [&](cIHBSndUpdateTarget* held) { return held == target; });
        return true;
    }
    bool EnumerateTargets(TargetCallback callback, uint32 value, void* context) override
    {
        // The loop walks a copy, because a callback may register or unregister targets, and
        // changing mTargets would invalidate the iterators of a loop over it.
        for (cIHBSndUpdateTarget* target :
             std::vector<cIHBSndUpdateTarget*>(mTargets.begin(), mTargets.end()))
            if (!callback(target, value, context))
                break;
        return true;
    }

    std::vector<cJXAutoRefCount<cIHBSndUpdateTarget>> mTargets;
};

// A sound manager of the test's sounds and definitions; its platform
// players are the fake ones.
class cTrackSndMgr : public cNeutralSndMgr
{
public:
    bool GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out) override
    {
        // Only the instance of the key is compared, so resources that differ just in type or group
        // cannot both be held. A resource found without the requested interface also gives false.
        auto found = mResources.find(key.instance);
        return found != mResources.end() && found->second->QueryInterface(iid, out);
    }
    bool GetDefaultSndDataSourcePlayer2DClassId(uint32& classId) override
    {
        // This class ID is one that cTrackTestDirector adds, so a player created from it is a fake
        // one.
        classId = cFakePlatformSnd::k2DCLSID;
        return true;
    }
    bool GetDefaultSndDataSourcePlayer3DClassId(uint32& classId) override
    {
        classId = cFakePlatformSnd::k3DCLSID;
        return true;
    }
    bool GetSound(uint32 soundId, uint32, cIHBVariant*, uint32 iid, void** out) override
    {
        auto found = mSounds.find(soundId);
        if (found == mSounds.end())
            return false;
        // The maker runs on each call. The local reference keeps the new sound alive until
        // QueryInterface has answered, and an empty result from the maker gives false.
        cJXAutoRefCount<cIHBUnknown> sound = found->second();
        return sound && sound->QueryInterface(iid, out);
    }

    std::map<uint32, cJXAutoRefCount<cIHBPropertySetT>> mResources;
    // Each asks its maker for a new sound.
    std::map<uint32, std::function<cJXAutoRefCount<cIHBUnknown>()>> mSounds;
};

// The fake platform players, by class.
class cTrackTestDirector : public cJXCOMDllDirector
{
public:
    cTrackTestDirector()
    {
        // The plus turns the lambda, which captures nothing, into a plain function pointer. The
        // two makers differ only in the flag: false for 2D and true for 3D.
        AddCls(
            cFakePlatformSnd::k2DCLSID,
            +[] { return static_cast<cIHBUnknown*>(static_cast<cIHBSnd*>(new cFakePlatformSnd(false))); });
        AddCls(
            cFakePlatformSnd::k3DCLSID,
            +[] { return static_cast<cIHBUnknown*>(static_cast<cIHBSnd*>(new cFakePlatformSnd(true))); });
    }
    uint32 GetDirectorID() const override { return 0x7E57C0E1; }

    static void Attach()
    {
        // The director is static because it joins the process-wide one and has to outlive each
        // fixture. Every fixture calls Attach, but only the first call adds it.
        static cTrackTestDirector director;
        static bool attached = false;
        if (!attached)
            JXGetCOMDllDirector()->AddDirector(&director);
        attached = true;
    }
};

// An engine with its services, a track data block the test fills, and the
// flow errors reported.
class CueTrackFixture : public testing::Test
{
protected:
    static constexpr uint32 kEntry = 0x1234;

    CueTrackFixture()
    {
        cTrackTestDirector::Attach();
        mFramework->GetCOMObject()->RealInit();
        mFramework.Start(mResources);
        mFramework.Start(mSounds);
        mFramework.Start(mManager);
        mFramework.Start(mEngine);
        // These lines follow the engine's Start because the sets are made when it initialises.
        // Code and AddPatch name the two sets as parents by instance, so both must be in this map
        // for the manager to find them.
        mManager->mResources[cCueMan::kDefaultTrackKey.instance] = mEngine->DefaultTrackSet();
        mManager->mResources[cCueMan::kChannelDefaultsKey.instance] = mEngine->ChannelDefaultsSet();
        sErrors = &mErrors;
        mEngine->SetTrackFlowErrorHandler(&RecordAndKill);
    }
    // mErrors is destroyed right after this body, while the engine still exists; with the pointer
    // cleared, a late error is handled but no longer recorded.
    ~CueTrackFixture() override { sErrors = nullptr; }

    // The default handler's effect, with the message kept.
    static void RecordAndKill(cICueTrackPlayer* player, const char* message)
    {
        if (sErrors)
            sErrors->push_back(message);
        cCueMan::HandleTrackFlowControlError(player, message);
    }

    // Code at the entry, and a definition that starts there.
    cJXAutoRefCount<cHBPropertySetT> Code(const std::vector<uint8>& bytes, uint32 entry = kEntry)
    {
        // The code starts at offset 0 of the block, and the definition refers to it by entry
        // number and not by offset. A test that registers two pieces of code needs a different
        // entry for each.
        cJXAutoRefCount<cCueTrackDataBlock> block(new cCueTrackDataBlock);
        block->AdoptData(bytes);
        block->AddEntryPoint(entry, 0);
        mEngine->RegisterTrackDataBlock(block);
        cJXAutoRefCount<cHBPropertySetT> definition(new cHBPropertySetT);
        // Only the entry point and the parent are set; other values are left to the default track.
        definition->SetValue(nsCueReg::Prop(nsCueReg::kRegEntryPoint), AnyUint32(entry));
        definition->SetValue(nsCueReg::kPropParentDefinition, AnyUint32(cCueMan::kDefaultTrackKey.instance));
        return definition;
    }

    cJXAutoRefCount<cCueTrackPlayer> Track(cIHBPropertySetT* definition)
    {
        // The player gets its definition but is not started; that is left to the test.
        cJXAutoRefCount<cCueTrackPlayer> track(new cCueTrackPlayer);
        track->SetTrackDef(definition);
        return track;
    }

    // A patch the sound manager makes as a channel over a fake platform
    // sound, inheriting the channel defaults as the engine's creator sets.
    void AddPatch(uint32 id)
    {
        // What is stored is a maker and not a sound, so each GetSound call for this ID gets a new
        // channel. It captures nothing and can run long after AddPatch has returned.
        mManager->mSounds[id] = []
        {
            cJXAutoRefCount<cCueChannel> channel(new cCueChannel);
            channel->SetRegisterVal(int32(nsCueReg::kPropParentDefinition),
                                    int32(cCueMan::kChannelDefaultsKey.instance), false);
            return cJXAutoRefCount<cIHBUnknown>(static_cast<cIHBSnd*>(channel));
        };
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cTrackSndSys> mSounds{new cTrackSndSys};
    cJXAutoRefCount<cTrackSndMgr> mManager{new cTrackSndMgr};
    cJXAutoRefCount<cCueMan> mEngine{new cCueMan};
    std::vector<std::string> mErrors;

    static inline std::vector<std::string>* sErrors = nullptr;
};
