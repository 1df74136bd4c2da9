/*
 * Measures how long the cars of many trains take to follow their engines round a closed track, and
 * compares that with copying precomputed points. The track object lays a circle of path pieces,
 * then stands each train on one with a history of the pieces behind it. It also points the global
 * city and network map at its own members, so only one may live at a time. Each benchmark builds
 * its own before timing starts.
 */
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMAutomata/tests/Trains/TrainWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace bench_trains
{
// One frame of 100 trains of 8 cars hung on a rail loop, each engine a few
// pieces on from the last, against a plain loop placing the same 900
// points on the loop.
namespace
{
constexpr int kLoopPieces = 200;
// At least 4: MakeTrain uses points 1 and 3 of a piece, and LayPiece divides by this number less
// one.
constexpr int kPointsPerPiece = 5;
constexpr float kLoopRadius = 500.0f;
constexpr int kLoopTrains = 100;
constexpr uint32 kLoopCars = 8;
constexpr float kLoopCarRadius = 10.0f;
constexpr float kLoopFrameMs = 33.0f;
constexpr uint32 kLoopKey = 0x03000002;

// Takes a fraction of the full circle: 0.25 gives about (600, 0, 1100). The centre at 600 with
// radius 500 keeps both coordinates between 100 and 1100.
cQ3DVector3 LoopPoint(float along)
{
    const float angle = along * 2.0f * std::numbers::pi_v<float>;
    return {600.0f + kLoopRadius * std::cos(angle), 0.0f, 600.0f + kLoopRadius * std::sin(angle)};
}

// The loop's pieces, each with one rail path of a few points; a train's
// engine stands mid-piece with the pieces behind it in its history.
class cRailLoop
{
public:
    cRailLoop()
    {
        WL::spCity = &mCity;
        WL::spTrafficNetworkMap = &mMap;
        cJXAutoRefCount<cVQMPathInfoFactory> factory(new cVQMPathInfoFactory);
        // Sized once, before any train is made: histories keep pointers to these elements, which a
        // later resize could move.
        mPieces.resize(kLoopPieces);
        for (int piece = 0; piece < kLoopPieces; ++piece)
            LayPiece(*factory, piece);
        // Engines stand two pieces apart, from piece 20 for train 0 to piece 218 for train 99,
        // which wraps round to piece 18.
        for (int train = 0; train < kLoopTrains; ++train)
            mTrains.push_back(MakeTrain(train * kLoopPieces / kLoopTrains + kLoopPieces / 10));
    }
    ~cRailLoop()
    {
        // Uncoupled while the city and the map are still set; the globals are cleared afterwards
        // because they point at members about to be destroyed.
        UncoupleTrains(mManager, mTrains);
        WL::spTrafficNetworkMap = nullptr;
        WL::spCity = nullptr;
    }
    cRailLoop(const cRailLoop&) = delete;
    cRailLoop& operator=(const cRailLoop&) = delete;

    std::vector<cQ3DVector3> LoopPoints() const
    {
        std::vector<cQ3DVector3> points;
        for (int index = 0; index < kLoopPieces * kPointsPerPiece; ++index)
            points.push_back(LoopPoint(float(index) / float(kLoopPieces * kPointsPerPiece)));
        return points;
    }

    cTrafficTestCity mCity;
    cTrafficTestMap mMap;
    cTrainTestManager mManager;
    std::vector<cJXAutoRefCount<cTestTrain>> mTrains;

private:
    void LayPiece(cVQMPathInfoFactory& factory, int index)
    {
        cIVQMPathInfo* made = nullptr;
        factory.CreateInstance(cIVQMPathInfo::kResourceType, cIVQMPathInfo::kIID,
                               reinterpret_cast<void**>(&made));
        cJXAutoRefCount<cVQMPathInfo> paths(dynamic_cast<cVQMPathInfo*>(made));
        // The reference from CreateInstance is given back here; paths keeps the object alive, and
        // mPaths does so after this method returns.
        made->Release();
        cIVQMPathInfo::tPath* path = paths->NewPath(kLoopKey);
        // Dividing by 4 puts the last point at the very end of the piece, where the next one
        // begins: piece 0 runs from 0 to 1/200, piece 1 from 1/200 to 2/200.
        for (int point = 0; point < kPointsPerPiece; ++point)
            path->mPoints.push_back(
                LoopPoint((float(index) + float(point) / float(kPointsPerPiece - 1)) / float(kLoopPieces)));
        path->mLength = cVQMPathInfo::ComputePathLength(path->mPoints);
        mPieces[size_t(index)].mpPiecePaths = paths.operator->();
        mPaths.push_back(paths);
    }

    cJXAutoRefCount<cTestTrain> MakeTrain(int piece)
    {
        cJXAutoRefCount<cTestTrain> train(new cTestTrain(&mManager));
        train->SetRadius(kLoopCarRadius);
        train->SetCarGroup(0x4201);
        train->CoupleCars(kLoopCars);
        cVQMVehicle::PathHistory history;
        // Oldest piece first, 16 in all. For piece 218 they are 202 to 217, wrapped to 2 to 17. At
        // about 15.7 units a piece that is some 251 units of track, more than the 160 that the
        // diameters of 8 cars add up to.
        for (int behind = 2 * int(kLoopCars); behind > 0; --behind)
            history.push_back({&mPieces[size_t((piece - behind + kLoopPieces) % kLoopPieces)], kLoopKey});
        train->SetHistory(history);
        cTrafficTestPiece& here = mPieces[size_t(piece % kLoopPieces)];
        const auto* points = here.mpPiecePaths->GetPath(kLoopKey, nullptr);
        train->StandOn(&here, kLoopKey, points, (*points)[3]);
        cQ3DVector3 rear = (*points)[1];
        train->SetRearPoint(rear);
        return train;
    }

    std::vector<cJXAutoRefCount<cVQMPathInfo>> mPaths;
    std::vector<cTrafficTestPiece> mPieces;
};

void BM_TrainsFollowOnALoop(benchmark::State& state)
{
    cRailLoop loop;
    // Only the following cars are ticked; the loop itself moves no engine between frames.
    for (auto _ : state)
        for (auto& train : loop.mTrains)
            train->TickFollowingCars(kLoopFrameMs);
}
QM_BENCHMARK(BM_TrainsFollowOnALoop);

void BM_PlainLoopPlacement(benchmark::State& state)
{
    cRailLoop loop;
    const std::vector<cQ3DVector3> points = loop.LoopPoints();
    std::vector<cQ3DVector3> placed(kLoopTrains * (kLoopCars + 1));
    size_t start = 0;
    for (auto _ : state)
    {
        // A stride of 7 shares no factor with the 1000 points, so the 900 reads hit 900 different
        // points, out of sequence: index 143 reads 1001 % 1000 = 1 past the start.
        for (size_t index = 0; index < placed.size(); ++index)
            placed[index] = points[(start + index * 7) % points.size()];
        start = (start + 1) % points.size();
        // Together these two calls make the compiler carry out the stores in every frame.
        benchmark::DoNotOptimize(placed.data());
        benchmark::ClobberMemory();
    }
}
QM_BENCHMARK(BM_PlainLoopPlacement);
QM_BENCH_RATIO("BM_TrainsFollowOnALoop", "BM_PlainLoopPlacement");
} // namespace
} // namespace bench_trains
