/*
 * Runs 64 track players on a small looping program and compares one update of them with a busy
 * wait as long as their time budget. The tracks share one definition, whose registers resolve
 * through a chain of eight parents served by cChainSndMgr. The fixture starts the services first,
 * then registers the program, builds the chain and plays the tracks, since each step relies on the
 * ones before it.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/CueMan/cCueTrackDataBlock.h"
#include "HBFrame/Sound/CueMan/cCueTrackPlayer.h"
#include "HBFrame/Sound/cHBPropertySetT.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"
#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <chrono>
#include <map>
#include <vector>

namespace bench_tracks
{
// One sound-system update of 64 playing tracks, each running 100
// instructions whose register reads walk all ten scopes, against the 1 %
// of the update's 20 ms the tracks may take.
namespace
{
constexpr int kTracks = 64;
constexpr uint32 kEntry = 0xBE4C0001;
constexpr uint32 kFirstParent = 0xBE4C1000;
constexpr int kInheritedDefinitions = 8;
// With the wait that follows them, the adds make up the 100 instructions.
constexpr int kAdds = 99;

// A sound manager that serves the chain of definitions.
class cChainSndMgr : public cNeutralSndMgr
{
public:
    bool GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out) override
    {
        // Looks up by instance alone and ignores the type and group of the key. Using find keeps a
        // miss from inserting an empty entry.
        auto found = mDefinitions.find(key.instance);
        return found != mDefinitions.end() && found->second->QueryInterface(iid, out);
    }
    std::map<uint32, cJXAutoRefCount<cHBPropertySetT>> mDefinitions;
};

// r5 += r6 99 times, wait r7 ms, go back: r6 and r7 live in the last
// inherited definition only.
std::vector<uint8> Code()
{
    std::vector<uint8> code;
    // Three bytes an add, so the adds fill 297 bytes; the wait and the jump bring the program to
    // 304. The jump's four zero bytes lead back to offset 0, where the entry point is.
    for (int i = 0; i < kAdds; ++i)
        code.insert(code.end(), {0x10, 0x05, 0x06});
    code.insert(code.end(), {0x09, 0x07, 0x0D, 0x00, 0x00, 0x00, 0x00});
    return code;
}

struct cTracksBench
{
    cTracksBench()
    {
        mFramework.Start(mResources);
        mFramework.Start(mSounds);
        mFramework.Start(mEngine);
        cJXAutoRefCount<cCueTrackDataBlock> block(new cCueTrackDataBlock);
        block->AdoptData(Code());
        block->AddEntryPoint(kEntry, 0);
        mEngine->RegisterTrackDataBlock(block);
        for (int i = 0; i < kInheritedDefinitions; ++i)
        {
            cJXAutoRefCount<cHBPropertySetT> parent(new cHBPropertySetT);
            // Parent 0 names 0xBE4C1001, parent 1 names 0xBE4C1002 and so on. The eighth,
            // 0xBE4C1007, names no parent and ends the chain, so reads of r6 and r7 have to go all
            // the way down.
            if (i + 1 < kInheritedDefinitions)
                parent->SetValue(nsCueReg::kPropParentDefinition, AnyUint32(kFirstParent + uint32(i) + 1));
            else
            {
                parent->SetValue(nsCueReg::Prop(6), AnyUint32(1));
                // Equal to the 20 ms passed to Update, so that a wait is over by the next update
                // and the loop runs again.
                parent->SetValue(nsCueReg::Prop(7), AnyUint32(20));
            }
            mSounds->mDefinitions[kFirstParent + uint32(i)] = parent;
        }
        cJXAutoRefCount<cHBPropertySetT> definition(new cHBPropertySetT);
        definition->SetValue(nsCueReg::Prop(nsCueReg::kRegEntryPoint), AnyUint32(kEntry));
        definition->SetValue(nsCueReg::kPropParentDefinition, AnyUint32(kFirstParent));
        for (int i = 0; i < kTracks; ++i)
        {
            mTracks.emplace_back(new cCueTrackPlayer);
            mTracks.back()->SetTrackDef(definition);
            mTracks.back()->Play(0, 0, 0, 0);
        }
    }
    ~cTracksBench()
    {
        // The tracks are stopped while the engine, sounds and framework still exist, as members
        // are destroyed after this body.
        for (auto& track : mTracks)
            track->Kill();
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cChainSndMgr> mSounds{new cChainSndMgr};
    cJXAutoRefCount<cCueMan> mEngine{new cCueMan};
    std::vector<cJXAutoRefCount<cCueTrackPlayer>> mTracks;
};

void BM_UpdateOf64Tracks(benchmark::State& state)
{
    cTracksBench bench;
    for (auto _ : state)
        for (auto& track : bench.mTracks)
            track->Update(20);
    // Each pass adds 1 to r5 99 times, so a zero means that the program did not execute and the
    // timing is worthless. The first track stands for the rest, which share its definition.
    if (bench.mTracks.front()->GetRegisterVal(5) == 0 || !bench.mTracks.front()->IsRunning())
        state.SkipWithError("the tracks did not run");
}

// 1 % of the update's 20 ms.
void BM_TheUpdatesShare(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Spins for 200 microseconds, so a ratio of 1 means that the tracks use up exactly their
        // share.
        const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (std::chrono::steady_clock::now() < end)
            benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_UpdateOf64Tracks);
QM_BENCHMARK(BM_TheUpdatesShare);
QM_BENCH_RATIO("BM_UpdateOf64Tracks", "BM_TheUpdatesShare");
} // namespace bench_tracks
