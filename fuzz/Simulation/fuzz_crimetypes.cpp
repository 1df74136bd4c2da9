// Crime types made from the fuzzer's bytes: up to four exemplars with mask
// lists of any length and values (0, past the word, repeated), any weight
// (zero, negative, not a number), amount and arson flag, loaded as the game
// loads them and matched against lots of every zone class, wealth, purpose
// and condition. Every crime that is committed is of a type that matches.
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fuzz_crimetypes
{
namespace
{
using Crime = cVQMCrimeSimulator;
constexpr int kMaxCrimeTypes = 4;
constexpr uint32 kMaxMaskValues = 64;
constexpr int kFuzzLots = 12;

class cFuzzCrimeBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
};

// A lot at (x, 0) in the zone of its column, with or without a building.
class cFuzzCrimeLot : public cUncounted<cNullVQMLot>
{
public:
    void GetLocation(int& x, int& z) const override
    {
        x = mnX;
        z = 0;
    }
    BuildingCondition GetCondition() const override { return mCondition; }
    cIVQMBuildingOccupant* GetBuilding() const override
    {
        return mbBuilt ? const_cast<cFuzzCrimeBuilding*>(&mBuilding) : nullptr;
    }
    int mnX = 0;
    BuildingCondition mCondition = kNew;
    bool mbBuilt = false;
    cFuzzCrimeBuilding mBuilding;
};

// Zone type x in column x.
class cFuzzCrimeZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int) override { return x; }
};

class cFuzzCrimeSimulator : public cVQMCrimeSimulator
{
public:
    cFuzzCrimeSimulator() { AddRef(); }
};

void FuzzCrimeMask(cFuzzByteReader& bytes, cIKZPropertyHolder* holder, uint32 property)
{
    const uint8 length = bytes.Next<uint8>();
    if (length == 0xFF)
        return;
    std::vector<uint8> values(length % kMaxMaskValues);
    for (uint8& value : values)
        value = bytes.Next<uint8>();
    cKZPropertyHelp::SetPropertyValue(holder, property, values);
}

std::unique_ptr<cFakeExemplar> FuzzCrimeType(cFuzzByteReader& bytes, uint32 id)
{
    auto exemplar = std::make_unique<cFakeExemplar>(
        cHBPersistResourceKey{Crime::kExemplarType, Crime::kCrimeTypeGroup, id});
    cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    for (uint32 property :
         {Crime::kPropZoneMask, Crime::kPropWealthMask, Crime::kPropPurposeMask, Crime::kPropConditionMask})
        FuzzCrimeMask(bytes, holder, property);
    const uint8 present = bytes.Next<uint8>();
    if (present & 0x1)
        cKZPropertyHelp::SetPropertyValue(holder, Crime::kPropWeight, bytes.Next<float>());
    if (present & 0x2)
        cKZPropertyHelp::SetPropertyValue(holder, Crime::kPropCrimeAmount, bytes.Next<uint8>());
    if (present & 0x4)
        cKZPropertyHelp::SetPropertyValue(holder, Crime::kPropArson, bytes.Next<uint8>());
    return exemplar;
}

void FuzzCrimeLots(cFuzzByteReader& bytes, std::vector<cFuzzCrimeLot>& lots)
{
    for (size_t index = 0; index < lots.size(); ++index)
    {
        cFuzzCrimeLot& lot = lots[index];
        lot.mnX = int(index);
        lot.mCondition = cIVQMLot::BuildingCondition(bytes.Next<uint8>() % 8);
        lot.mbBuilt = (bytes.Next<uint8>() & 1) != 0;
        lot.mBuilding.mProfile.mWealth = bytes.Next<int8>();
        lot.mBuilding.mProfile.mPurpose = bytes.Next<int8>();
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    cListingResourceManager resources;
    resources.AddRef();
    std::vector<std::unique_ptr<cFakeExemplar>> exemplars;
    const int count = bytes.Next<uint8>() % (kMaxCrimeTypes + 1);
    for (int index = 0; index < count; ++index)
    {
        // An instance listed again replaces the earlier exemplar.
        const uint32 id = bytes.Next<uint8>();
        exemplars.push_back(FuzzCrimeType(bytes, id));
        resources.mObjects[{Crime::kExemplarType, Crime::kCrimeTypeGroup, id}] = exemplars.back().get();
    }
    std::vector<cFuzzCrimeLot> lots(kFuzzLots);
    FuzzCrimeLots(bytes, lots);

    cFuzzCrimeZones zones;
    cJXRandomSuper random(bytes.Next<uint32>());
    WL::spRM = &resources;
    WL::spZoneManager = &zones;
    Crime::SetRandom(&random);
    Crime::LoadAllCrimeTypesFromExemplars();
    cFuzzCrimeSimulator simulator;
    for (cFuzzCrimeLot& lot : lots)
    {
        const Crime::tLotBits bits = Crime::GetLotBits(&lot);
        bool anyMatches = false;
        for (const Crime::tCrimeType& type : Crime::GetCrimeTypes())
            anyMatches |= Crime::Matches(type, bits);
        uint8 amount = 0;
        const bool committed = simulator.AddCrimeEvent(&lot, amount);
        FuzzRequire(committed == anyMatches);
    }
    Crime::StaticShutdown();
    Crime::SetRandom(nullptr);
    WL::spZoneManager = nullptr;
    WL::spRM = nullptr;
    return 0;
}
} // namespace fuzz_crimetypes

QM_FUZZ_ENTRY(crimetypes)
