#pragma once
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/FakeGlyphTextureManager.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMLib/tests/Utility/FakeOverlayManager.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/FakeView.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"
#include "VQMLib/tests/Utility/NullVQMPropDeveloper.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

// The city around decals, effect props and labels: a terrain of one
// altitude whose view has four overlay managers that keep their decals, an
// occupant manager that notes filing and moves, the effects manager, the
// prop developer's sign switch, the glyph textures and the city view with an
// optional filter.
class cDecalTerrainView : public cUncounted<cNullTRNTerrainView>
{
public:
    cDecalTerrainView()
    {
        for (cFakeOverlayManager& manager : mManagers)
            manager.mAcceptDecals = true;
    }
    cITRNOverlayManager* GetOverlayManager(tOverlayManagerType type) const override
    {
        return const_cast<cFakeOverlayManager*>(&mManagers[type]);
    }

    cFakeOverlayManager mManagers[4];
};

class cDecalTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitude(float, float) const override { return mAltitude; }
    cITRNTerrainView* GetView() override { return &mView; }

    float mAltitude = 0.0f;
    cDecalTerrainView mView;
};

class cDecalOccupantManager : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        mInserted.push_back(occupant);
        return true;
    }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override
    {
        mRemoved.push_back(occupant);
        return true;
    }
    bool MoveOccupant(cIVQMOccupant*, bool) override
    {
        ++mMoves;
        return true;
    }

    std::vector<cIVQMOccupant*> mInserted;
    std::vector<cIVQMOccupant*> mRemoved;
    int mMoves = 0;
};

class cSwitchedPropDeveloper : public cUncounted<cNullVQMPropDeveloper>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool AreSignsAndLabelsVisible() const override { return mVisible; }

    bool mVisible = true;
};

class cIncludingFilter : public cUncounted<cIVQMOccupantFilter>
{
public:
    bool IsOccupantIncluded(cIVQMOccupant*) override { return mInclude; }
    bool IsOccupantTypeIncluded(uint32) override { return mInclude; }
    bool IsPropertyHolderIncluded(cIKZPropertyHolder*) override { return mInclude; }

    bool mInclude = true;
};

// The view's current filter is mpFilter, none when null.
class cFilteringView : public cFakeView
{
public:
    bool GetCurrentViewFilterInfo(cVQMViewFilterInformation& info) override
    {
        info.mpFilter = mpFilter;
        return true;
    }

    cIVQMOccupantFilter* mpFilter = nullptr;
};

class PropDecalWorld : public ::testing::Test
{
protected:
    PropDecalWorld()
    {
        WL::spTerrain = &mTerrain;
        WL::spOccupantManager = &mOccupants;
        WL::spPropDeveloper = &mPropDeveloper;
        WL::spEffectsManager = &mEffects;
        WL::spGlyphTextureManager = &mGlyphs;
        WL::spView3D = &mView;
    }
    ~PropDecalWorld() override
    {
        WL::spTerrain = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spPropDeveloper = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spGlyphTextureManager = nullptr;
        WL::spView3D = nullptr;
    }

    cFakeOverlayManager& Manager(int type) { return mTerrain.mView.mManagers[type]; }

    // An animation tick of the elapsed milliseconds, as the tick manager
    // sends it.
    static cJXAutoRefCount<cJXMessage2Standard> Tick(float milliseconds)
    {
        return Message(kVQMMessageAnimationTick, std::bit_cast<uint32>(milliseconds));
    }
    static cJXAutoRefCount<cJXMessage2Standard> Message(uint32 type, uint64 data3 = 0, void* void2 = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData3(data3);
        message->SetVoid2(void2);
        return message;
    }

    cOccupantMessages mMessages;
    cDecalTerrain mTerrain;
    cDecalOccupantManager mOccupants;
    cSwitchedPropDeveloper mPropDeveloper;
    cFakeEffectsManager mEffects;
    cFakeGlyphTextureManager mGlyphs;
    cFilteringView mView;
};

// The same with the animation tick manager, a service of the framework.
// Tests with a framework set must not reach the class registry: its
// director would keep this framework's registry past the test.
class PropDecalWorldWithTicks : public PropDecalWorld
{
protected:
    PropDecalWorldWithTicks()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.AddSystemService(mTicks);
    }
    ~PropDecalWorldWithTicks() override
    {
        mFramework.RemoveSystemService(mTicks);
        cHBFramework::sSetFrameWork(nullptr);
    }

    cHBFramework mFramework;
    cJXAutoRefCount<cFakeAnimationTicks> mTicks{new cFakeAnimationTicks};
};
