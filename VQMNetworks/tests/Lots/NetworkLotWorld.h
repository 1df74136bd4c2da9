#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Occupants/PropDecalWorld.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMLib/tests/Utility/SubscribingMessageServer2.h"
#include "VQMLib/tests/Utility/UncountedLot.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMSim/tests/Simulator/NullVQMFloraSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

// A city of 16 by 16 cells, 16 m wide, whose cells have centres.
class cNetworkLotCity : public cSizedCity
{
public:
    static constexpr int kCells = 16;

    cNetworkLotCity() : cSizedCity(kCells, kCells) {}

    void CellCenterToPosition(int x, int z, float& px, float& pz) const override
    {
        px = 16.0f * float(x) + 8.0f;
        pz = 16.0f * float(z) + 8.0f;
    }
    bool CellIsInBounds(int x, int z) const override { return x >= 0 && z >= 0 && x < kCells && z < kCells; }
};

// A placed prop or plant that keeps its lot tag.
class cTaggedOccupant : public cFakePropOccupant
{
public:
    bool GetLotTag(uint32& tag) const override { return (tag = mLotTag), mbTagged; }
    void SetLotTag(uint32 tag) override
    {
        mLotTag = tag;
        mbTagged = true;
    }

    uint32 mLotTag = 0;
    bool mbTagged = false;
};

// Street props as the prop manager places and clears them: each placed prop
// is a plain occupant kept here.
class cRecordingStreetProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    struct Placed
    {
        uint32 type;
        std::array<float, 3> position;
        int orientation;
        cJXAutoRefCount<cTaggedOccupant> prop;
    };

    cIVQMOccupant* AddStreetProp(uint32 type, const float* position, int orientation) override
    {
        if (mbRefuse)
            return nullptr;
        cJXAutoRefCount<cTaggedOccupant> prop(new cTaggedOccupant);
        mPlaced.push_back({type, {position[0], position[1], position[2]}, orientation, prop});
        return prop.operator->();
    }
    void RemoveStreetPropsFromTile(int x, int z) override { mClearedTiles.push_back({x, z}); }

    bool mbRefuse = false;
    std::vector<Placed> mPlaced;
    std::vector<std::pair<int, int>> mClearedTiles;
};

// Flora as the flora simulator plants and clears it.
class cRecordingFlora : public cUncounted<cNullVQMFloraSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    struct Planted
    {
        uint32 type;
        std::array<float, 3> position;
        bool flag;
        cJXAutoRefCount<cTaggedOccupant> plant;
    };

    cIVQMOccupant* AddNewFloraOccupant(uint32 type, float* position, bool flag) override
    {
        if (mbRefuse)
            return nullptr;
        cJXAutoRefCount<cTaggedOccupant> plant(new cTaggedOccupant);
        mPlanted.push_back({type, {position[0], position[1], position[2]}, flag, plant});
        return plant.operator->();
    }
    void DemolishFloraInCellArea(const VQMRect<int>& cells, int reason) override
    {
        mCleared.push_back({cells.x1, cells.z1, cells.x2, cells.z2, reason});
    }

    bool mbRefuse = false;
    std::vector<Planted> mPlanted;
    // x1, z1, x2, z2 and the reason of each clearing.
    std::vector<std::array<int, 5>> mCleared;
};

// The traffic network map: the pieces it is given, found by cell and network
// mask, and the intersections it is asked to bring up to date.
class cLotWorldNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 mask, bool) override
    {
        for (const auto& [cell, piece] : mPieces)
            if (cell == std::make_pair(x, z) && (piece->GetNetworkFlag() & mask))
                return piece;
        return nullptr;
    }
    void UpdateIntersection(cIVQMNetworkOccupant* piece) override { mIntersectionUpdates.push_back(piece); }

    std::vector<std::pair<std::pair<int, int>, cIVQMNetworkOccupant*>> mPieces;
    std::vector<cIVQMNetworkOccupant*> mIntersectionUpdates;
};

// The zone grid: one signed byte per cell of the city.
class cLotWorldZoneGrid : public cUncounted<cIVQMSimGrid<signed char>>
{
public:
    static constexpr int kCells = cNetworkLotCity::kCells;

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetInstanceID() const override { return 0; }
    void SetInstanceID(uint32) override {}
    signed char GetCellValue(int x, int z) const override { return GetTractValue(x, z); }
    signed char GetAverageValueInCellRect(int x, int z, int, int) const override
    {
        return GetTractValue(x, z);
    }
    void SetTractSize(int) override {}
    int32 GetTractSize() const override { return 1; }
    int32 GetTractShift() const override { return 0; }
    int32 GetTractCountX() const override { return kCells; }
    int32 GetTractCountZ() const override { return kCells; }
    float GetTractWidthX() const override { return 16.0f; }
    float GetTractWidthZ() const override { return 16.0f; }
    float GetOneOverTractWidthX() const override { return 1.0f / 16.0f; }
    float GetOneOverTractWidthZ() const override { return 1.0f / 16.0f; }
    bool TractIsInBounds(int x, int z) const override { return x >= 0 && z >= 0 && x < kCells && z < kCells; }
    void PositionToTract(float x, float z, int& tractX, int& tractZ) const override
    {
        tractX = int(x / 16.0f);
        tractZ = int(z / 16.0f);
    }
    void TractCornerToPosition(int tractX, int tractZ, float& x, float& z) const override
    {
        x = 16.0f * float(tractX);
        z = 16.0f * float(tractZ);
    }
    void TractCenterToPosition(int tractX, int tractZ, float& x, float& z) const override
    {
        x = 16.0f * float(tractX) + 8.0f;
        z = 16.0f * float(tractZ) + 8.0f;
    }
    signed char GetTractValue(int x, int z) const override
    {
        return TractIsInBounds(x, z) ? mValues[size_t(x)][size_t(z)] : 0;
    }
    signed char GetAverageValueInTractRect(int x, int z, int, int) const override
    {
        return GetTractValue(x, z);
    }
    const signed char* const* GetGridData() const override { return nullptr; }
    void SetTractValue(int x, int z, signed char value) override
    {
        if (TractIsInBounds(x, z))
            mValues[size_t(x)][size_t(z)] = value;
    }
    void SetTractValues(signed char value) override
    {
        for (auto& column : mValues)
            column.fill(value);
    }
    signed char** GetGridData() override { return nullptr; }

    std::array<std::array<signed char, kCells>, kCells> mValues = {};
};

// The zone manager: its zone grid and the zone type of a cell from it.
class cLotWorldZones : public cUncounted<cNullVQMZoneManager>
{
public:
    cIVQMSimGrid<signed char>* GetZoneGrid() override { return &mGrid; }
    ZoneType GetZoneType(int x, int z) override { return mGrid.GetCellValue(x, z); }

    cLotWorldZoneGrid mGrid;
};

// A city lot over a rectangle of cells, with a wealth and a building.
class cLotWorldLot : public cUncountedLot
{
public:
    cLotWorldLot(int x1, int z1, int x2, int z2) : mCells{x1, z1, x2, z2} {}

    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    bool IsInLivableState() const override { return mbLivable; }
    WealthType GetOccupantWealth() const override { return mWealth; }
    uint32 GetBuildingType(bool) const override { return mBuildingType; }

    VQMRect<int> mCells;
    WealthType mWealth = 0;
    bool mbLivable = false;
    uint32 mBuildingType = 0;
};

// The lot manager: the lots it is given, found by any cell they cover.
class cLotWorldLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        for (cLotWorldLot* lot : mLots)
            if (x >= lot->mCells.x1 && x <= lot->mCells.x2 && z >= lot->mCells.z1 && z <= lot->mCells.z2)
                return lot;
        return nullptr;
    }

    std::vector<cLotWorldLot*> mLots;
};

// The lot configuration manager: an object's IDs, with families expanded to
// the members given here.
class cLotWorldConfigurations : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetObjectIDArray(const cVQMLotConfigurationObject& object, std::vector<uint32>& ids) override
    {
        ids.clear();
        for (uint32 id : object.mIDs)
        {
            const auto family = mFamilies.find(id);
            if (family == mFamilies.end())
                ids.push_back(id);
            else
                ids.insert(ids.end(), family->second.begin(), family->second.end());
        }
    }

    std::map<uint32, std::vector<uint32>> mFamilies;
};

// The occupant manager: the pieces of the city found by cell through a
// filter, and the occupants inserted and removed.
class cLotWorldOccupants : public cDecalOccupantManager
{
public:
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z,
                                            cIVQMOccupantFilter* filter) override
    {
        for (const auto& [cell, piece] : mpMap->mPieces)
            if (cell == std::make_pair(x, z) && (!filter || filter->IsOccupantIncluded(piece->AsOccupant())))
            {
                out = piece->AsOccupant();
                out->AddRef();
                return true;
            }
        return false;
    }

    cLotWorldNetworkMap* mpMap = nullptr;
};

// A network lot manager in a small city: pieces on the traffic network map,
// a zone grid, city lots, street props and flora that record what they are
// asked, and a seeded random generator.
class cNetworkLotWorld
{
public:
    using Manager = cJXAutoRefCount<cVQMNetworkLotManager>;
    using Piece = cJXAutoRefCount<cVQMNetworkOccupant>;

    static constexpr uint32 kRoadType = 0x1;
    static constexpr uint32 kRailType = 0x2;
    static constexpr uint32 kAvenueType = 0x40;
    static constexpr uint32 kPowerType = 0x80;

    cNetworkLotWorld()
    {
        cVQMNetworkLotManager::Random().Seed(7);
        mOccupants.mpMap = &mMap;
        WL::spMS2 = &mServer;
        WL::spTerrain = &mTerrain;
        WL::spOccupantManager = &mOccupants;
        WL::spTrafficNetworkMap = &mMap;
        WL::spPropManager = &mProps;
        WL::spFloraSim = &mFlora;
        WL::spZoneManager = &mZones;
        WL::spLotManager = &mLots;
        WL::spLotConfigurationManager = &mConfigurationManager;
    }
    virtual ~cNetworkLotWorld()
    {
        mManager = nullptr;
        WL::spLotConfigurationManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spZoneManager = nullptr;
        WL::spFloraSim = nullptr;
        WL::spPropManager = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spMS2 = nullptr;
    }

    // A usable piece of the network types in cell (x, z), on flat ground at
    // the height, entered on the traffic network map unless told otherwise.
    Piece Place(uint32 types, int x, int z, uint32 pieceId = 0, uint8 rotationFlip = 0, float height = 0.0f,
                bool onMap = true)
    {
        const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
        const float corners[4][3] = {
            {x0, height, z0}, {x0, height, z0 + 16}, {x0 + 16, height, z0 + 16}, {x0 + 16, height, z0}};
        Piece piece(new cVQMNetworkOccupant);
        piece->Init(corners);
        piece->SetNetworkFlag(types);
        piece->SetQuadDraw(pieceId, rotationFlip);
        piece->SetUsable(true);
        if (onMap)
            mMap.mPieces.push_back({{x, z}, piece.operator->()});
        mPieces.push_back(piece);
        return piece;
    }

    // A configuration for the piece ID that admits every zone and wealth,
    // with the objects given; the caller holds the one reference.
    static cJXAutoRefCount<cVQMNetworkLotConfiguration>
    Configuration(uint32 id, uint32 pieceId, std::vector<cVQMLotConfigurationObject> objects = {})
    {
        cJXAutoRefCount<cVQMNetworkLotConfiguration> configuration(new cVQMNetworkLotConfiguration);
        configuration->mID = id;
        configuration->mNetworkPieceId = pieceId;
        configuration->mZoneTypes.set();
        configuration->mWealthTypes.set();
        configuration->mObjects = std::move(objects);
        return configuration;
    }

    // An object of the kind at (x, y, z) in its cell, of the orientation,
    // standing for the IDs.
    static cVQMLotConfigurationObject Object(uint8 kind, float x, float y, float z, uint8 orientation = 0,
                                             std::vector<uint32> ids = {}, uint32 instance = 0,
                                             uint8 flags = 0)
    {
        cVQMLotConfigurationObject object;
        object.mKind = kind;
        object.mFlags = flags;
        object.mOrientation = orientation;
        object.mPosition[0] = x;
        object.mPosition[1] = y;
        object.mPosition[2] = z;
        object.mObjectInstance = instance;
        object.mIDs = std::move(ids);
        return object;
    }

    static cJXAutoRefCount<cJXMessage2Standard> Message(uint32 type, uint64 data1 = 0, uint64 data2 = 0,
                                                        uint64 data3 = 0, cIHBUnknown* object = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        message->SetData3(data3);
        if (object)
            message->SetIHBUnknown(object);
        return message;
    }

    bool Send(uint32 type, uint64 data1 = 0, uint64 data2 = 0, uint64 data3 = 0,
              cIHBUnknown* object = nullptr)
    {
        return mManager->DoMessage(Message(type, data1, data2, data3, object));
    }

    static uint32 References(cIHBUnknown* object)
    {
        object->AddRef();
        return object->Release();
    }

    cNetworkLotCity mCity;
    cSubscribingMessageServer2 mServer;
    cUncounted<cNullTRNTerrain> mTerrain;
    cLotWorldNetworkMap mMap;
    cLotWorldOccupants mOccupants;
    cRecordingStreetProps mProps;
    cRecordingFlora mFlora;
    cLotWorldZones mZones;
    cLotWorldLots mLots;
    cLotWorldConfigurations mConfigurationManager;
    std::vector<Piece> mPieces;
    Manager mManager{new cVQMNetworkLotManager};
};

// The world as a test fixture.
class NetworkLotWorld : public ::testing::Test, public cNetworkLotWorld
{
};
