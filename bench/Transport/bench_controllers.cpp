/*
 * Times a running controller manager against plain loops over equally many records or positions.
 * The fixture brings up the framework, the class directors and the manager in that order, fills
 * the manager from one template, and takes everything down again in reverse. Controllers and
 * walkers come from two fixed seeds, so the manager and the full scan work on the same places.
 * Each benchmark builds its data before its timed loop starts.
 */
#include "VQMAutomata/tests/Controllers/ControllerManagerWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace bench_controllers
{
// One controller manager tick of 2,000 controllers spread over a 256-cell
// city, against a plain loop over 2,000 records of the same work; and the
// attraction acting on an automaton among 2,000 attractors there, against a
// scan of all of them.
namespace
{
constexpr int kControllers = 2000;
constexpr int32 kCityCells = 256;
constexpr float kCityMetres = kCityCells * 16.0f;
constexpr float kFrameMs = 33.0f;
constexpr float kAttractorRadius = 60.0f;
constexpr float kAttractorStrength = 2.0f;
constexpr uint32 kWalkerGroup = 0x7E57C0B1;
constexpr int kWalkerPlaces = 64;

std::vector<cQ3DVector3> ControllerPositions(uint32 seed = 0xC0A7, int count = kControllers)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(16.0f, kCityMetres - 16.0f);
    std::vector<cQ3DVector3> positions(count);
    for (cQ3DVector3& position : positions)
        position = {coordinate(random), 0.0f, coordinate(random)};
    return positions;
}

// A started manager holding the controllers of one template, each at its
// own place.
class cManagedControllers : public cControllerManagerWorld
{
public:
    // Listed controllers, or attractors of the walkers' group switched on.
    explicit cManagedControllers(bool attractors = false)
    {
        mFramework->GetCOMObject()->RealInit();
        // Held in optionals so that they can be built here, after RealInit, and dropped before
        // RealShutdown; plain members would already exist before this body runs.
        mDirectors.emplace();
        mAutomataClasses.emplace(VQMAutomataGetCOMDirector());
        mCity.mCells = kCityCells;
        mCity.mpAutomataControllerManager = mManager;
        mManager->AddRef();
        mManager->Init();
        // One template serves every controller. For attractors it belongs to mAttractorTemplate,
        // which is destroyed only after the destructor body has released the manager.
        const tControllerTemplate* made =
            attractors ? AttractorTemplate() : &Template("kiosk", kAttractorRadius);
        for (const cQ3DVector3& position : ControllerPositions())
            if (cIVQMAutomataController* controller =
                    mManager->AddControllerFromTemplate(nullptr, made, &position.x))
                controller->SetFlag(cIVQMAutomataController::kControllerOnScreen, true);
        for (const cQ3DVector3& position : ControllerPositions(0x3A1C, kWalkerPlaces))
        {
            cIVQMOccupant* walker = Occupant(position.x, position.z);
            // The same group the attractor template lists, which ties these occupants to the
            // attractors.
            walker->AddOccupantGroup(kWalkerGroup);
            mWalkers.push_back(walker);
        }
    }
    ~cManagedControllers()
    {
        // The manager goes first, while the occupants, directors and template it was set up with
        // still exist; the classes and directors follow before the framework shuts down.
        mManager->Release();
        mOccupants.clear();
        mAutomataClasses.reset();
        mDirectors.reset();
        mFramework->GetCOMObject()->RealShutdown();
    }
    cManagedControllers(const cManagedControllers&) = delete;
    cManagedControllers& operator=(const cManagedControllers&) = delete;

    const tControllerTemplate* AttractorTemplate()
    {
        // The cast relies on kAttractorType yielding a tAttractorTemplate. A second call would
        // make reset destroy the first template, so the constructor calls this once, before it
        // adds any controller.
        auto* made = static_cast<tAttractorTemplate*>(cVQMAutomataController::CreateTemplateInstance(
            cJXString("pull"), cVQMAutomataController::kAttractorType));
        mAttractorTemplate.reset(made);
        made->radius = kAttractorRadius;
        made->automataGroups = {kWalkerGroup};
        // Both points carry 2.0, so the curve is flat from distance 0 to 60.
        made->strength.SetResponseCurveData(
            {{0.0f, kAttractorStrength}, {kAttractorRadius, kAttractorStrength}});
        return made;
    }

    TestFramework mFramework;
    std::optional<cListedControllerDirectors> mDirectors;
    std::optional<cJoinedDirector> mAutomataClasses;
    std::unique_ptr<tControllerTemplate> mAttractorTemplate;
    std::vector<cIVQMOccupant*> mWalkers;
    cVQMAutomataControllerManager* mManager = new cVQMAutomataControllerManager;
};

void BM_CompositeAttraction(benchmark::State& state)
{
    cManagedControllers managed(true);
    // Steps through the 64 places in turn and then starts over. With 2,000 attractors of radius 60
    // spread over a square 4,064 wide, a place has only about 1.4 in reach on average, so a single
    // place would be a poor sample.
    size_t next = 0;
    for (auto _ : state)
    {
        cQ3DVector3 direction;
        float distance = 0.0f;
        float strength = 0.0f;
        benchmark::DoNotOptimize(managed.mManager->GetCompositeAttractionEffect(
            managed.mWalkers[next++ % managed.mWalkers.size()], direction, distance, strength));
        benchmark::DoNotOptimize(direction);
    }
}
QM_BENCHMARK(BM_CompositeAttraction);

// The same sum over every attractor of the city, each tested for reach.
void BM_ScanAllAttractors(benchmark::State& state)
{
    const std::vector<cQ3DVector3> attractors = ControllerPositions();
    const std::vector<cQ3DVector3> walkers = ControllerPositions(0x3A1C, kWalkerPlaces);
    size_t next = 0;
    for (auto _ : state)
    {
        const cQ3DVector3& walker = walkers[next++ % walkers.size()];
        cQ3DVector3 direction;
        const cQ3DVector3* strongest = nullptr;
        float strongestStrength = 0.0f;
        for (const cQ3DVector3& attractor : attractors)
        {
            const float dx = attractor.x - walker.x;
            const float dz = attractor.z - walker.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            // A zero distance has no direction and would divide by zero below.
            if (d > kAttractorRadius || d == 0.0f)
                continue;
            // Falls linearly from 2.0 at the attractor to 0 at the radius: 30 away gives 2 * (1 -
            // 30 / 60) = 1. Exactly 60 away passes the test above but adds nothing and cannot
            // become the strongest.
            const float s = kAttractorStrength * (1.0f - d / kAttractorRadius);
            direction = direction + cQ3DVector3{dx / d, 0.0f, dz / d} * s;
            if (s > strongestStrength)
                strongestStrength = s, strongest = &attractor;
        }
        benchmark::DoNotOptimize(strongest);
        benchmark::DoNotOptimize(direction);
    }
}
QM_BENCHMARK(BM_ScanAllAttractors);
QM_BENCH_RATIO("BM_CompositeAttraction", "BM_ScanAllAttractors");

void BM_ControllerManagerTick(benchmark::State& state)
{
    cManagedControllers managed;
    uint32 tick = 0;
    for (auto _ : state)
        managed.mManager->DoAnimationTick(++tick, kFrameMs);
}
QM_BENCHMARK(BM_ControllerManagerTick);

// What a tick does for each controller at the least: test its flags, count
// its time and test its expiry.
struct PlainControllerRecord
{
    uint32 flags = 1;
    float elapsed = 0.0f;
    // Far out of reach: a pass adds 0.033, so expired stays 0 while the comparison is still made
    // for each record.
    float lifetime = 1e9f;
};

void BM_PlainControllerRecords(benchmark::State& state)
{
    std::vector<PlainControllerRecord> records(kControllers);
    uint32 expired = 0;
    for (auto _ : state)
    {
        for (PlainControllerRecord& record : records)
        {
            if (record.flags & 1)
                record.elapsed += kFrameMs * 0.001f;
            expired += record.elapsed >= record.lifetime;
        }
        benchmark::DoNotOptimize(expired);
        benchmark::ClobberMemory();
    }
}
QM_BENCHMARK(BM_PlainControllerRecords);
QM_BENCH_RATIO("BM_ControllerManagerTick", "BM_PlainControllerRecords");
} // namespace
} // namespace bench_controllers
