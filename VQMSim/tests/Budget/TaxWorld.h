#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Simulator/NullVQMLandValueSimulator.h"

#include <deque>
#include <memory>

// A building of a purpose and wealth whose occupant carries its value.
class cTaxedBuilding : public cStandingBuilding
{
public:
    class cValuedPlace : public cUncounted<cFakeOccupant>
    {
    public:
        cValuedPlace() { mProperties.AddRef(); }
        cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
        cKZPropertyHolder mProperties;
    };

    cTaxedBuilding(int32 purpose, int32 wealth, int64 value)
    {
        mProfile.mPurpose = purpose;
        mProfile.mWealth = wealth;
        cKZPropertyHelp::SetPropertyValue(&mValued.mProperties, cVQMBudgetSimulator::kPropBuildingValue,
                                          value);
    }
    cIVQMOccupant* AsOccupant() override { return &mValued; }

    cValuedPlace mValued;
};

// A lot of a size at a cell, inhabited by occupants of a wealth.
class cTaxedLot : public cUncounted<cNullVQMLot>
{
public:
    void GetLocation(int& x, int& z) const override
    {
        x = mX;
        z = mZ;
    }
    void GetSize(uint8& width, uint8& depth) const override
    {
        width = mWidth;
        depth = mDepth;
    }
    bool IsInLivableState() const override { return mbLivable; }
    WealthType GetOccupantWealth() const override { return mWealth; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }
    const PopulationGroups& GetPopulations() const override { return mPopulations; }

    int mX = 0;
    int mZ = 0;
    uint8 mWidth = 2;
    uint8 mDepth = 2;
    bool mbLivable = true;
    WealthType mWealth = 2;
    cIVQMBuildingOccupant* mpBuilding = nullptr;
    // Four occupants of one developer type, in its building's one group.
    PopulationGroups mPopulations = {{{0x1020u, uint16(4)}}};
};

// The city's lots, walked in the order they were added.
class cTaxedLots : public cUncounted<cNullVQMLotManager>
{
public:
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mList.GetIterator(); }
    uint32 GetLotCount() override { return uint32(mLots.size()); }

    cTaxedLot& Add(int x, int z)
    {
        cTaxedLot& lot = mLots.emplace_back();
        lot.mX = x;
        lot.mZ = z;
        mList.Append(&lot);
        return lot;
    }
    // The lot with a building of the purpose and wealth, worth the value.
    cTaxedLot& Add(int x, int z, int32 purpose, int32 wealth, int64 value)
    {
        cTaxedLot& lot = Add(x, z);
        lot.mpBuilding = &mBuildings.emplace_back(purpose, wealth, value);
        return lot;
    }

    std::deque<cTaxedLot> mLots;
    std::deque<cTaxedBuilding> mBuildings;
    cVQMSafeList<cIVQMLot*> mList;
};

// Land of one value everywhere.
class cFlatLandValue : public cUncounted<cNullVQMLandValueSimulator>
{
public:
    uint8 GetLandValue(int, int) override { return mValue; }
    uint8 mValue = 255;
};

// Lots and land value for the budget to tax, installed where it looks for
// them while the world lives. The budget holds the land value from its Init
// on; the lots may be replaced at any time.
class cTaxWorld
{
public:
    cTaxWorld()
    {
        NewLots();
        WL::spLandValueSim = &mLandValue;
    }
    ~cTaxWorld()
    {
        WL::spLandValueSim = nullptr;
        WL::spLotManager = nullptr;
    }
    cTaxWorld(const cTaxWorld&) = delete;
    cTaxWorld& operator=(const cTaxWorld&) = delete;

    cTaxedLots& NewLots()
    {
        mpLots = std::make_unique<cTaxedLots>();
        WL::spLotManager = mpLots.get();
        return *mpLots;
    }
    cTaxedLots& Lots() { return *mpLots; }

    cFlatLandValue mLandValue;

private:
    std::unique_ptr<cTaxedLots> mpLots;
};
