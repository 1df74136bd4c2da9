/*
 * Builds the small world in which the neighbours simulator is tested: a city, its region, terrain,
 * props, occupants and a message server, each a fake that keeps what the simulator did to it. The
 * fixture hangs these fakes on the WL globals, through which the simulator reaches them, and then
 * makes the simulator. Tests call the simulator and read the outcome from the fakes' lists. Prop
 * queries hand out references that ReleaseOccupantList takes back, as the two fakes share that
 * duty.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeRegion.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/tests/Traffic/TrafficWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

// A city of 16 m cells whose clock keeps its agents.
class cNeighborsCity : public cSizedCity
{
public:
    using cSizedCity::cSizedCity;
    void CellCenterToPosition(int x, int z, float& px, float& pz) const override
    {
        px = (float(x) + 0.5f) * CellWidthX();
        pz = (float(z) + 0.5f) * CellWidthZ();
    }
    cIVQMSimulator* GetSimulator() const override { return &mClock; }
    // The components the deals read figures from; none unless a test gives them.
    cIVQMHistoryWarehouse* GetHistoryWarehouse() const override { return mpHistory; }
    cIVQMBudgetSimulator* GetBudgetSimulator() const override { return mpBudget; }
    cIVQMPowerSimulator* GetPowerSimulator() const override { return mpPower; }
    cIVQMPlumbingSimulator* GetPlumbingSimulator() const override { return mpPlumbing; }
    cIVQMPollutionSimulator* GetPollutionSimulator() const override { return mpPollution; }
    cIVQMLandfillDeveloper* GetLandfillDeveloper() const override { return mpLandfill; }
    // Mutable because the const getter GetSimulator hands out a pointer through which the clock
    // can be changed.
    mutable cTrafficClock mClock;
    cIVQMHistoryWarehouse* mpHistory = nullptr;
    cIVQMBudgetSimulator* mpBudget = nullptr;
    cIVQMPowerSimulator* mpPower = nullptr;
    cIVQMPlumbingSimulator* mpPlumbing = nullptr;
    cIVQMPollutionSimulator* mpPollution = nullptr;
    cIVQMLandfillDeveloper* mpLandfill = nullptr;
};

// Ground at one height, with a higher surface where water stands.
class cNeighborsTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitude(float, float) const override { return mAltitude; }
    float GetMaxSurfaceLevel(uint32, uint32) override { return mSurface; }
    // The two heights differ so that a marker's position tells which of them it was placed by.
    float mAltitude = 40.0f;
    float mSurface = 55.0f;
};

// A prop manager that makes plain props of any type and files city props in
// a list, found by the cell of their position.
class cNeighborsProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool CreateProp(uint32 type, cIVQMPropOccupant*& out) override
    {
        auto* prop = new cVQMPropOccupant();
        // The reference taken here goes to the caller with the out pointer, and the caller has to
        // release it.
        prop->AddRef();
        prop->SetPropType(type);
        out = prop;
        return true;
    }
    bool AddCityProp(cIVQMOccupant* occupant) override
    {
        mCityProps.emplace_back(occupant);
        return true;
    }
    bool GetCityProps(ilist<cIVQMOccupant*>& list, const VQMRect<int>& cells) override
    {
        for (cIVQMOccupant* prop : mCityProps)
        {
            int x = 0, z = 0;
            CellOf(prop, x, z);
            // Both ends of the cell range are included, so a range with x1 equal to x2 still finds
            // one column.
            if (x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2)
            {
                // One reference for each entry in the list;
                // cNeighborsOccupants::ReleaseOccupantList gives them back. The list is added to,
                // not emptied first.
                prop->AddRef();
                list.push_back(prop);
            }
        }
        return true;
    }
    bool RemovePropA(cIVQMOccupant* occupant) override
    {
        // A prop that is not in the list changes nothing and still yields true.
        std::erase_if(mCityProps,
                      [occupant](const cJXAutoRefCount<cIVQMOccupant>& prop) { return prop == occupant; });
        return true;
    }
    static void CellOf(cIVQMOccupant* prop, int& x, int& z)
    {
        float position[3] = {};
        prop->GetPosition(position);
        // Floor, not a plain cast, keeps positions just off the city out of cell 0: -8 / 16 = -0.5
        // becomes cell -1, where a cast would give 0. Index 1 is the height and plays no part.
        x = int(std::floor(position[0] / 16.0f));
        z = int(std::floor(position[2] / 16.0f));
    }
    static cIVQMPropOccupant* AsProp(cIVQMOccupant* occupant)
    {
        cJXAutoRefCount<cIVQMPropOccupant> prop;
        occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam());
        // The queried reference is dropped on return, so the pointer is good only while something
        // else, such as mCityProps, holds the prop.
        return prop;
    }
    std::vector<cJXAutoRefCount<cIVQMOccupant>> mCityProps;
};

// The occupant manager's moves of occupants; it takes back the references
// of query lists.
class cNeighborsOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }
    bool MoveOccupant(cIVQMOccupant* occupant, bool) override
    {
        // Only notes that a move was asked for. The position is left alone, and no reference is
        // kept.
        mMoved.push_back(occupant);
        return true;
    }
    std::vector<cIVQMOccupant*> mMoved;
};

// The simulator with its deal tuning and deal pass in reach.
class cNeighborsDealsSimulator : public cVQMNeighborsSimulator
{
public:
    using cVQMNeighborsSimulator::mpTuning;
    using cVQMNeighborsSimulator::SimulateDeals;
};

// A neighbours simulator in a city of 128 x 64 cells, two tiles by one at
// region tile (10, 10), with the test's neighbours around it.
class NeighborsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFramework->GetCOMObject()->RealInit();
        WL::spMS2 = &mServer;
        WL::spPropManager = &mProps;
        WL::spOccupantManager = &mOccupants;
        WL::spTerrain = &mTerrain;
        WL::spVQM = &mApp;
        mApp.mpRegion = &mRegion;
        // Two tiles by one at 64 cells a tile have to match the 128 x 64 cells of mCity.
        mHome = AddCity(10, 10, 2, 1, 1);
        mApp.mpRegionalCity = mHome;
        // Made last, when the globals and the home city are in place.
        mSimulator = new cVQMNeighborsSimulator();
        WL::spNeighborsSim = mSimulator;
    }
    void TearDown() override
    {
        WL::spNeighborsSim = nullptr;
        // The simulator goes while the services it may still call are set; the framework shuts
        // down after all of them.
        mSimulator = nullptr;
        WL::spVQM = nullptr;
        WL::spTerrain = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spPropManager = nullptr;
        WL::spMS2 = nullptr;
        mFramework->GetCOMObject()->RealShutdown();
    }

    // A city of the region; serial 0 leaves it unestablished.
    cTestRegionalCity* AddCity(int x, int z, int width, int height, uint32 serial)
    {
        cJXAutoRefCount<cTestRegionalCity> city(new cTestRegionalCity());
        city->mX = x;
        city->mZ = z;
        city->mWidth = width;
        city->mHeight = height;
        city->mSerial = serial;
        mRegion.mCities.emplace_back(city);
        // The region's list holds the city, so the plain pointer lasts as long as mRegion does.
        return city;
    }
    std::vector<cIHBMessage2Standard*> Posted(uint32 type) const { return mServer.Posted(type); }
    // Messages carry signed cells in 64-bit words. The low 32 bits are read as signed, so
    // 0xFFFFFFFF comes back as -1.
    static int Data(uint64 word) { return int(int32(uint32(word))); }

    // Declared first and so destroyed last, after the fakes and the simulator that depend on it.
    TestFramework mFramework;
    cNeighborsCity mCity{128, 64};
    cFakeMessageServer2 mServer;
    cNeighborsProps mProps;
    cNeighborsOccupants mOccupants;
    cNeighborsTerrain mTerrain;
    cFakeRegion mRegion;
    cNullVQMApp mApp;
    cTestRegionalCity* mHome = nullptr;
    cJXAutoRefCount<cVQMNeighborsSimulator> mSimulator;
};
