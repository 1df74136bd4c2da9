// Arbitrary bytes read as a flora exemplar (as they stand, and after the
// binary and text signatures), next to a well-formed flora type whose cluster
// chain leads to the fuzzed type's, so that chains meet, cycle and break off.
// Every loaded type is planted, merged, seeded, aged and burnt in a city of
// 64 cells with a real occupant manager. The same bytes are then an
// obliterated plant's record that the next city's flora loads.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMFloraOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/tests/RecordForms.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_floraexemplar
{
namespace
{
using Flora = cVQMFloraSimulator;
constexpr uint32 kFuzzFloraGroup = 0x5A0C0F00;
// The well-formed exemplar names this instance as its next cluster type, so the fuzzed record must
// be stored under exactly this number for the two chains to meet.
constexpr uint32 kFuzzedType = 0x1000;
constexpr uint32 kWellFormedType = 0x2000;
constexpr int32 kCityCells = 64;
// Cells are 16 units wide, so the side is 16 * 64 = 1024 units, and every position planted below,
// up to 512, lies inside the city.
constexpr float kCitySide = 16.0f * kCityCells;

// Reports the same side length that ReadAs passes to the occupant manager, so that the simulator
// and the manager agree on where the city ends.
class cFloraFuzzCity : public cSizedCity
{
public:
    cFloraFuzzCity() : cSizedCity(kCityCells, kCityCells) {}
    float SizeX() const override { return kCitySide; }
    float SizeZ() const override { return kCitySide; }
};

cJXAutoRefCount<cKZResExemplar> WellFormedFlora(const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
    exemplar->SetKey(key);
    cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, 0x10, Flora::kFloraExemplarType);
    cKZPropertyHelp::SetPropertyValue(holder, Flora::kPropExemplarID, kWellFormedType);
    // The link that joins the two types: a fuzzed record that names 0x2000 as its own next type
    // closes a cycle, one that names 0x1000 loops on itself, and one that fails to load leaves
    // this chain pointing at nothing.
    cKZPropertyHelp::SetPropertyValue(holder, Flora::kPropNextClusterType, kFuzzedType);
    cKZPropertyHelp::SetPropertyValue(holder, Flora::kPropClusterRadius, 20.0f);
    cKZPropertyHelp::SetPropertyValue(holder, Flora::kPropClusterHeightRange, 50.0f);
    cKZPropertyHelp::SetPropertyValue(holder, Flora::kPropPropagationTable,
                                      std::vector<float>(Flora::kTableValueCount, 0.9f));
    return exemplar;
}

// Calls DoMessage directly instead of posting through the message server, so the simulator has
// handled the message by the time this returns.
void SendFlora(Flora& flora, uint32 type, uint64 data1)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData1(data1);
    flora.DoMessage(message);
}

// Every filed plant stands at a place.
void CheckPlants(cVQMOccupantManager& occupants)
{
    ilist<cIVQMOccupant*> plants;
    const int min[2] = {0, 0};
    const int max[2] = {kCityCells - 1, kCityCells - 1};
    occupants.GetOccupantsByStandardCityCells(plants, min, max, cIVQMOccupant::kTypeFlora, 0xFFFFFFFF);
    for (cIVQMOccupant* plant : plants)
    {
        float position[3];
        plant->GetPosition(position);
        // Fails on infinities as well as on NaN, either of which a fuzzed float property could
        // bring into a position.
        FuzzRequire(std::isfinite(position[0]) && std::isfinite(position[1]) && std::isfinite(position[2]));
    }
    occupants.ReleaseOccupantList(plants);
}

void PlantEveryType(Flora& flora)
{
    std::vector<uint32> types;
    flora.GetAllFloraTypes(types);
    FuzzRequire(types.size() <= 3);
    for (uint32 type : types)
    {
        // The first three places are at most about 11 units apart and share cell (6, 6), since 100
        // / 16 and 110 / 16 both round down to 6. That is well within the well-formed type's
        // cluster radius of 20. The fourth, in cell (32, 32), stands apart from them.
        for (const auto& [x, z] :
             {std::pair{100.0f, 100.0f}, {104.0f, 100.0f}, {110.0f, 104.0f}, {512.0f, 512.0f}})
        {
            float position[3] = {x, 0.0f, z};
            flora.AddNewFloraOccupant(type, position, false);
        }
        flora.DropSeed(type, 300.0f, 300.0f);
        // Covers each ordered pair, a type with itself included: two loaded types give four calls.
        for (uint32 other : types)
            flora.AdvanceClusterType(type, other);
    }
    float score = 0.0f;
    flora.GetBestFloraTypeForLocation(200.0f, 200.0f, score);
    // A NaN score fails here too, because both comparisons are false for it. The starting 0 passes
    // when no type suits the place.
    FuzzRequire(score >= 0.0f && score <= 1.0f);
}

void AgeAndBurn(Flora& flora, cVQMOccupantManager& occupants)
{
    cIVQMOccupant* first = nullptr;
    // Looks where PlantEveryType put its first plants. There may be none, for example when no type
    // loaded, so both the result and the pointer are tested.
    if (occupants.GetFirstOccupantByPosition(first, 100.0f, 100.0f, cIVQMOccupant::kTypeFlora) && first)
    {
        flora.KillFloraOccupant(first);
        // Gives back the lookup's reference only after the kill, so the plant cannot be freed
        // while the simulator is still working on it.
        first->Release();
    }
    // The day numbers only rise, in widening gaps of 400, 1200 and 4000 days, so plants age by
    // small and by large steps.
    for (uint32 day : {400u, 800u, 2000u, 6000u})
    {
        SendFlora(flora, cVQMSimulator::kMsgNewMonth, day);
        SendFlora(flora, cVQMSimulator::kMsgNewDay, 0);
    }
    flora.DoTerrainAltitudeChange(VQMRect<int>{0, 0, kCityCells - 1, kCityCells - 1});
}

// The bytes as the only obliterated plant of a segment.
void LoadAsObliterated(Flora& flora, const std::string& bytes)
{
    static cFuzzTempFile file;
    const std::string& path = file.Write(nullptr, 0);
    // Only the name is wanted: the empty file goes away so that the segment creates its own under
    // that path, free of records from the previous run.
    std::remove(path.c_str());
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    FuzzRequire(segment->Open(true, true));
    uint8 count[6] = {0, 0, 1, 0, 0, 0};
    FuzzRequire(segment->WriteRecord({Flora::kObliteratedType, Flora::kObliteratedCountGroup, 1}, count, 6));
    FuzzRequire(segment->WriteRecord({Flora::kObliteratedType, Flora::kObliteratedPlantGroup, 0},
                                     const_cast<char*>(bytes.data()), uint32(bytes.size())));
    // Loading must report success whatever the plant's bytes hold; a malformed record may not fail
    // the whole load.
    FuzzRequire(flora.LoadObliterated(segment));
    segment->Close();
}

// Runs once for each form of the input. The setup nests: the server outlives the city, the city
// outlives the occupant manager, and the flora simulator shuts down while all three still stand.
void ReadAs(const std::string& bytes)
{
    cRecordForms forms;
    forms.Put({cIKZResExemplar::kType, kFuzzFloraGroup, kFuzzedType}, bytes);
    const cHBPersistResourceKey wellFormed{cIKZResExemplar::kType, kFuzzFloraGroup, kWellFormedType};
    forms.mManager->SaveResource(WellFormedFlora(wellFormed), wellFormed, *forms.mSegment);
    cFakeMessageServer2 server;
    WL::spMS2 = &server;
    {
        cFloraFuzzCity city;
        cJXAutoRefCount<cVQMOccupantManager> occupants(new cVQMOccupantManager);
        occupants->SetCitySize(kCitySide, kCitySide);
        occupants->Init();
        WL::spOccupantManager = occupants;
        {
            cJXAutoRefCount<Flora> flora(new Flora);
            flora->Init();
            PlantEveryType(*flora);
            AgeAndBurn(*flora, *occupants);
            LoadAsObliterated(*flora, bytes);
            CheckPlants(*occupants);
            flora->EnableFlora(false);
            // The posted messages hold the simulator past the city.
            flora->Shutdown();
        }
        occupants->Shutdown();
        WL::spOccupantManager = nullptr;
    }
    WL::spMS2 = nullptr;
    // Comes last, after the simulator has shut down, so that class-wide state from this form does
    // not reach the next one.
    Flora::StaticShutdown();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ForEachExemplarForm(data, size, ReadAs);
    return 0;
}
} // namespace fuzz_floraexemplar

QM_FUZZ_ENTRY(floraexemplar)
