/*
 * Plays the city around a lot developer and keeps a note of what is asked of it, so that tests can
 * compare requests with results. cWorld owns the parts and wires them together, and its Lot()
 * places a lot and lists it with the lot manager. Requests for props, flora and foundations are
 * noted first and then filed as occupants in cObjectOccupants, which lots search again by cell.
 * Network nodes go another way: cNodeNetworks keeps them itself. Occupants are reference counted,
 * and a search lends one reference per entry, which the receiver must give back.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/UncountedLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/tests/Lots/ObjectCandidates.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <vector>

// A small world of placed lots and the occupants made for their objects:
// a city of 16-metre cells, lots with a place and a facing, an occupant
// manager that files what the prop manager, the flora simulator, the network
// manager and the building development simulator make, and a terrain with a
// plane for ground.
namespace LotObjectWorld
{
constexpr float kCellMetres = 16.0f;

// Rounds down rather than toward zero, so -1 metre gives cell -1 where a plain cast would give 0.
// A position on a cell's edge belongs to the higher cell: 32 metres is cell 2.
inline int CellOf(float metres)
{
    return int(std::floor(metres / kCellMetres));
}

// An occupant that keeps its position, its lot tag and its foundation role.
class cPlacedOccupant : public cFakeOccupant, public cIVQMFoundationOccupant, public cJXRefCount
{
public:
    cPlacedOccupant(uint32 type, const float position[3]) : mPosition{position[0], position[1], position[2]}
    {
        mType = type;
    }

    // Answers for the foundation role only when the type is foundation, although the class has
    // that base whatever its type. The casts matter because the interface bases sit at different
    // addresses within the object. On success the caller owns a new reference; on failure out is
    // left unwritten.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMFoundationOccupant::kIID && mType == cIVQMOccupant::kTypeFoundation)
            *out = static_cast<cIVQMFoundationOccupant*>(this);
        else if (iid == cIVQMOccupant::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    void GetPosition(float position[3]) override { std::copy(mPosition, mPosition + 3, position); }
    void SetPosition(const float position[3]) override { std::copy(position, position + 3, mPosition); }
    // Writes the tag even when none was set, so the return value has to be checked: an untagged
    // occupant gives 0 and false, one tagged with 0 gives 0 and true.
    bool GetLotTag(uint32& tag) const override
    {
        tag = mTag;
        return mbTagged;
    }
    void SetLotTag(uint32 tag) override
    {
        mTag = tag;
        mbTagged = true;
    }

    cIVQMOccupant* AsOccupant() override { return this; }
    uint32 GetFoundationType() const override { return mFoundationType; }
    void SetFoundationType(uint32 type) override { mFoundationType = type; }
    float GetMaxHeight() const override { return 0.0f; }
    void SetMaxHeight(float) override {}
    bool SetSize(const float[3]) override { return true; }
    int GetUsage() const override { return mUsage; }
    void SetUsage(int usage) override { mUsage = usage; }
    int GetOrientation() const override { return 0; }
    bool SetOrientation(int) override { return true; }

    float mPosition[3];
    uint32 mTag = 0;
    bool mbTagged = false;
    uint32 mFoundationType = 0;
    int mUsage = 0;
};

// Files occupants and finds them by the cell of their position; foundations
// are found by position within their width and depth.
class cObjectOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }

    // Hands back a borrowed pointer. The reference that keeps the occupant alive is the one in
    // mFiled, so the pointer is good until the occupant is removed or mFiled is cleared.
    cPlacedOccupant* File(uint32 type, const float position[3], uint32 tag = 0, bool tagged = false)
    {
        cPlacedOccupant* occupant = new cPlacedOccupant(type, position);
        if (tagged)
            occupant->SetLotTag(tag);
        mFiled.emplace_back(occupant);
        return occupant;
    }
    cPlacedOccupant* FileFoundation(uint32 foundationType, int usage, const float centre[3], float width,
                                    float depth)
    {
        cPlacedOccupant* foundation = File(cIVQMOccupant::kTypeFoundation, centre);
        foundation->mFoundationType = foundationType;
        foundation->mUsage = usage;
        // The box reaches half the width and depth to either side, so a centre of 40 and a width
        // of 16 give 32 to 48. Its height range is left untouched, as the searches here compare x
        // and z alone.
        foundation->mMin[0] = centre[0] - width / 2;
        foundation->mMax[0] = centre[0] + width / 2;
        foundation->mMin[2] = centre[2] - depth / 2;
        foundation->mMax[2] = centre[2] + depth / 2;
        return foundation;
    }
    std::vector<cPlacedOccupant*> OfType(uint32 type) const
    {
        std::vector<cPlacedOccupant*> found;
        for (const auto& occupant : mFiled)
            if (occupant->mType == type)
                found.push_back(occupant);
        return found;
    }

    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32) override
    {
        // The bounds are {x, z} cells and both ends count. Type 0 matches every type. The return
        // is true even when nothing was found, so a caller has to look at the list.
        for (const auto& occupant : mFiled)
            if (Covers(*occupant, min, max) && (type == 0 || occupant->mType == type))
                Lend(list, occupant);
        return true;
    }
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter*, uint32 count) override
    {
        // The filter is ignored, so everything on the cells is lent. The explicit uint32 picks the
        // overload taking a type: a bare 0 converts equally well to the filter pointer, and the
        // call would be ambiguous.
        return GetOccupantsByStandardCityCells(list, min, max, uint32(0), count);
    }
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max, uint32 type,
                            uint32) override
    {
        for (const auto& occupant : mFiled)
        {
            // Boxes that merely touch count as meeting, and height is not compared. With min equal
            // to max this asks what lies over a point: 36 meets a foundation from 32 to 48. Unlike
            // in the search by cells, type 0 is no wildcard.
            const bool meets = occupant->mMin[0] <= max[0] && occupant->mMax[0] >= min[0] &&
                               occupant->mMin[2] <= max[2] && occupant->mMax[2] >= min[2];
            if (meets && occupant->mType == type)
                Lend(list, occupant);
        }
        return true;
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override
    {
        // Erasing the entry drops the list's reference, which destroys the occupant unless someone
        // else holds one. An occupant that was not filed gives a count of 0 and so false.
        return std::erase_if(mFiled, [occupant](const auto& filed)
                             { return static_cast<cIVQMOccupant*>(filed) == occupant; }) != 0;
    }
    bool MoveOccupant(cIVQMOccupant* occupant, bool) override
    {
        // The call is noted and nothing is refiled, since the searches read an occupant's position
        // or box afresh. An occupant moved twice is listed twice.
        mMoved.push_back(occupant);
        return true;
    }

    std::vector<cJXAutoRefCount<cPlacedOccupant>> mFiled;
    std::vector<cIVQMOccupant*> mMoved;

private:
    // An occupant with a box covers the cells under it, any other the cell
    // of its position.
    static bool Covers(cPlacedOccupant& occupant, int const* min, int const* max)
    {
        // A box whose x range is empty counts as no box, whatever its z range.
        const bool boxed = occupant.mMax[0] > occupant.mMin[0];
        const float x1 = boxed ? occupant.mMin[0] : occupant.mPosition[0];
        const float z1 = boxed ? occupant.mMin[2] : occupant.mPosition[2];
        // A far edge lying on a cell border must not reach into the next cell. A box from 32 to 48
        // is taken to end at 47.999, in cell 2; 48 itself would be cell 3.
        const float x2 = boxed ? occupant.mMax[0] - 0.001f : x1;
        const float z2 = boxed ? occupant.mMax[2] - 0.001f : z1;
        // Two ranges overlap when each starts no later than the other ends. The cell bounds keep z
        // at index 1, while positions keep it at index 2.
        return CellOf(x1) <= max[0] && CellOf(x2) >= min[0] && CellOf(z1) <= max[1] && CellOf(z2) >= min[1];
    }
    static void Lend(ilist<cIVQMOccupant*>& list, cPlacedOccupant* occupant)
    {
        occupant->AddRef();
        list.push_back(occupant);
    }
};

// A lot with a place, a facing, flags, an altitude and a configuration; its
// occupants are those filed on its cells.
class cPlacedLot : public cUncountedLot
{
public:
    // Both corners of mCells are inside the lot, hence the minus one: x 4 with width 2 covers
    // cells 4 and 5. Width and depth run along the city's x and z and are not swapped for a lot
    // that faces sideways.
    cPlacedLot(int x, int z, int width, int depth, int facing)
        : mCells{x, z, x + width - 1, z + depth - 1}, mFacing(facing)
    {
    }

    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    void GetLocation(int& x, int& z) const override { x = mCells.x1, z = mCells.z1; }
    void GetSize(uint8& width, uint8& depth) const override
    {
        width = uint8(mCells.x2 - mCells.x1 + 1);
        depth = uint8(mCells.z2 - mCells.z1 + 1);
    }
    void GetCenter(float* centre) const override
    {
        // The sum of both corner cells plus one is twice the centre in cells. Cells 4 to 5 give (4
        // + 5 + 1) * 16 / 2 = 80 metres, the middle of 64 to 96.
        centre[0] = float(mCells.x1 + mCells.x2 + 1) * kCellMetres / 2;
        centre[1] = mAltitude;
        centre[2] = float(mCells.z1 + mCells.z2 + 1) * kCellMetres / 2;
    }
    int GetFacing() const override { return mFacing; }
    int GetFlags() const override { return mFlags; }
    void SetFlags(int flags) override { mFlags = flags; }
    float GetAltitude() const override { return mAltitude; }
    void SetAltitude(float altitude) override { mAltitude = altitude; }
    HabitationState GetState() const override { return mState; }
    void UpdateSlope() override { ++mSlopeUpdates; }
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    // Goes from an occupant back to its template object by comparing the tag with mObjectInstance.
    // Null comes back for a lot without a configuration, an untagged occupant or a tag that no
    // object has. If two objects share an instance, the first is returned.
    cVQMLotConfigurationObject* GetLotConfigurationObject(cIVQMOccupant* occupant) override
    {
        uint32 tag = 0;
        if (!mpConfiguration || !occupant->GetLotTag(tag))
            return nullptr;
        for (cVQMLotConfigurationObject& object : mpConfiguration->GetLotConfigurationObjectArray())
            if (object.mObjectInstance == tag)
                return &object;
        return nullptr;
    }
    void GetLotOccupants(ilist<cIVQMOccupant*>& occupants) override
    {
        // The search lends references, so the receiver has to release them. A lot that was given
        // no occupant manager adds nothing to the list.
        const int min[2] = {mCells.x1, mCells.z1};
        const int max[2] = {mCells.x2, mCells.z2};
        if (mpOccupants)
            mpOccupants->GetOccupantsByStandardCityCells(occupants, min, max, uint32(0), 0xFFFFFFFF);
    }
    bool Holds(int x, int z) const
    {
        return x >= mCells.x1 && x <= mCells.x2 && z >= mCells.z1 && z <= mCells.z2;
    }

    VQMRect<int> mCells;
    int mFacing;
    int mFlags = 0;
    float mAltitude = 0.0f;
    HabitationState mState = kOccupied;
    int mSlopeUpdates = 0;
    cIVQMLotConfiguration* mpConfiguration = nullptr;
    cObjectOccupants* mpOccupants = nullptr;
};

class cPlacedLots : public cUncounted<cNullVQMLotManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMLot* GetLot(int x, int z, bool originOnly) override
    {
        // With originOnly the cell has to be the lot's lowest corner; otherwise a cell anywhere on
        // the lot will do. Where two lots cover the same cell, the one added earlier is returned.
        for (cPlacedLot* lot : mLots)
            if (originOnly ? lot->mCells.x1 == x && lot->mCells.z1 == z : lot->Holds(x, z))
                return lot;
        return nullptr;
    }
    // Every other lot counts as a neighbour.
    uint32 GetLotsSurroundingLot(const cIVQMLot* lot, LotList& out, int) override
    {
        uint32 count = 0;
        for (cPlacedLot* other : mLots)
            if (other != lot)
                out.emplace_back(other), ++count;
        return count;
    }

    std::vector<cPlacedLot*> mLots;
};

// A city of 16-metre cells from the origin.
class cGridCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return 64; }
    int32 CellCountZ() const override { return 64; }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = CellOf(x);
        cellZ = CellOf(z);
    }
    void CellCornerToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        x = float(cellX) * kCellMetres;
        z = float(cellZ) * kCellMetres;
    }
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        x = (float(cellX) + 0.5f) * kCellMetres;
        z = (float(cellZ) + 0.5f) * kCellMetres;
    }
};

// A template whose primary building and foundation are its first objects
// of their kinds.
class cPlacedPlan : public cLotTestConfiguration
{
public:
    using cLotTestConfiguration::cLotTestConfiguration;
    float GetMaximumSlopeBeforeFoundation() const override { return mMaximumSlope; }
    bool IsCompatibleWithWater() const override { return mbWater; }
    cVQMLotConfigurationObject* GetPrimaryBuildingConfigurationObject() override
    {
        return First(cVQMLotConfigurationObject::kBuilding);
    }
    cVQMLotConfigurationObject* GetPrimaryFoundationConfigurationObject() override
    {
        return First(cVQMLotConfigurationObject::kFoundation);
    }
    bool HasObjectsOfType(int kind) const override
    {
        return std::ranges::any_of(mObjects, [kind](const auto& object) { return object.mKind == kind; });
    }
    // Returns a pointer into mObjects, which can go stale when the objects are changed, or null
    // when the template has none of the kind.
    cVQMLotConfigurationObject* First(uint8 kind)
    {
        for (cVQMLotConfigurationObject& object : mObjects)
            if (object.mKind == kind)
                return &object;
        return nullptr;
    }

    float mMaximumSlope = 1.0f;
    bool mbWater = false;
};

// Ground on a plane, and water on the cells named.
class cPlaneTerrain : public cFakeTerrain
{
public:
    float GetAltitude(float x, float z) const override { return mBase + x * mRiseX + z * mRiseZ; }
    bool CellHasWater(uint32 x, uint32 z) const override { return mWetCells.contains({int(x), int(z)}); }
    float GetWaterLevel(float, float) const override { return mWaterLevel; }

    float mBase = 0.0f;
    float mRiseX = 0.0f;
    float mRiseZ = 0.0f;
    std::set<std::pair<int, int>> mWetCells;
    float mWaterLevel = 0.0f;
};

// What a prop or plant was asked for with. The occupant filed for it carries just its kind and
// position, so the requested type has to be read back from here.
struct tPlacement
{
    uint32 type;
    float position[3];
    int orientation;
};

class cFilingProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMOccupant* AddLotProp(uint32 type, const float* position, int orientation) override
    {
        // mpOccupants has to be set before the first prop is asked for. The returned occupant is
        // untagged and borrowed from the occupant manager's list; tagging it is up to the caller.
        mMade.push_back({type, {position[0], position[1], position[2]}, orientation});
        return mpOccupants->File(cIVQMOccupant::kTypeProp, position);
    }

    cObjectOccupants* mpOccupants = nullptr;
    std::vector<tPlacement> mMade;
};

// Flora types that exist, and families of them.
class cPlantingFlora : public cUncounted<cNullVQMFloraSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsFloraTypeValid(uint32 type) override { return mTypes.contains(type); }
    void GetFloraTypesByFamily(std::set<uint32>& types, uint32 family) override
    {
        const auto found = mFamilies.find(family);
        if (found != mFamilies.end())
            types.insert(found->second.begin(), found->second.end());
    }
    cIVQMOccupant* AddNewFloraOccupant(uint32 type, float* position, bool) override
    {
        mMade.push_back({type, {position[0], position[1], position[2]}, 0});
        return mpOccupants->File(cIVQMOccupant::kTypeFlora, position);
    }

    std::set<uint32> mTypes;
    std::map<uint32, std::set<uint32>> mFamilies;
    cObjectOccupants* mpOccupants = nullptr;
    std::vector<tPlacement> mMade;
};

// Creates nodes without filing them with the occupant manager, so a search by cell does not find
// them, and they are made at the origin whatever their cell.
class cNodeNetworks : public cUncounted<cNullVQMNetworkManager>
{
public:
    struct Node
    {
        uint32 network;
        VQMPoint<int> cell;
        uint32 edgesA;
        uint32 edgesB;
        uint32 path;
        uint8 orientation;
        bool operator==(const Node& other) const
        {
            return network == other.network && cell.x == other.cell.x && cell.z == other.cell.z &&
                   edgesA == other.edgesA && edgesB == other.edgesB && path == other.path &&
                   orientation == other.orientation;
        }
    };
    bool CreateConnectionNode(cIVQMOccupant*& out, eNetworkType type, const VQMPoint<int>& cell,
                              uint32 edgesA, uint32 edgesB, uint32 path, uint8 orientation) override
    {
        mNodes.push_back({uint32(type), cell, edgesA, edgesB, path, orientation});
        const float origin[3] = {};
        out = new cPlacedOccupant(cIVQMOccupant::kTypeNetwork, origin);
        // This reference belongs to the caller, and the one taken by mMade keeps the node for the
        // test. When the caller has released its own, one is left.
        out->AddRef();
        mMade.emplace_back(static_cast<cPlacedOccupant*>(out));
        return true;
    }
    void AutoconnectLotNodes(cIVQMLot*, const ilist<cIVQMOccupant*>& nodes) override
    {
        mConnected.push_back(nodes.size());
    }

    std::vector<Node> mNodes;
    std::vector<size_t> mConnected;
    std::vector<cJXAutoRefCount<cPlacedOccupant>> mMade;
};

struct tFoundationOrder
{
    uint32 type;
    int usage;
    float centre[3];
    float width;
    float depth;
    int orientation;
    float bottom;
};

// Lays the foundations it is asked for, unless told to refuse.
class cFoundationGrowth : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool AddNewFoundationOccupant(uint32 type, int usage, float* centre, float width, float depth,
                                  int orientation, float bottom) override
    {
        mOrders.push_back(
            {type, usage, {centre[0], centre[1], centre[2]}, width, depth, orientation, bottom});
        // Refusal comes after the order is noted and before anything is filed, so a test can
        // examine the request while the lot stays without a foundation.
        if (mbRefuse)
            return false;
        mpOccupants->FileFoundation(type, usage, centre, width, depth);
        return true;
    }

    cObjectOccupants* mpOccupants = nullptr;
    std::vector<tFoundationOrder> mOrders;
    bool mbRefuse = false;
};

// A building with a box, an orientation and, when given, its own
// foundation type.
class cFoundedBuilding : public cPlacedOccupant, public cNullVQMBuildingOccupant
{
public:
    explicit cFoundedBuilding(const float position[3])
        : cPlacedOccupant(cIVQMOccupant::kTypeBuilding, position)
    {
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMBuildingOccupant::kIID)
            return cPlacedOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMBuildingOccupant*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cPlacedOccupant::AddRef(); }
    uint32 Release() override { return cPlacedOccupant::Release(); }
    cIVQMOccupant* AsOccupant() override { return this; }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    int GetOrientation() const override { return mOrientation; }

    cKZPropertyHolder mProperties;
    int mOrientation = 0;
};
// The city, its components and its lots, wired to file what they make with
// the one occupant manager.
struct cWorld
{
    cWorld()
    {
        // The network manager is handed out by the city. The other three need the occupant manager
        // to file into and would call through null without it.
        mCity.mpNetworkManager = &mNetworks;
        mProps.mpOccupants = &mOccupants;
        mPlants.mpOccupants = &mOccupants;
        mFoundations.mpOccupants = &mOccupants;
    }
    // A copy's components would go on pointing at the members of the original.
    cWorld(const cWorld&) = delete;
    cWorld& operator=(const cWorld&) = delete;

    cPlacedLot& Lot(int x, int z, int width, int depth, int facing, cIVQMLotConfiguration* plan = nullptr)
    {
        // The deque leaves existing lots where they are when another is appended, so the
        // references handed out and the pointers in mLots stay valid. In a vector, growth could
        // move them.
        cPlacedLot& lot = mLotStore.emplace_back(x, z, width, depth, facing);
        lot.mpConfiguration = plan;
        lot.mpOccupants = &mOccupants;
        mLots.mLots.push_back(&lot);
        return lot;
    }

    cGridCity mCity;
    cObjectOccupants mOccupants;
    cPlacedLots mLots;
    std::deque<cPlacedLot> mLotStore;
    cFilingProps mProps;
    cPlantingFlora mPlants;
    cNodeNetworks mNetworks;
    cFoundationGrowth mFoundations;
    cPlaneTerrain mPlane;
    cObjectCandidates mCandidates;
};
} // namespace LotObjectWorld
