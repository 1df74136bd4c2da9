// Arbitrary bytes read as the records of the airport, seaport and port
// developers through the game save stream, then one month of each loaded
// developer: a record that loads saves and loads again to the same bytes
// (see FuzzSavedRecord.h). The first byte picks the port types the records
// resolve against from a table of whole and malformed exemplars.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/Ports/cVQMAirportDeveloper.h"
#include "VQMSim/Ports/cVQMSeaportDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace fuzz_portrecords
{
namespace
{
// Feeds each input through fake globals: a resource manager holding made-up tunings and port
// types, and a lot manager that makes lots on request. TestOneInput points the globals at these,
// swaps in the port type chosen by the first byte, and hands the remaining bytes to the record
// loaders, which are given RunAMonth as their check. The exemplars and both fakes live in statics
// across inputs, while the odd port type is rebuilt and the lots are dropped for each non-empty
// one. Pick has to run before the records are loaded, as every tuning lists the odd type.
constexpr uint32 kPlainPortTuning = 0x7E300001;
constexpr uint32 kOddPortType = 0x7E300010;
constexpr uint32 kWholePortType = 0x7E300011;

// A port kind of its own whose record is the port developer's alone.
class cFuzzPortDeveloper : public cVQMPortDeveloper
{
public:
    cFuzzPortDeveloper() : cVQMPortDeveloper({kCLSID, 0, kPlainPortTuning, 11, 0x7E3000AA, 0, 0x1508}) {}

protected:
    // The conversion comes before the multiplication, so a negative X wraps as unsigned instead of
    // overflowing: 10 gives 70 trips, -1 gives 4294967289.
    uint32 GetTripsForPort(cPortLot& portLot) override { return uint32(portLot.GetX()) * 7u; }
    void OnStageChange(cPortLot&) override {}
    void OnNewLotCreated(cPortLot&) override {}
    void SendAdvisorUpgradeMessage(cPortLot&) override {}
    void DoMonthlyTick() override {}
    void UpdateBudget() override {}
    // Half of what is required, rounded toward zero, so any positive requirement is underfunded:
    // 75 gives 37.
    int64 GetAllocatedFunding() override { return GetRequiredBudget() / 2; }
};

// A lot at every origin, settled long ago.
class cFuzzPortLot : public cUncounted<cNullVQMLot>
{
public:
    cFuzzPortLot(int x, int z) : mX(x), mZ(z) {}
    void GetLocation(int& x, int& z) const override
    {
        x = mX;
        z = mZ;
    }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = {mX, mZ, mX + 1, mZ + 1}; }
    HabitationState GetState() const override { return kOccupied; }
    int GetDaysSinceLastStateChange() const override { return 100; }

private:
    int mX, mZ;
};

// Makes lots on demand, so GetLot never returns null. Asking again for an origin gives the same
// object, which the map owns: a pointer handed out holds until mLots is cleared.
class cFuzzPortLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        auto& lot = mLots[{x, z}];
        if (!lot)
            lot = std::make_unique<cFuzzPortLot>(x, z);
        return lot.get();
    }
    std::map<std::pair<int, int>, std::unique_ptr<cFuzzPortLot>> mLots;
};

// The count is written as given, without a check against the array lengths, so a case can make
// them disagree. The costs serve as both the monthly and the upgrade costs.
void SetStages(cKZPropertyHolder& holder, uint32 count, const std::vector<uint32>& lots,
               const std::vector<int64>& costs, const std::vector<uint32>& capacities)
{
    cKZPropertyHelp::SetPropertyValue(&holder, cPortTypeConfig::kPropStageCount, count);
    cKZPropertyHelp::SetPropertyValue(&holder, cPortTypeConfig::kPropLotConfigurations, lots);
    cKZPropertyHelp::SetPropertyValue(&holder, cPortTypeConfig::kPropMonthlyCosts, costs);
    cKZPropertyHelp::SetPropertyValue(&holder, cPortTypeConfig::kPropTripCapacities, capacities);
    cKZPropertyHelp::SetPropertyValue(&holder, cPortTypeConfig::kPropUpgradeCosts, costs);
}

// The length of the altitude array is passed apart from rows and columns, so that it can differ
// from their product.
void SetTable(cKZPropertyHolder& holder, uint8 rows, uint8 columns, size_t values)
{
    cKZPropertyHelp::SetPropertyValue(&holder, cPortTypeConfig::kPropAltitudeRows, rows);
    cKZPropertyHelp::SetPropertyValue(&holder, cPortTypeConfig::kPropAltitudeColumns, columns);
    cKZPropertyHelp::SetPropertyValue(&holder, cPortTypeConfig::kPropAltitudes,
                                      std::vector<uint32>(values, 7));
}

// Three stages with three entries in each array, and a 2 × 2 table with its 4 values: the
// consistent type that several odd ones start from and then spoil.
void WholeType(cKZPropertyHolder& holder)
{
    SetStages(holder, 3, {1, 2, 3}, {10, 20, 40}, {100, 200, 400});
    SetTable(holder, 2, 2, 4);
}

// Port-type exemplars as the data might hold them; the first byte of an
// input picks one.
const std::function<void(cKZPropertyHolder&)> kOddPortTypes[] = {
    WholeType,
    [](cKZPropertyHolder& h) {
        // Five stages are claimed but each array has three entries, so the last two stages have
        // none.
        SetStages(h, 5, {1, 2, 3}, {10, 20, 40}, {100, 200, 400});
    },
    [](cKZPropertyHolder& h) { SetStages(h, 0, {}, {}, {}); },
    [](cKZPropertyHolder& h) { SetStages(h, 0xFFFFFFFF, {1}, {10}, {100}); },
    [](cKZPropertyHolder& h)
    {
        WholeType(h);
        // Removal must follow WholeType, which sets this property.
        h.RemoveProperty(cPortTypeConfig::kPropUpgradeCosts, false);
    },
    [](cKZPropertyHolder& h)
    {
        WholeType(h);
        // Replaces the 2 × 2 table with one that needs 3 × 4 = 12 altitudes and has 11.
        SetTable(h, 3, 4, 11);
    },
    [](cKZPropertyHolder& h)
    {
        WholeType(h);
        h.RemoveProperty(cPortTypeConfig::kPropStageCount, false);
    },
    [](cKZPropertyHolder& h) { SetStages(h, 1, {1}, {0}, {0}); },
    [](cKZPropertyHolder& h)
    {
        WholeType(h);
        // The dimensions call for 255 × 255 = 65025 altitudes while the array is empty.
        SetTable(h, 255, 255, 0);
        cKZPropertyHelp::SetPropertyValue(&h, cPortTypeConfig::kPropPortSize, uint8(200));
    },
};

// The tunings of the three kinds list the picked type and a whole one.
class cFuzzPortData
{
public:
    cFuzzPortData()
    {
        // The manager is a member, so a reference is held to keep balanced AddRef and Release
        // calls from ending its life.
        mResources.AddRef();
        for (uint32 tuning :
             {kPlainPortTuning, cVQMAirportDeveloper::kTuningInstance, cVQMSeaportDeveloper::kTuningInstance})
        {
            cFakeExemplar& exemplar = Exemplar(tuning);
            // The list holds instance IDs, not pointers, so it stays valid when Pick replaces the
            // odd type.
            cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, cVQMPortDeveloper::kPropPortTypes,
                                              std::vector<uint32>{kOddPortType, kWholePortType});
        }
        WholeType(Exemplar(kWholePortType).mProperties);
    }
    void Pick(uint8 choice)
    {
        // A fresh exemplar keeps properties of the previous pick from leaking into this one. The
        // choice wraps over the nine entries: 13 % 9 = 4 picks the type without upgrade costs.
        cFakeExemplar& odd = Exemplar(kOddPortType);
        kOddPortTypes[choice % std::size(kOddPortTypes)](odd.mProperties);
    }
    cRecordingResourceManager mResources;

private:
    cFakeExemplar& Exemplar(uint32 instance)
    {
        auto& exemplar = mExemplars[instance];
        // This frees the exemplar held before, so the resource entry under the same key has to be
        // repointed before anything looks it up.
        exemplar = std::make_unique<cFakeExemplar>();
        mResources.mObjects[{cVQMPortDeveloper::kTuningType, cVQMPortDeveloper::kTuningGroup, instance}] =
            exemplar.get();
        return *exemplar;
    }
    std::map<uint32, std::unique_ptr<cFakeExemplar>> mExemplars;
};

// A month of the loaded ports keeps every efficiency a share.
template <class tDeveloper> void RunAMonth(const tDeveloper& loaded)
{
    auto& developer = const_cast<tDeveloper&>(loaded);
    FuzzRequire(developer.Init());
    cJXAutoRefCount<cJXMessage2Standard> month(new cJXMessage2Standard());
    month->SetType(cVQMSimulator::kMsgNewMonth);
    FuzzRequire(developer.DoMessage(month));
    const float mean = developer.GetAvgEfficiency();
    FuzzRequire(std::isfinite(mean) && mean >= 0.0f && mean <= 1.0f);
    float least = 0.0f;
    VQMPoint<int> where;
    // The least share cannot exceed the mean except by float rounding, which the tolerance
    // absorbs: 0.7 against a mean of 0.699999 passes, against 0.69 it fails.
    if (developer.GetLeastEfficientPort(least, where))
        FuzzRequire(least >= 0.0f && least <= mean + 1e-5f);
}

const nFuzzSavedRecord::Loader kPortRecords[] = {
    {"airport developer",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMAirportDeveloper, &RunAMonth<cVQMAirportDeveloper>>},
    {"seaport developer",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMSeaportDeveloper, &RunAMonth<cVQMSeaportDeveloper>>},
    {"port developer", &nFuzzSavedRecord::LoadSaveLoad<cFuzzPortDeveloper, &RunAMonth<cFuzzPortDeveloper>>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzPortData portData;
    static cFuzzPortLots lots;
    // Without a first byte there is no choice to read, and size - 1 would wrap to a huge length. A
    // single byte is enough and leaves an empty record.
    if (size == 0)
        return 0;
    WL::spRM = &portData.mResources;
    WL::spLotManager = &lots;
    portData.Pick(data[0]);
    nFuzzSavedRecord::WithFuzzedRecord(data + 1, size - 1, kPortRecords);
    // The lot manager is static, so lots made for this input would otherwise pile up over the run.
    lots.mLots.clear();
    WL::spLotManager = nullptr;
    WL::spRM = nullptr;
    return 0;
}
} // namespace fuzz_portrecords

QM_FUZZ_ENTRY(portrecords)
