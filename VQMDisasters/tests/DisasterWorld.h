#pragma once
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMDisasterInstance.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"

#include <cmath>
#include <set>

// A city of 16-metre cells that counts its save blocks.
class cDisasterCity : public cFakeCity
{
public:
    // Blocks add up, so 1 means one outstanding block and a negative value one release too many.
    uint32 DisableSave() override { return uint32(++mSaveBlocks); }
    uint32 EnableSave() override { return uint32(--mSaveBlocks); }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // Flooring puts positions below 0 in the cell they lie in: -1 gives cell -1, where a plain
        // cast would give 0.
        cellX = int(std::floor(x / 16.0f));
        cellZ = int(std::floor(z / 16.0f));
    }
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        // Cell 3 has its centre at 56, which PositionToCell turns back into 3.
        x = float(cellX) * 16.0f + 8.0f;
        z = float(cellZ) * 16.0f + 8.0f;
    }

    int mSaveBlocks = 0;
};

// Keeps the balance of emergency pauses and resumes, so nested pauses show as 2 and an unmatched
// resume as -1.
class cPausingSimulator : public cFakeSimulator
{
public:
    void EmergencyPause() override { ++mEmergencyPauses; }
    void EmergencyResume() override { --mEmergencyPauses; }

    int mEmergencyPauses = 0;
};

// Knows the occupants a test left in the city.
class cDisasterOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // Answers only whether the occupant is present; the two cell pointers are left unwritten.
    bool FindOccupant(cIVQMOccupant* occupant, bool, int*, int*) override
    {
        return mPresent.count(occupant) != 0;
    }

    // Plain pointers without references, so an entry here does not disturb the counts a test
    // checks. An occupant has to be inserted to be found.
    std::set<cIVQMOccupant*> mPresent;
};

// An occupant standing on one cell, with properties and counted references.
class cPlacedOccupant : public cTestCounted<cFakeOccupant>
{
public:
    explicit cPlacedOccupant(uint32 type = kTypeProp)
    {
        mType = type;
        // The holder is a member, not a heap object. This reference keeps its count above 0 while
        // others take and give back theirs.
        mProperties.AddRef();
    }
    // Shrinks the bounds to a point at the cell's centre, 72 for cell 4, and leaves the height as
    // it was.
    void MoveTo(int cellX, int cellZ)
    {
        mMin[0] = mMax[0] = float(cellX) * 16.0f + 8.0f;
        mMin[2] = mMax[2] = float(cellZ) * 16.0f + 8.0f;
    }
    // The price is stored as an int64 property. An occupant never priced lacks the property
    // altogether, which is not the same as a price of 0.
    void Price(int64 cost) { cKZPropertyHelp::SetPropertyValue(&mProperties, 0x8A1C3E72, cost); }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }

    cKZPropertyHolder mProperties;
};

// A building with a name and the category flags of its profile.
class cDamagedBuilding : public cPlacedOccupant, public cNullVQMBuildingOccupant
{
public:
    cDamagedBuilding(const char* name, uint32 flags) : cPlacedOccupant(kTypeBuilding), mBuildingName(name)
    {
        mProfile.mCategoryFlags = flags;
    }
    // Only the building interface is answered. Any other request fails and leaves the out pointer
    // untouched.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMBuildingOccupant::kIID)
            return false;
        *out = static_cast<cIVQMBuildingOccupant*>(this);
        // The caller receives a reference of its own and has to release it.
        AddRef();
        return true;
    }
    // Both bases have AddRef and Release. Sending them to one counter keeps a single count
    // whichever interface is used.
    uint32 AddRef() override { return cPlacedOccupant::AddRef(); }
    uint32 Release() override { return cPlacedOccupant::Release(); }
    cIVQMOccupant* AsOccupant() override { return this; }
    bool GetName(cJXString& name) override
    {
        name = mBuildingName;
        return true;
    }

    cJXString mBuildingName;
};

// A disaster with a phase and, when set, a cell of its own.
class cTestInstance : public cTestCounted<cNullVQMDisasterInstance>
{
public:
    explicit cTestInstance(uint32 id = 0x621CDA33) : mID(id) {}
    uint32 GetID() override { return mID; }
    // The cell is written even when there is none, so only the returned flag tells whether it
    // means anything.
    bool GetLocation(int32& x, int32& z) override
    {
        x = mX;
        z = mZ;
        return mbHasLocation;
    }
    ePhase GetPhase() override { return mPhase; }
    // Only counts the call; the phase stays as the test set it.
    bool Shutdown() override
    {
        ++mShutdowns;
        return true;
    }

    uint32 mID;
    ePhase mPhase = kPhaseNotBegun;
    bool mbHasLocation = false;
    int32 mX = 0;
    int32 mZ = 0;
    int mShutdowns = 0;
};

// Remembers the last target and zoom it was given, so a test can read where the layer pointed it.
// It starts at zoom 1, and moves take effect at once.
class cDisasterCamera : public cIVQMCameraControl
{
public:
    int GetZoom() const override { return mZoom; }
    void GetViewportSize(int& width, int& height) const override { width = height = 0; }
    void GetViewTargetPosition(cQ3DVector3& out) const override { out = mTarget; }
    bool SetViewTargetPosition(const cQ3DVector3& target) override
    {
        mTarget = target;
        ++mMoves;
        return true;
    }
    bool SetViewTargetVelocity(const cQ3DVector3&) override { return true; }
    bool SetZoom(float zoom) override
    {
        // The fraction is cut off, so 3.9 is kept as 3.
        mZoom = int(zoom);
        return true;
    }
    bool SetRotation(int) override { return true; }

    cQ3DVector3 mTarget;
    int mZoom = 1;
    int mMoves = 0;
};

class cDisasterCameraRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    // The camera is a member, so the pointer is valid as long as the renderer.
    cIVQMCameraControl* GetCameraControl() override { return &mCamera; }
    cDisasterCamera mCamera;
};

// Ground 5 metres up everywhere.
class cRaisedTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitude(float, float) const override { return 5.0f; }
};

// The total is whatever the test sets; dispatch messages sent to the layer do not change it.
class cDispatchingFire : public cUncounted<cNullVQMFireProtectionSimulator>
{
public:
    uint32 GetTotalDispatchCount() override { return mDispatches; }
    uint32 mDispatches = 0;
};

class cDispatchingPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    uint32 GetTotalDispatchCount() override { return mDispatches; }
    uint32 mDispatches = 0;
};

// The city's pointers a disaster reaches, set while the world lives, with a
// millisecond clock the test moves on.
class cDisasterWorld
{
public:
    // The members are complete when this body runs, so the addresses published here refer to
    // finished objects.
    cDisasterWorld()
    {
        WL::spCity = &mCity;
        WL::spSimulator = &mSimulator;
        WL::spMS2 = &mServer;
        WL::spOccupantManager = &mOccupants;
        WL::spRenderer = &mRenderer;
        WL::spRenderProperties = &mRenderProperties;
        WL::spTerrain = &mTerrain;
        WL::spFireProtectionSim = &mFire;
        WL::spPoliceSim = &mPolice;
        // The clock is static and outlives the world, so each world sets it back for its test.
        sNow = 1000;
        // The lambda captures nothing, which is possible because sNow is static.
        cJXTimer::SetTickSource([] { return sNow; });
        mCity.mbEstablished = true;
    }
    // Runs before the members are destroyed, so no global pointer is left to a dead object and the
    // timer no longer uses the test's clock.
    ~cDisasterWorld()
    {
        cJXTimer::SetTickSource(nullptr);
        WL::spPoliceSim = nullptr;
        WL::spFireProtectionSim = nullptr;
        WL::spTerrain = nullptr;
        WL::spRenderProperties = nullptr;
        WL::spRenderer = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spMS2 = nullptr;
        WL::spSimulator = nullptr;
        WL::spCity = nullptr;
    }
    // A copy's destructor would clear the global pointers while the first world still needs them.
    cDisasterWorld(const cDisasterWorld&) = delete;
    cDisasterWorld& operator=(const cDisasterWorld&) = delete;

    // Wait(10) moves the clock on by 10000 milliseconds at once, without any real delay.
    static void Wait(uint64 seconds) { sNow += seconds * 1000; }

    cDisasterCity mCity;
    cPausingSimulator mSimulator;
    cFakeMessageServer2 mServer;
    cDisasterOccupants mOccupants;
    cDisasterCameraRenderer mRenderer;
    cFakeRenderProperties mRenderProperties;
    cRaisedTerrain mTerrain;
    cDispatchingFire mFire;
    cDispatchingPolice mPolice;
    inline static uint64 sNow = 1000;
};
