/*
 * Supplies fakes for the objects the building development simulator creates, saves and loads:
 * growth developers, byte grids, special buildings, placed buildings and advice subjects.
 * cGrowthClassesDirector ties a class ID to a factory for each, so with cScopedGrowthClasses alive
 * the simulator receives these objects when it asks by class ID. The reference-counted fakes share
 * one pattern: QueryInterface hands out a cast pointer with a reference added, and AddRef and
 * Release go to the single count in cJXRefCount. The serializable ones write just a few
 * identifying values.
 */
#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMLib/Properties/cIKZExemplarPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/UncountedLot.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"
#include "VQMSim/tests/Simulator/ScopedClassDirector.h"

#include <vector>

// A growth developer whose lists, demand and map update a test sets; it
// saves its developer type.
class cFakeGrowthDeveloper : public cNullVQMGrowthDeveloper, public cIHBSerializable, public cJXRefCount
{
public:
    // cIHBUnknown is answered through the growth developer base, so repeated queries give the same
    // identity pointer. An unsupported ID returns false with out left as it was.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMGrowthDeveloper::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMGrowthDeveloper*>(this);
        else if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    // One override serves the interface bases and the counter base, so references taken through
    // any of them land in one count.
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    bool Init(cIKZPropertyHolder* exemplar) override
    {
        ++mInits;
        cKZPropertyHelp::GetPropertyValue(exemplar, cVQMBuildingDevelopmentSimulator::kPropDeveloperType,
                                          mType);
        return true;
    }
    uint32 GetSubType() override { return mType; }
    int32 GetPurpose() override { return mPurpose; }
    bool GrowthAndDeclineListsAreValid() override { return mbListsValid; }
    const GrowthList& GetGrowthList() override { return mGrowthList; }
    const GrowthList& GetDeclineList() override { return mDeclineList; }
    cIVQMDemand* GetSourceDemand() override { return mpDemand; }
    void StartMapUpdate() override
    {
        ++mMapUpdates;
        // Stays unfinished until a test sets it back, which allows for an update that spans
        // several steps of the simulator.
        mbMapFinished = false;
    }
    bool IsMapUpdateFinished() override { return mbMapFinished; }

    // The active demand the developer grows by.
    void SetDemand(float active)
    {
        // Each call replaces the demand with a new object, so fetch GetSourceDemand again
        // afterwards.
        mpDemand = static_cast<cIVQMDemand*>(new cVQMDemand());
        // The limits are widened before the value is set, so that values from -1000 to 1000 fit.
        mpDemand->SetActiveDemandMin(-1000.0f);
        mpDemand->SetActiveDemandMax(1000.0f);
        mpDemand->SetDemandValue(active);
        mpDemand->EndOfCycle();
    }

    bool Write(cIHBOStream& stream) const override
    {
        // Only the type is saved. A developer read into a new object has the default purpose,
        // flags and counters, empty lists and no demand until a test sets them.
        stream.SetUint32(mType);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override { return stream.GetUint32(mType); }
    // Must be the ID under which cGrowthClassesDirector registers this class, or a saved developer
    // could not be made again on loading.
    uint32 GetHBCLSID() const override { return cVQMBuildingDevelopmentSimulator::kGrowthDeveloperCLSID; }

    uint32 mType = 0;
    int32 mPurpose = 1;
    int mInits = 0;
    int mMapUpdates = 0;
    bool mbListsValid = true;
    bool mbMapFinished = true;
    GrowthList mGrowthList;
    GrowthList mDeclineList;
    cJXAutoRefCount<cIVQMDemand> mpDemand;
};

// A byte grid over the open city, one value per tract, saving its values.
class cFakeByteGrid : public cIVQMSimGrid<uint8>, public cIHBSerializable, public cJXRefCount
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMSimGrid<uint8>::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMSimGrid<uint8>*>(this);
        else if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetInstanceID() const override { return mInstance; }
    void SetInstanceID(uint32 id) override { mInstance = id; }
    // Indexed x first, without a bounds check; the grid has no rows until SetTractSize or Read has
    // run.
    uint8 GetCellValue(int x, int z) const override { return mRows[x][z]; }
    // No averaging takes place: the last two arguments are ignored and the value at (x, z) is
    // returned, so expected results are easy to work out.
    uint8 GetAverageValueInCellRect(int x, int z, int, int) const override { return mRows[x][z]; }
    void SetTractSize(int size) override
    {
        mSize = size;
        // Replaces the grid with zeros. Integer division drops partial tracts: 16 cells with size
        // 4 give 4 tracts, with size 5 they give 3. The size must not be 0, and WL::spCity must be
        // set.
        mRows.assign(WL::spCity->CellCountX() / size, std::vector<uint8>(WL::spCity->CellCountZ() / size));
        Point();
    }
    int32 GetTractSize() const override { return mSize; }
    int32 GetTractShift() const override { return 0; }
    int32 GetTractCountX() const override { return int32(mRows.size()); }
    // The check is needed because mRows[0] does not exist in an empty grid.
    int32 GetTractCountZ() const override { return mRows.empty() ? 0 : int32(mRows[0].size()); }
    float GetTractWidthX() const override { return 16.0f; }
    float GetTractWidthZ() const override { return 16.0f; }
    float GetOneOverTractWidthX() const override { return 1.0f / 16.0f; }
    float GetOneOverTractWidthZ() const override { return 1.0f / 16.0f; }
    bool TractIsInBounds(int x, int z) const override
    {
        return x >= 0 && z >= 0 && x < GetTractCountX() && z < GetTractCountZ();
    }
    // The conversions write nothing, so the caller's output variables keep their earlier values.
    void PositionToTract(float, float, int&, int&) const override {}
    void TractCornerToPosition(int, int, float&, float&) const override {}
    void TractCenterToPosition(int, int, float&, float&) const override {}
    uint8 GetTractValue(int x, int z) const override { return mRows[x][z]; }
    uint8 GetAverageValueInTractRect(int x, int z, int, int) const override { return mRows[x][z]; }
    // The table holds one pointer per x and stays valid until the next SetTractSize or Read
    // rebuilds it.
    const uint8* const* GetGridData() const override { return mPointers.data(); }
    void SetTractValue(int x, int z, uint8 value) override { mRows[x][z] = value; }
    void SetTractValues(uint8 value) override
    {
        // Each row keeps its length, so its buffer stays put and mPointers needs no rebuild.
        for (auto& row : mRows)
            row.assign(row.size(), value);
    }
    uint8** GetGridData() override { return mPointers.data(); }

    bool Write(cIHBOStream& stream) const override
    {
        // Read takes the fields in this same order. mSize is not among them, so a grid loaded into
        // a new object reports tract size 1 whatever it was before.
        stream.SetUint32(mInstance);
        stream << mRows;
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        stream.GetUint32(mInstance);
        stream >> mRows;
        // Loading replaces the rows, so pointers to the old buffers would dangle without this.
        Point();
        return !stream.GetError();
    }
    uint32 GetHBCLSID() const override { return cVQMBuildingDevelopmentSimulator::kByteGridCLSID; }

private:
    // Rebuilds the row pointers behind GetGridData; needed after anything that resizes mRows or
    // its rows.
    void Point()
    {
        mPointers.clear();
        for (auto& row : mRows)
            mPointers.push_back(row.data());
    }

    uint32 mInstance = 0;
    int32 mSize = 1;
    std::vector<std::vector<uint8>> mRows;
    std::vector<uint8*> mPointers;
};

// A saved occupant of a special-building group, known by its value.
class cFakeSpecialBuilding : public cFakeOccupant, public cIHBSerializable, public cJXRefCount
{
public:
    static constexpr uint32 kCLSID = 0x7E5B0040;

    cFakeSpecialBuilding()
    {
        // Joined in the constructor because groups are not saved: an occupant remade by class ID
        // belongs to the group before and after Read.
        mGroups.insert(0x150A);
        // The holder is a member, not a heap object. This extra reference keeps balanced AddRef
        // and Release calls from bringing the count to zero and deleting it.
        mProperties.AddRef();
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMOccupant::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint32(mValue);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override { return stream.GetUint32(mValue); }
    uint32 GetHBCLSID() const override { return kCLSID; }

    uint32 mValue = 0;
    cKZPropertyHolder mProperties;
};

// An advice subject keeping what it is told.
class cFakeAdviceSubject : public cIVQMAdviceSubject, public cJXRefCount
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMAdviceSubject::kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIVQMAdviceSubject*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    void SetLocation(float x, float z) override
    {
        mX = x;
        mZ = z;
    }
    float GetLocationX() override { return mX; }
    float GetLocationZ() override { return mZ; }
    // True even before SetLocation, when both coordinates are 0.
    bool HasLocation() override { return true; }
    bool SetObject(cIHBUnknown* object) override
    {
        // Held by a counted reference, so the object lives at least as long as the subject refers
        // to it.
        mpObject = object;
        return true;
    }
    cIHBUnknown* GetObjectA() override { return mpObject; }
    uint32 GetData1() const override { return mData1; }
    void SetData1(uint32 data) override { mData1 = data; }
    // The second data value is dropped by its setter and reads as 0.
    uint32 GetData2() const override { return 0; }
    void SetData2(uint32) override {}
    bool Clone(cIVQMAdviceSubject**) override { return false; }

    float mX = 0.0f;
    float mZ = 0.0f;
    cJXAutoRefCount<cIHBUnknown> mpObject;
    uint32 mData1 = 0;
};

// A building standing at a position, in metres.
class cStandingBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    // cGrowthLot uses the same type by default, so such a building and a default lot agree without
    // setup.
    static constexpr uint32 kBuildingType = 0x5001;

    class cPlace : public cUncounted<cFakeOccupant>
    {
    };
    // The occupant is a separate object, mPlace, so a test sets occupant state there and not on
    // the building.
    cIVQMOccupant* AsOccupant() override { return &mPlace; }
    uint32 GetBuildingType() const override { return kBuildingType; }
    bool SetOrientation(int) override { return true; }

    cPlace mPlace;
};

// A building the simulator makes by class ID, keeping what it is given.
class cPlacedBuilding : public cFakeOccupant,
                        public cIVQMBuildingOccupant,
                        public cIKZExemplarPropertyHolder,
                        public cJXRefCount
{
public:
    cPlacedBuilding() { mProperties.AddRef(); }
    // cIHBUnknown goes to the building interface, matching the cast in cGrowthClassesDirector.
    // Occupant, property holder and building each need their own cast, since the bases lie at
    // different addresses in the object.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMBuildingOccupant::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMBuildingOccupant*>(this);
        else if (iid == cIVQMOccupant::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else if (iid == cIKZExemplarPropertyHolder::kIID)
            *out = static_cast<cIKZExemplarPropertyHolder*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    void SetPosition(const float position[3]) override { std::copy(position, position + 3, mPosition); }

    cIVQMOccupant* AsOccupant() override { return this; }
    uint32 GetBuildingType() const override { return mBuildingType; }
    void SetBuildingType(uint32 type) override { mBuildingType = type; }
    int GetBuildingAge() const override { return 0; }
    void SetBuildingAge(int) override {}
    void SetBoundingBox(const float min[3], const float max[3]) override
    {
        // Copies the corners, so the caller's arrays may go out of scope.
        std::copy(min, min + 3, mMin);
        std::copy(max, max + 3, mMax);
    }
    const VQMPercentage& GetCompletionPercent() override { return mCompletion; }
    void SetCompletionPercent(const VQMPercentage&) override {}
    const BuildingProfile& GetBuildingProfile() const override { return mProfile; }
    const cIHBString& GetBuildingName() const override { return mName; }
    const cIHBString& GetExemplarName() const override { return mName; }
    int GetOrientation() const override { return mOrientation; }
    bool SetOrientation(int orientation) override
    {
        mOrientation = orientation;
        return true;
    }
    bool IsLit() const override { return false; }
    void SetLit(bool) override {}
    void SetName(cJXString&) override {}
    bool GetName(cJXString&) override { return false; }
    // A plain pointer with no reference added: the exemplar must outlive its use here.
    void SetDefaultExemplar(cIKZResExemplar* exemplar) override { mpExemplar = exemplar; }
    cIKZResExemplar* GetDefaultExemplar() const override { return mpExemplar; }

    uint32 mBuildingType = 0;
    float mPosition[3] = {};
    // Here -1 shows that no orientation was set, which 0 could not, being a value a building can
    // be given.
    int mOrientation = -1;
    cIKZResExemplar* mpExemplar = nullptr;
    cKZPropertyHolder mProperties;
    VQMPercentage mCompletion;
    BuildingProfile mProfile;
    cJXString mName;
};

// A lot over a cell rectangle with a building type, a configuration of a
// growth stage and a building.
class cGrowthLot : public cUncountedLot
{
public:
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mRect; }
    uint32 GetBuildingType(bool) const override { return mBuildingType; }
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }

    // By default x 2 to 3 and z 3 to 5, both ends included: 2 by 3 cells.
    VQMRect<int> mRect{2, 3, 3, 5};
    uint32 mBuildingType = cStandingBuilding::kBuildingType;
    // Null until a test sets it; the lot owns neither the configuration nor the building.
    cIVQMLotConfiguration* mpConfiguration = nullptr;
    cIVQMBuildingOccupant* mpBuilding = nullptr;
};

// The classes the simulator makes or reads by class ID, as the game's
// director makes them.
class cGrowthClassesDirector : public cJXCOMDllDirector
{
public:
    cGrowthClassesDirector()
    {
        // Demands are the library's own class, while the other factories here make fakes.
        AddCls(cVQMDemand::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMDemand*>(new cVQMDemand); });
        // The factory returns cIHBUnknown through the same base that QueryInterface uses for it.
        // With several interface bases, a plain conversion could be ambiguous.
        AddCls(cVQMBuildingDevelopmentSimulator::kGrowthDeveloperCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMGrowthDeveloper*>(new cFakeGrowthDeveloper); });
        AddCls(cVQMBuildingDevelopmentSimulator::kByteGridCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMSimGrid<uint8>*>(new cFakeByteGrid); });
        AddCls(cFakeSpecialBuilding::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMOccupant*>(new cFakeSpecialBuilding); });
        AddCls(cVQMBuildingDevelopmentSimulator::kBuildingOccupantCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMBuildingOccupant*>(new cPlacedBuilding); });
        AddCls(cIVQMAdviceSubject::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMAdviceSubject*>(new cFakeAdviceSubject); });
    }
    uint32 GetDirectorID() const override { return 0x7E5D3A02; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// A framework whose class registry makes the growth classes while this lives.
using cScopedGrowthClasses = cScopedClassDirector<cGrowthClassesDirector>;
