/*
 * Measures how long a fleet of animated models takes to place the effects attached to its
 * registration points, against composing the same transforms by hand. The fleet's constructor
 * publishes a fake effects manager, gives one shared model its points, and sets up each car's
 * instance before its registry is initialised and its effects started. The baseline builds the
 * same fleet but uses only the instances and the model's points. Both report 3,000 placements per
 * iteration.
 */
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/tests/FramedResModel.h"
#include "VQMEffects/Components/cVQMModelRegEffects.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <memory>
#include <vector>

namespace bench_regeffects
{
namespace
{
constexpr int kAutomata = 1000;
constexpr int kFrames = 8;
const char* const kPoints[] = {"fx_exhaust", "fx_1_headlight", "fx_2_headlight"};
// Must equal the number of names in kPoints: the baseline sizes its output from it but writes one
// transform for every name.
constexpr int kPointsEach = 3;

// An effect that keeps only its latest placement and velocity, so that the
// figures are the registry's own work.
class cPlacedEffect : public cFakeVisualEffect
{
public:
    cPlacedEffect() : cFakeVisualEffect("") {}
    // Keeps the first vector and ignores the type and the count, so the caller must pass at least
    // one value.
    bool SetVectorParams(tParamType, const cQ3DVector3* values, int) override
    {
        mVelocity = values[0];
        return true;
    }
    cQ3DVector3 mVelocity;
};

// Owns every effect it hands out; callers get a plain pointer. Growth of the vector moves only the
// unique_ptrs, so those pointers stay valid until the manager is destroyed.
class cPlacedEffectsManager : public cFakeEffectsManager
{
public:
    bool CreateVisualEffect(const char*, cIVQMVisualEffect** out) override
    {
        *out = mEffects.emplace_back(std::make_unique<cPlacedEffect>()).get();
        return true;
    }
    std::vector<std::unique_ptr<cPlacedEffect>> mEffects;
};

// Eight frames of a point that swings up and round.
std::vector<cQ3DRegPoints::cTransform> Swinging(float side)
{
    // The point rises by 0.1 and turns by 0.2 radians about the vertical axis each frame: frame 0
    // is at height 0.5 and angle 0, frame 7 at height 1.2 and angle 1.4.
    std::vector<cQ3DRegPoints::cTransform> placements(kFrames);
    for (int frame = 0; frame < kFrames; ++frame)
        placements[size_t(frame)] = {
            {side, 0.5f + 0.1f * float(frame), 2.0f}, {0.0f, 1.0f, 0.0f}, 0.2f * float(frame)};
    return placements;
}

// 1,000 animated cars, each at its own place and frame, with three started
// effects at their registration points.
class cRegEffectsFleet
{
public:
    cRegEffectsFleet()
    {
        WL::spEffectsManager = &mManager;
        // Raised before each use, so the three points lie at -0.5, 0 and 0.5.
        float side = -1.0f;
        for (const char* point : kPoints)
            mModel.mInfo.mRegPoints.Add(point, Swinging(side += 0.5f));
        for (int i = 0; i < kAutomata; ++i)
        {
            auto& car = mCars.emplace_back(std::make_unique<cCar>());
            // Neighbouring cars show different frames, 0 to 7 in turn, so the lookups are not all
            // of the same placement.
            car->mInstance->ShowModelFrame(mModel, uint32(i % kFrames));
            // Rows of 64 cars, 16 units apart: car 130 stands at x 32, z 32.
            car->mInstance->SetPosition({float(i % 64) * 16.0f, 0.0f, float(i / 64) * 16.0f});
            car->mEffects.SetModel(car->mInstance);
            car->mEffects.Init();
            car->mEffects.StartAllEffects(cIVQMVisualEffect::kTransitionHard);
        }
    }
    ~cRegEffectsFleet()
    {
        // The registries go while the manager that owns their effects is alive and still
        // published.
        mCars.clear();
        WL::spEffectsManager = nullptr;
    }
    cRegEffectsFleet(const cRegEffectsFleet&) = delete;
    cRegEffectsFleet& operator=(const cRegEffectsFleet&) = delete;

    struct cCar
    {
        // Declared before the registry that is given it, so the registry is destroyed first.
        cJXAutoRefCount<cQ3DModelInstanceAnimated> mInstance{new cQ3DModelInstanceAnimated};
        cVQMModelRegEffects mEffects;
    };

    cPlacedEffectsManager mManager;
    cFramedResModel mModel{kFrames, 10};
    std::vector<std::unique_ptr<cCar>> mCars;
};

void ReportPlacements(benchmark::State& state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * kAutomata * kPointsEach);
}

// What every car's tick asks of its registry.
void BM_RegEffectsUpdate(benchmark::State& state)
{
    cRegEffectsFleet fleet;
    const cQ3DVector3 heading{1.0f, 0.0f, 0.0f};
    for (auto _ : state)
        for (const auto& car : fleet.mCars)
            car->mEffects.Update({}, heading, 20.0f);
    ReportPlacements(state);
}
QM_BENCHMARK(BM_RegEffectsUpdate);

// The same placements composed in a plain loop over the same data.
void BM_RegEffectsPlainCompose(benchmark::State& state)
{
    cRegEffectsFleet fleet;
    std::vector<const std::vector<cQ3DRegPoints::cTransform>*> points;
    // Looked up once, outside the timing. The pointers are used unchecked, which relies on the
    // fleet having added every name in kPoints to the model.
    for (const char* point : kPoints)
        points.push_back(fleet.mModel.mInfo.mRegPoints.Find(point));
    std::vector<cQ3DTransform> placed(size_t(kAutomata * kPointsEach));
    for (auto _ : state)
    {
        size_t out = 0;
        for (const auto& car : fleet.mCars)
        {
            cQ3DTransform model;
            car->mInstance->GetTransform(model);
            // Used directly as an index into the placements, so it must stay below kFrames; the
            // constructor's i % kFrames sees to that.
            const size_t frame = size_t(car->mInstance->GetFrame());
            for (const auto* placements : points)
            {
                const cQ3DRegPoints::cTransform& at = (*placements)[frame];
                cQ3DTransform local;
                local.Rotate(at.mAxis, at.mAngle);
                local.translation = at.mOffset;
                // Assigning the translation directly sets no flag, so the transform is marked here
                // as having one.
                local.partMask |= cQ3DTransform::kTranslation;
                // The car's transform comes first and the point's is multiplied onto it, since the
                // offset is in the car's own space. The index moves on only after the product: car
                // 2's second point lands in slot 7.
                placed[out] = model;
                placed[out++] *= local;
            }
        }
        benchmark::DoNotOptimize(placed.data());
    }
    ReportPlacements(state);
}
QM_BENCHMARK(BM_RegEffectsPlainCompose);
QM_BENCH_RATIO("BM_RegEffectsUpdate", "BM_RegEffectsPlainCompose");
} // namespace
} // namespace bench_regeffects
