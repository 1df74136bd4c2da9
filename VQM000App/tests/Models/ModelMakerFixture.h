/*
 * Runs the real message handling of a model maker and replaces its outward calls with a list that
 * tests can compare. The fixture puts its services into the global accessors, initialises the
 * occupant manager and then the maker, and takes them down again maker first. Tests pass messages
 * straight to DoMessage through the Send helpers, so no message server delivers anything. The city
 * of 1024 m on 64 cells gives cells of 16 m, on which the positions used here rest.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Models/cVQMModelMaker.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A model maker whose model work, loader and coordinator calls are written
// down instead of done, over a view that sees cells 0..3 and a machine
// whose memory sizes the test sets.
class cRecordingModelMaker : public cVQMModelMaker
{
public:
    // The flag depends on the kind: whether the models changed for "add", visibility for
    // "animate", and false for the rest. Loader calls carry no occupant. The defaulted comparison
    // lets a test match a whole call list, order included.
    struct Call
    {
        std::string what;
        cIVQMOccupant* occupant;
        bool flag;
        bool operator==(const Call&) const = default;
    };

    // Zoom, rotation and the remaining number are not kept, so tests cannot tell calls apart by
    // them.
    void AddModels(cIVQMOccupant* occupant, int, int, uint32, bool changed) override
    {
        mCalls.push_back({"add", occupant, changed});
    }
    void RemoveModels(cIVQMOccupant* occupant, uint32) override
    {
        mCalls.push_back({"remove", occupant, false});
    }
    void SetOccupantAnimation(cIVQMOccupant* occupant, bool visible) override
    {
        mCalls.push_back({"animate", occupant, visible});
    }
    void StartBackgroundLoad(int, int, VQMRect<int>&, VQMPoint<int>&) override
    {
        mCalls.push_back({"start", nullptr, false});
    }
    void RefocusBackgroundLoad(VQMRect<int>&, VQMPoint<int>&) override
    {
        mCalls.push_back({"refocus", nullptr, false});
    }

    // The calls of one kind.
    std::vector<Call> Calls(const std::string& what) const
    {
        // The order of the calls is kept, but not their place among calls of other kinds; tests
        // that care about that compare mCalls.
        std::vector<Call> found;
        for (const Call& call : mCalls)
            if (call.what == what)
                found.push_back(call);
        return found;
    }

    std::vector<Call> mCalls;
    bool mbMemoryKnown = true;
    uint32 mTotalMiB = 1024;
    uint32 mAvailableMiB = 512;
    // The middle of cell (0, 0).
    cQ3DVector3 mFocus{8.0f, 0.0f, 8.0f};

protected:
    bool QuerySystemMemory(uint32& total, uint32& available) override
    {
        // On failure both outputs stay untouched, as for a machine that cannot tell its memory.
        if (!mbMemoryKnown)
            return false;
        total = mTotalMiB;
        available = mAvailableMiB;
        return true;
    }
    bool QueryViewArea(cQ3DVector3& areaMin, cQ3DVector3& areaMax, cQ3DVector3& focus) override
    {
        // 64 m at 16 m a cell make the four cells 0 to 3 on each axis.
        areaMin = {0.0f, 0.0f, 0.0f};
        areaMax = {64.0f, 0.0f, 64.0f};
        focus = mFocus;
        return true;
    }
};

// A ground of 64 by 64 cells that counts its redisplays.
class cCityTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    uint32 CellCountX() override { return 64; }
    uint32 CellCountZ() override { return 64; }
    void RedisplayTerrain(bool, bool, const VQMRect<int>&, uint32) override { ++mRedisplays; }

    int mRedisplays = 0;
};

// The model maker initialised over a real occupant manager of a 1024 m
// city on 64 by 64 cells of ground, a message server that keeps nothing and a resource manager that
// counts its garbage collections.
template <class tMaker> class ModelMakerFixtureOf : public ::testing::Test
{
protected:
    using Maker = cJXAutoRefCount<tMaker>;
    using Occupant = cJXAutoRefCount<cTestOccupant>;

    // The maker's Init comes last, when the services it may look up are all in place. The city
    // size is set before the occupant manager's Init.
    void SetUp() override
    {
        WL::spMS2 = &mMessages;
        WL::spRM = mResources;
        ASSERT_TRUE(mOccupants->SetCitySize(1024.0f, 1024.0f));
        ASSERT_TRUE(mOccupants->Init());
        WL::spOccupantManager = mOccupants;
        WL::spTerrain = &mTerrain;
        ASSERT_TRUE(mMaker->Init());
    }

    void TearDown() override
    {
        // The maker goes first, while the occupant manager, terrain and resources can still be
        // reached. The accessors are cleared because the message server and terrain are members of
        // this fixture and would leave dangling pointers for the next test.
        mMaker->Shutdown();
        mMaker = nullptr;
        mOccupants->Shutdown();
        mOccupants = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spRM = nullptr;
        WL::spMS2 = nullptr;
    }

    // An initialised, visible occupant in the manager's city.
    static Occupant MakeOccupant(uint32 type = cIVQMOccupant::kTypeBuilding)
    {
        // The box from 18 to 30 m lies inside cell (1, 1). The occupant is not inserted into the
        // manager, so its visible and filed flags are set by hand.
        Occupant occupant(new cTestOccupant(18.0f, 18.0f, 30.0f, 30.0f, type));
        occupant->Init();
        occupant->SetFlag(cIVQMOccupant::kFlagVisible | cIVQMOccupant::kFlagFiled);
        return occupant;
    }

    void Send(uint32 type, void* void1 = nullptr, uint64 data2 = 0, uint64 data3 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetVoid1(void1);
        message->SetData2(data2);
        message->SetData3(data3);
        mMaker->DoMessage(message);
    }

    void SendOccupant(uint32 type, cTestOccupant* occupant, bool visible = true)
    {
        // The cast comes before the conversion to a void pointer, which would otherwise lose the
        // offset of the interface within the object. Visibility travels as data 2 and the occupant
        // type as data 3.
        Send(type, static_cast<cIVQMOccupant*>(occupant), visible ? 1 : 0, occupant->GetType());
    }

    void Defer(bool begin)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMModelMaker::kDeferOccupantOperationsMessage);
        // 1 opens a deferral and 0 ends one; calls may be nested.
        message->SetData1(begin ? 1 : 0);
        mMaker->DoMessage(message);
    }

    void ChangeView(int oldZoom, int oldRotation, int newZoom, int newRotation)
    {
        // Both arrays hold zoom, then rotation, and live only until this function returns, so the
        // pointers in the message are good for the duration of DoMessage.
        int32 before[2] = {oldZoom, oldRotation}, after[2] = {newZoom, newRotation};
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMModelMaker::kZoomOrRotationChangingMessage);
        message->SetVoid1(before);
        message->SetVoid2(after);
        mMaker->DoMessage(message);
    }

    cFakeMessageServer2 mMessages;
    cCityTerrain mTerrain;
    cJXAutoRefCount<cRecordingResourceManager> mResources{new cRecordingResourceManager};
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    // Declared last, so that it is built after the services and destroyed before them.
    Maker mMaker{new tMaker};
};

using ModelMakerFixture = ModelMakerFixtureOf<cRecordingModelMaker>;
