/*
 * Replaces the services around the flora simulator with small fakes and supplies the base test
 * that wires them together. A test sets public fields on the fakes, drives the simulator by
 * messages or direct calls, and reads the outcome from the occupant manager, the recorded counts
 * or the simulator's own state. Messages go straight to the simulator, so their effects are there
 * when the call returns. The simulator is created after the services are published and released
 * before they are withdrawn.
 */
#pragma once
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Occupants/cVQMFloraOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMWeatherSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <vector>

// Ground at a height a test sets, with a sea level and a slope.
class cFloraTerrain : public cFakeTerrain
{
public:
    bool IsInitialized() override { return mbInitialized; }
    float GetAltitude(float x, float z) const override
    {
        // Converting a NaN or an infinity to int is undefined, so such places get the general
        // altitude before any cell is computed.
        if (!std::isfinite(x) || !std::isfinite(z))
            return mAltitude;
        // The key is the cell's x and z index: 648 / 16 = 40.5 gives cell 40, which spans 640 to
        // 656. Floor, unlike a plain cast, puts -5 in cell -1 and not in cell 0.
        const auto cell = mCellAltitudes.find({int(std::floor(x / 16.0f)), int(std::floor(z / 16.0f))});
        return cell == mCellAltitudes.end() ? mAltitude : cell->second;
    }
    // The y component alone carries the slope: 1 is level ground and smaller values are steeper.
    // The vector is not scaled to unit length.
    void GetFaceNormal(float, float, cQ3DVector3& normal) override { normal = {0.0f, mNormalY, 0.0f}; }
    float GetSeaLevel() const override { return mSeaLevel; }

    bool mbInitialized = true;
    float mAltitude = 100.0f;
    std::map<std::pair<int, int>, float> mCellAltitudes;
    float mSeaLevel = 50.0f;
    float mNormalY = 1.0f;
};

// Lot-savvy heights are the ground's: no lots.
class cFloraLots : public cUncounted<cNullVQMLotManager>
{
public:
    explicit cFloraLots(const cFloraTerrain& terrain) : mTerrain(terrain) {}
    float GetLotSavvyTerrainAltitude(float x, float z, bool* fromLot) const override
    {
        // The out parameter is optional.
        if (fromLot)
            *fromLot = false;
        return mTerrain.GetAltitude(x, z);
    }
    const cFloraTerrain& mTerrain;
};

// The simulation date, moved by the test.
class cFloraClock : public cFakeSimulator
{
public:
    uint32 GetSimDateNumber() override { return mToday; }
    // Records the interval and flags of a registration and drops its target and name, so a test
    // can compare the whole list at once.
    bool AddAgent(cIHBMessageTarget2*, int interval, const cIHBString&, uint32 flags) override
    {
        mAgents.push_back({interval, flags});
        return true;
    }
    // Forgets all registrations whatever the target, which is enough while one simulator at a time
    // uses the clock.
    bool RemoveAgent(cIHBMessageTarget2*) override
    {
        mAgents.clear();
        return true;
    }
    uint32 mToday = 0;
    std::vector<std::pair<int, uint32>> mAgents;
};

// A city of 16 m cells, 64 by 64 unless a test says otherwise.
class cFloraCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return mCells; }
    int32 CellCountZ() const override { return mCells; }
    float SizeX() const override { return 16.0f * float(mCells); }
    float SizeZ() const override { return 16.0f * float(mCells); }
    bool GetEstablished() const override { return mbEstablished; }
    cITRNTerrain* GetTerrain() const override { return &mFloraTerrain; }
    cIVQMSimulator* GetSimulator() const override { return &mClock; }

    // 64 cells of 16 m make a side of 1024 m; the size methods follow this field.
    int32 mCells = 64;
    bool mbEstablished = false;
    // Mutable because the const accessors hand out non-const pointers to these members.
    mutable cFloraTerrain mFloraTerrain;
    mutable cFloraClock mClock;
};

// The occupants a test files, each with a reference, found by their boxes
// and by the cells of their positions.
class cFloraOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    ~cFloraOccupants() override { Clear(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }
    // Each entry in the list owns one reference and its occupant carries the filed flag.
    // Duplicates are not looked for: inserting an occupant twice lists it twice, with two
    // references.
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        occupant->AddRef();
        occupant->SetFlag(cIVQMOccupant::kFlagFiled);
        mOccupants.push_back(occupant);
        return true;
    }
    // Undoes one insertion. An occupant that is not listed is left untouched, is not counted in
    // mRemovals and gives false.
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override
    {
        const auto found = std::find(mOccupants.begin(), mOccupants.end(), occupant);
        if (found == mOccupants.end())
            return false;
        mOccupants.erase(found);
        ++mRemovals;
        // The flag is cleared before the release, since that may drop the last reference and
        // destroy the occupant.
        occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
        occupant->Release();
        return true;
    }
    // Only counts the call. Nothing needs refiling, because the queries ask each occupant for its
    // current box or position; the caller sets the new position itself.
    bool MoveOccupant(cIVQMOccupant*, bool) override
    {
        ++mMoves;
        return true;
    }
    // Type 0 matches occupants of any type.
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max, uint32 type,
                            uint32) override
    {
        return Collect(list,
                       [&](cIVQMOccupant* occupant) {
                           return (type == 0 || occupant->GetType() == type) && Overlaps(occupant, min, max);
                       });
    }
    // A null filter lets every occupant through, leaving the box as the only test.
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max,
                            cIVQMOccupantFilter* filter, uint32) override
    {
        return Collect(
            list, [&](cIVQMOccupant* occupant)
            { return (!filter || filter->IsOccupantIncluded(occupant)) && Overlaps(occupant, min, max); });
    }
    // Cell bounds are x, z pairs and include both ends. The type must match exactly: 0 is no
    // wildcard here, unlike in the box query.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32) override
    {
        return Collect(list,
                       [&](cIVQMOccupant* occupant)
                       {
                           float position[3];
                           occupant->GetPosition(position);
                           const int x = int(std::floor(position[0] / 16.0f));
                           const int z = int(std::floor(position[2] / 16.0f));
                           return occupant->GetType() == type && x >= min[0] && x <= max[0] && z >= min[1] &&
                                  z <= max[1];
                       });
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }
    // Appends the matching occupants, each with an added reference that ReleaseOccupantList gives
    // back. The result is true even when nothing matches. Since the caller gets a list of its own,
    // it can remove occupants from the manager while walking it.
    template <class tTest> bool Collect(ilist<cIVQMOccupant*>& list, const tTest& test)
    {
        for (cIVQMOccupant* occupant : mOccupants)
            if (test(occupant))
            {
                occupant->AddRef();
                list.push_back(occupant);
            }
        return true;
    }
    static bool Overlaps(cIVQMOccupant* occupant, float const* min, float const* max)
    {
        float boxMin[3], boxMax[3];
        occupant->GetBoundingBox(boxMin, boxMax);
        return VQMGeometryUtilities::BoundingBoxesIntersect(min, max, boxMin, boxMax, nullptr, nullptr);
    }
    // Picks out the occupants that answer to the flora interface; obstacles refuse it. The
    // pointers are borrowed: the reference from QueryInterface is returned at once, so a plant is
    // good only while something else, such as the manager, holds it.
    std::vector<cIVQMFloraOccupant*> Plants()
    {
        std::vector<cIVQMFloraOccupant*> plants;
        for (cIVQMOccupant* occupant : mOccupants)
        {
            cIVQMFloraOccupant* plant = nullptr;
            if (occupant->QueryInterface(cIVQMFloraOccupant::kIID, reinterpret_cast<void**>(&plant)))
            {
                plants.push_back(plant);
                plant->Release();
            }
        }
        return plants;
    }
    void Clear()
    {
        for (cIVQMOccupant* occupant : mOccupants)
            occupant->Release();
        mOccupants.clear();
    }

    std::vector<cIVQMOccupant*> mOccupants;
    int mRemovals = 0;
    int mMoves = 0;
};

// Moisture of one type everywhere.
class cFloraWeather : public cUncounted<cNullVQMWeatherSimulator>
{
public:
    int32 GetMoistureType(float, float) const override { return mMoisture; }
    int32 mMoisture = 8;
};

// A box-shaped occupant of a given kind, optionally a network piece.
class cFloraObstacle : public cFakeOccupant, public cNullVQMNetworkOccupant
{
public:
    cFloraObstacle(uint32 type, const std::array<float, 3>& min, const std::array<float, 3>& max,
                   uint32 networkFlag = 0)
        : cNullVQMNetworkOccupant(networkFlag)
    {
        cFakeOccupant::mType = type;
        std::copy(min.begin(), min.end(), mMin);
        std::copy(max.begin(), max.end(), mMax);
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Only an obstacle of network type offers the network interface; a building or pedestrian
        // refuses it even though the class derives from it. No reference is added, as obstacles
        // are not counted.
        if (iid != cIVQMNetworkOccupant::kIID || cFakeOccupant::mType != kTypeNetwork)
            return false;
        *out = static_cast<cIVQMNetworkOccupant*>(this);
        return true;
    }
    cIVQMOccupant* AsOccupant() override { return this; }
    cIKZPropertyHolder* AsPropertyHolder() override { return mpProperties; }
    // A constant count keeps a release from deleting an obstacle, which belongs to the fixture's
    // deque.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }

    // Not owned. Null stands for an occupant without properties, the default.
    cIKZPropertyHolder* mpProperties = nullptr;
};

// The simulator with its state open to the tests.
class cTestFloraSimulator : public cVQMFloraSimulator
{
public:
    using cVQMFloraSimulator::ComputeMonthlyCounts;
    using cVQMFloraSimulator::mfHeightBandScale;
    using cVQMFloraSimulator::mState;
};

// A city with the managers the flora simulator reaches, published through
// the global accessors while the test runs. Flora types are registered
// by the test; the shared tables are emptied before and after.
class FloraTest : public ::testing::Test
{
protected:
    using Sim = cVQMFloraSimulator;
    // The oak has the lower number, which decides ties between equal scores.
    static constexpr uint32 kOak = 0x1000;
    static constexpr uint32 kPine = 0x2000;

    void SetUp() override
    {
        Sim::StaticShutdown();
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spOccupantManager = &mOccupants;
        WL::spLotManager = &mLots;
        WL::spWeatherSim = &mWeather;
        WL::spRM = &mResources;
        // Comes last, because Init already uses the services: it registers with the clock and
        // looks at whether the city is established.
        mSimulator = NewSimulator();
    }
    void TearDown() override
    {
        Drop(mSimulator);
        // Emptied here and not left to the destructor: mObstacles is declared after mOccupants and
        // so is destroyed first, which would leave the list pointing at dead obstacles.
        mOccupants.Clear();
        Sim::StaticShutdown();
        WL::spRM = nullptr;
        WL::spWeatherSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
    }
    cTestFloraSimulator* NewSimulator()
    {
        auto* simulator = new cTestFloraSimulator();
        // This reference is the test's own and is given back by Drop.
        simulator->AddRef();
        EXPECT_TRUE(simulator->Init());
        // A fixed seed makes each run draw the same numbers. It is set after Init to have the last
        // word.
        simulator->mState.mRandom.Seed(1);
        return simulator;
    }
    // Takes the pointer by reference and nulls it, so a second call does nothing.
    static void Drop(cTestFloraSimulator*& simulator)
    {
        if (simulator)
            simulator->Release();
        simulator = nullptr;
    }
    // A type scoring the same everywhere, registered with the simulator.
    cVQMStaticFloraData& Type(uint32 floraType, float score = 0.6f)
    {
        // Scores are stored as bytes, so the score must lie in 0 to 1: 0.6 becomes 153 and 0.8
        // becomes 204, while 0.5 rounds from 127.5 up to 128.
        cJXAutoRefCount<cVQMStaticFloraData> data = Sim::MakeDefaultStaticFloraData(floraType);
        for (auto& band : data->mPropagationTable)
            band.fill(uint8(std::lround(score * 255.0f)));
        // The caller gets the registered object itself, so a test can go on tuning it after this
        // call.
        EXPECT_TRUE(mSimulator->AddStaticFloraData(data));
        return *data;
    }
    // A plant filed as the simulator would file it, or null.
    cIVQMFloraOccupant* Plant(uint32 floraType, float x, float z, bool force = true)
    {
        // The height is left at 0 because the simulator puts the plant on the ground or the sea.
        // Forcing skips the check of the place, but an unknown type still gives null.
        float position[3] = {x, 0.0f, z};
        cIVQMOccupant* occupant = mSimulator->AddNewFloraOccupant(floraType, position, force);
        return occupant ? Flora(occupant) : nullptr;
    }
    // The occupant must be a plant. The result is borrowed, like those of Plants.
    static cIVQMFloraOccupant* Flora(cIVQMOccupant* occupant)
    {
        cIVQMFloraOccupant* plant = nullptr;
        occupant->QueryInterface(cIVQMFloraOccupant::kIID, reinterpret_cast<void**>(&plant));
        plant->Release();
        return plant;
    }
    cFloraObstacle& Obstacle(uint32 type, const std::array<float, 3>& min, const std::array<float, 3>& max,
                             uint32 networkFlag = 0)
    {
        return mObstacles.emplace_back(type, min, max, networkFlag);
    }
    void Send(uint32 type, uint64 data1 = 0, uint64 data2 = 0, void* void1 = nullptr, uint64 data3 = 0,
              cIHBString* void2 = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData1(data1);
        // A string in void2 takes the place of data2, which is then left unset. A void1 pointer is
        // set after data1 and so has the last word.
        if (!void2)
            message->SetData2(data2);
        if (void1)
            message->SetVoid1(void1);
        message->SetData3(data3);
        if (void2)
            message->SetVoid2(void2);
        mSimulator->DoMessage(message);
    }
    size_t PlantCount() { return mOccupants.Plants().size(); }
    // A city of the given side in cells whose every 2 x 2 block is visited
    // each month.
    void SmallCity(int32 cells)
    {
        // The old simulator goes before the size changes, so none sees the city change under it.
        Drop(mSimulator);
        mCity.mCells = cells;
        mSimulator = NewSimulator();
        mSimulator->mState.mnBlockDivisor = 1;
        // The counts depend on the divisor, so they are worked out again after it is changed.
        mSimulator->ComputeMonthlyCounts();
    }
    // The day number travels in the message only; the clock's mToday stays where the test left it.
    void Month(uint32 dayNumber) { Send(cVQMSimulator::kMsgNewMonth, dayNumber); }
    void Cheat(const char* line)
    {
        // A local string is enough, since the message is handled before this method returns.
        cJXString text(line);
        Send(cIHBCheatCodeManager::kCheatCodeEnteredMessage, Sim::kCheatFlora, 0, nullptr, 0, &text);
    }
    // A flora exemplar known to the resource manager.
    cFakeExemplar& Exemplar(uint32 floraType, uint32 exemplarType = Sim::kFloraExemplarType)
    {
        // The key differs only in its last part, floraType, so a second exemplar for the same type
        // replaces the first in the resource manager.
        cFakeExemplar& exemplar =
            mExemplars.emplace_back(cHBPersistResourceKey{cIKZResExemplar::kType, 0x12345678, floraType});
        cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, 0x10, exemplarType);
        cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, Sim::kPropExemplarID, floraType);
        mResources.mObjects[exemplar.mKey] = &exemplar;
        return exemplar;
    }

    cFloraCity mCity;
    // Refers into mCity, as mLots does, so mCity has to be declared before both.
    cFloraTerrain& mTerrain = mCity.mFloraTerrain;
    cFloraLots mLots{mCity.mFloraTerrain};
    cFloraOccupants mOccupants;
    cFloraWeather mWeather;
    cFakeMessageServer2 mServer;
    cListingResourceManager mResources;
    // Deques, because Obstacle and Exemplar hand out references and growing a deque at its end
    // leaves those valid, where a vector could move its elements.
    std::deque<cFloraObstacle> mObstacles;
    std::deque<cFakeExemplar> mExemplars;
    cTestFloraSimulator* mSimulator = nullptr;
};
