#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMEffects/Particles/cVQMDynamicParticleSystem.h"
#include "VQMEffects/Particles/cVQMRigidBodySimulator2D.h"
#include "VQMEffects/tests/DynamicParticleWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <vector>

namespace bench_rigidbodies
{
namespace
{
using cSimulator = cVQMRigidBodySimulator2D;
using Object = cSimulator::Object;

constexpr int kMoving = 500;
constexpr int kStatic = 2000;
// A large city's side, in metres.
constexpr float kCitySide = 4096.0f;
constexpr float kStep = 0.005f;
constexpr int kStepsASecond = 200;
constexpr uint32 kSeed = 0x5EED;
// The buildings of one built-up 64 m sector.
constexpr int kBuildingsInASector = 48;

float Uniform(cJXRandom& random, float low, float high)
{
    return float(random.RandomDoubleRangeUniform(low, high));
}

// Debris over the whole city among its buildings, the same every run.
struct cDebrisField
{
    cDebrisField()
    {
        cJXRandom random(kSeed);
        for (int i = 0; i < kStatic; ++i)
        {
            cSimulator::ObjectDesc building;
            building.mX = Uniform(random, 0.0f, kCitySide);
            building.mZ = Uniform(random, 0.0f, kCitySide);
            building.mY = 10.0f;
            building.mHalfLength = Uniform(random, 4.0f, 12.0f);
            building.mHalfWidth = Uniform(random, 4.0f, 12.0f);
            building.mHalfHeight = 10.0f;
            mBodies.push_back(simulator.AddObject(building, true));
        }
        for (int i = 0; i < kMoving; ++i)
        {
            cSimulator::ObjectDesc debris;
            debris.mX = Uniform(random, 0.0f, kCitySide);
            debris.mZ = Uniform(random, 0.0f, kCitySide);
            debris.mY = 1.0f;
            debris.mVX = Uniform(random, -5.0f, 5.0f);
            debris.mVZ = Uniform(random, -5.0f, 5.0f);
            debris.mAngle = Uniform(random, -3.0f, 3.0f);
            debris.mHalfLength = debris.mHalfWidth = debris.mHalfHeight = 1.0f;
            debris.mInverseMass = 0.01f;
            mMoving.push_back(simulator.AddObject(debris, false));
        }
        mBodies.insert(mBodies.end(), mMoving.begin(), mMoving.end());
    }

    cSimulator simulator;
    std::vector<Object*> mMoving;
    // The buildings, then the debris.
    std::vector<Object*> mBodies;
};

// One second of physics: its sectors set the pairs that meet.
void BM_StepASecond(benchmark::State& state)
{
    cDebrisField field;
    for (auto _ : state)
        for (int step = 0; step < kStepsASecond; ++step)
            field.simulator.AdvanceTime(kStep);
    state.SetItemsProcessed(int64(state.iterations()) * kStepsASecond);
}
QM_BENCHMARK(BM_StepASecond)->Unit(benchmark::kMillisecond);

// The baseline: every moving body tested against every other body at each
// step of the same second, by bounds and then by the contact test.
void BM_StepASecondTestingEveryPair(benchmark::State& state)
{
    cDebrisField field;
    field.simulator.AdvanceTime(0.0f);
    int64 contacts = 0;
    for (auto _ : state)
        for (int step = 0; step < kStepsASecond; ++step)
            for (size_t i = 0; i < field.mMoving.size(); ++i)
            {
                const Object& a = *field.mMoving[i];
                for (const Object* other : field.mBodies)
                {
                    const Object& b = *other;
                    if (&a == &b || std::fabs(b.mX - a.mX) > a.mExtentX + b.mExtentX ||
                        std::fabs(b.mZ - a.mZ) > a.mExtentZ + b.mExtentZ)
                        continue;
                    cSimulator::cPlanar normal, point;
                    contacts += field.simulator.TestForCollision(a, b, normal, point) ? 1 : 0;
                }
            }
    benchmark::DoNotOptimize(contacts);
    state.SetItemsProcessed(int64(state.iterations()) * kStepsASecond);
}
QM_BENCHMARK(BM_StepASecondTestingEveryPair)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_StepASecond", "BM_StepASecondTestingEveryPair");

// A sector of buildings six by eight, each 6 m square on an 8 m grid.
struct cBuiltUpSector
{
    cBuiltUpSector()
    {
        for (int i = 0; i < kBuildingsInASector; ++i)
        {
            const float x = 64.0f + 8.0f * float(i % 8) + 1.0f;
            const float z = 64.0f + 8.0f * float(i / 8) + 1.0f;
            world.mBuildings.AddBuilding(x, z, x + 6.0f, z + 6.0f);
        }
        system = new cVQMDynamicParticleSystem();
    }

    cDynamicParticleWorld world;
    cJXAutoRefCount<cVQMDynamicParticleSystem> system;
};

// Waking one sector: the box query, then a body for each building; and
// letting it go again.
void BM_ActivateABuiltUpSector(benchmark::State& state)
{
    cBuiltUpSector sector;
    for (auto _ : state)
    {
        sector.system->ActivateSectors(1, 1, 0);
        sector.system->DeactivateSectors(1, 1, 0);
        sector.system->Simulator().RemoveDeadObjects();
    }
    state.SetItemsProcessed(int64(state.iterations()) * kBuildingsInASector);
}
QM_BENCHMARK(BM_ActivateABuiltUpSector);

// The baseline: the one occupant box query of the same sector.
void BM_QueryABuiltUpSector(benchmark::State& state)
{
    cBuiltUpSector sector;
    const float min[3] = {64.0f, -1e30f, 64.0f};
    const float max[3] = {128.0f, 1e30f, 128.0f};
    for (auto _ : state)
    {
        ilist<cIVQMOccupant*> found;
        sector.world.mBuildings.GetOccupantsByBBox(found, min, max, uint32(0), 0xFFFFFFFF);
        benchmark::DoNotOptimize(found.size());
        sector.world.mBuildings.ReleaseOccupantList(found);
    }
    state.SetItemsProcessed(int64(state.iterations()) * kBuildingsInASector);
}
QM_BENCHMARK(BM_QueryABuiltUpSector);
QM_BENCH_RATIO("BM_ActivateABuiltUpSector", "BM_QueryABuiltUpSector");
} // namespace
} // namespace bench_rigidbodies
