/*
 * Supplies the fake surroundings for the aircraft tests: a city, flat terrain, rectangular lots,
 * hosting occupants and a manager with predictable exemplars. cAircraftWorld owns the city,
 * terrain and lots and publishes them through the WL globals, where the code under test finds
 * them. Tests then change public fields such as mfWater or mFlags, and the next query sees the new
 * value. Because the globals are shared, two of these worlds must not be alive at once.
 */
#pragma once
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A square city of 128 cells of 16 m, 2048 m a side, with the police and
// fire simulators a test gives; nothing else answers.
class cAircraftCity : public cFakeCity
{
public:
    static constexpr int32 kCells = 128;

    // Clears the pointers inherited from the fake city, so the aircraft code meets a city without
    // these parts.
    cAircraftCity()
    {
        mpSimulator = nullptr;
        mpClock = nullptr;
        mpAutomataControllerManager = nullptr;
    }
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
    cIVQMCitySituationManager* GetCitySituationManager() const override { return nullptr; }
    cIVQMPoliceSimulator* GetPoliceSimulator() const override { return mpPolice; }
    cIVQMFireProtectionSimulator* GetFireProtectionSimulator() const override { return mpFire; }
    float SizeX() const override { return kCells * 16.0f; }
    float SizeZ() const override { return kCells * 16.0f; }
    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
    int32 CellCountX() const override { return kCells; }
    int32 CellCountZ() const override { return kCells; }

    // Borrowed from the test, which keeps them alive; null means the city has no such simulator.
    cIVQMPoliceSimulator* mpPolice = nullptr;
    cIVQMFireProtectionSimulator* mpFire = nullptr;
};

// Flat ground at a height over the city's square, water to a level, the
// sea outside.
class cFlatAirfieldTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool LocationIsInBounds(float x, float z) const override
    {
        // The low edges belong to the city and the high ones do not: 0 is inside, 2048 is outside.
        return x >= 0.0f && z >= 0.0f && x < kSide && z < kSide;
    }
    // Ignores the location and gives the ground height even beyond the city, so a caller wanting
    // the sea there has to check the bounds first.
    float GetAltitude(float, float) const override { return mfGround; }
    float GetWaterLevel(float, float) const override { return mfWater; }
    float GetSeaLevel() const override { return mfSea; }
    float MaxHeight() override { return mfMaxHeight; }

    static constexpr float kSide = cAircraftCity::kCells * 16.0f;
    float mfGround = 50.0f;
    float mfWater = 0.0f;
    float mfSea = 25.0f;
    float mfMaxHeight = 300.0f;
};

// A lot over a rectangle of the ground plane, holding the occupants it is
// given.
class cAircraftLot : public cUncounted<cNullVQMLot>
{
public:
    cAircraftLot(float x0, float z0, float x1, float z1) : mX0(x0), mZ0(z0), mX1(x1), mZ1(z1) {}
    // Half open like the terrain's bounds, so lots sharing an edge never both claim a point: at x
    // = 100 a lot from 0 to 100 misses and one from 100 to 200 covers.
    bool Covers(float x, float z) const { return x >= mX0 && x < mX1 && z >= mZ0 && z < mZ1; }
    int GetFlags() const override { return mFlags; }
    float GetAltitude() const override { return mfAltitude; }
    void GetLotOccupants(ilist<cIVQMOccupant*>& occupants) override
    {
        for (cIVQMOccupant* occupant : mOccupants)
        {
            // The list hands out a reference with each pointer, which the caller has to release.
            occupant->AddRef();
            occupants.push_back(occupant);
        }
    }

    int mFlags = 0;
    float mfAltitude = 0.0f;
    // Plain pointers without a reference, so the test has to keep the occupants alive.
    std::vector<cIVQMOccupant*> mOccupants;

private:
    float mX0, mZ0, mX1, mZ1;
};

class cAircraftLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(const cQ3DVector3& at) override
    {
        // Where lots overlap, the one added first wins. Height plays no part.
        for (const auto& lot : mLots)
            if (lot->Covers(at.x, at.z))
                return lot.get();
        return nullptr;
    }
    // Goes by the occupant's position alone; a box reaching into a neighbouring lot makes no
    // difference.
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        cQ3DVector3 at;
        occupant->GetPosition(&at.x);
        return GetLot(at);
    }
    cAircraftLot& AddLot(float x0, float z0, float x1, float z1)
    {
        // Lots sit on the heap, so the returned reference stays valid when later additions make
        // the vector grow.
        return *mLots.emplace_back(std::make_unique<cAircraftLot>(x0, z0, x1, z1));
    }

    std::vector<std::unique_ptr<cAircraftLot>> mLots;
};

// A building or prop standing on a box, with the exemplar properties a test
// sets; a prop answers the prop interface with its orientation.
class cHostingOccupant : public cFakePropOccupant
{
public:
    cHostingOccupant(const cQ3DVector3& at, bool prop) : mPosition(at), mbProp(prop) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        // The base class is a prop, so a building has to turn down the prop interface itself.
        if (!mbProp && iid == cIVQMPropOccupant::kIID)
            return false;
        return cFakePropOccupant::QueryInterface(iid, out);
    }
    void GetPosition(float position[3]) override
    {
        position[0] = mPosition.x, position[1] = mPosition.y, position[2] = mPosition.z;
    }
    void GetBoundingBox(float min[3], float max[3]) override
    {
        // The position is the centre of the box and not its foot: at (100, 50, 100) it spans 92 to
        // 108 in x and z and 45 to 55 in height.
        const cQ3DVector3 low = mPosition - kHalfBox;
        const cQ3DVector3 high = mPosition + kHalfBox;
        min[0] = low.x, min[1] = low.y, min[2] = low.z;
        max[0] = high.x, max[1] = high.y, max[2] = high.z;
    }
    // Returns the occupant so that properties can be chained before it is handed to the manager.
    cHostingOccupant& With(uint32 property, uint8 value)
    {
        cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), property, value);
        return *this;
    }

    static constexpr cQ3DVector3 kHalfBox{8.0f, 5.0f, 8.0f};
    cQ3DVector3 mPosition;
    bool mbProp;
};

// The aircraft manager with one exemplar for every group a test lists, its
// model key's instance the group.
class cTestAircraftManager : public cVQMAircraftManager
{
public:
    // Nothing random here: the group alone decides, and an unlisted group gives null, as when no
    // model is available.
    const tExemplarData* ChooseRandomExemplar(uint32 group, uint32, int32, int32) override
    {
        const auto found = mExemplars.find(group);
        return found == mExemplars.end() ? nullptr : &found->second;
    }
    const tExemplarData* FindExemplarFromModelKey(const cHBPersistResourceKey& key) override
    {
        // Works because AddExemplar stores the group as the key's instance; the key's type and
        // group are not compared.
        return ChooseRandomExemplar(key.instance, 0, -1, -1);
    }
    void AddExemplar(uint32 group)
    {
        // A map keeps its entries in place, so pointers handed out earlier survive further
        // additions. Adding a group twice fills in the same entry again.
        tExemplarData& exemplar = mExemplars[group];
        exemplar.modelKey = {kModelType, 0, group};
        exemplar.automataGroup = group;
        exemplar.occupantGroups[0] = group;
        exemplar.occupantGroupCount = 1;
    }
    void SetActive(bool active) { mbActive = active; }

    static constexpr uint32 kModelType = 0x7E5A1C00;
    std::map<uint32, tExemplarData> mExemplars;
};

// The neighbours aircraft fly among: a 2048 m city on flat ground, lots, and
// the class registry making the automata module's classes and plain
// occupants.
class cAircraftWorld
{
public:
    cAircraftWorld()
    {
        // Runs after the members are constructed, so the globals point at complete objects.
        WL::spCity = &mCity;
        WL::spTerrainMap = &mTerrain;
        WL::spLotManager = &mLots;
    }
    ~cAircraftWorld()
    {
        // Cleared before the members are destroyed, so that no global is left pointing at a dead
        // one.
        WL::spCity = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spLotManager = nullptr;
    }
    // A copy's destructor would clear the globals while the first world still needs them.
    cAircraftWorld(const cAircraftWorld&) = delete;
    cAircraftWorld& operator=(const cAircraftWorld&) = delete;

    cAutomatonWorld mAutomata;
    cAircraftCity mCity;
    cFlatAirfieldTerrain mTerrain;
    cAircraftLotManager mLots;
};

// Plain occupants by class ID, as a saved hosting occupant reads back.
class cOccupantDirector : public cJXCOMDllDirector
{
public:
    // A cHostingOccupant is saved under this class, so it comes back as a plain occupant without
    // its box or prop interface.
    cOccupantDirector() { AddCls(cVQMOccupant::kCLSID, &ZADID_CreatecVQMOccupant); }
    uint32 GetDirectorID() const override { return 0x7E5A1C01; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

inline cQ3DVector3 PositionOf(cIVQMAutomaton* automaton)
{
    // GetPosition writes three floats from the address of x, which relies on x, y and z lying next
    // to each other.
    cQ3DVector3 position;
    automaton->GetPosition(&position.x);
    return position;
}
