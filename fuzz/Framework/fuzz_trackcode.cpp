// Arbitrary bytes as a track data block: its entry table as a cue file's
// (with entry 0 at the first byte besides), and a track started at each
// entry over a channel without a platform sound and a small cue list, run
// for 50 timer callbacks. The code is checked as it runs: nothing is read
// outside the block and every track ends or waits.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cCueChannel.h"
#include "HBFrame/Sound/CueMan/cCueList.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/CueMan/cCueTrackDataBlock.h"
#include "HBFrame/Sound/CueMan/cCueTrackPlayer.h"
#include "HBFrame/Sound/cHBPropertySetT.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace fuzz_trackcode
{
namespace
{
constexpr uint32 kPatch = 0x5A7C0001;
constexpr int kCallbacks = 50;
constexpr size_t kMaxEntries = 8;

// Every sound asked for is a channel without a platform sound.
class cChannelSndMgr : public cNeutralSndMgr
{
public:
    bool GetSound(uint32, uint32, cIHBVariant*, uint32 iid, void** out) override
    {
        cJXAutoRefCount<cCueChannel> channel(new cCueChannel);
        return channel->QueryInterface(iid, out);
    }
};

cCueMan* SetUpOnce()
{
    static cCueMan* sEngine = []
    {
        auto* framework = new cHBFramework();
        cHBFramework::sSetFrameWork(framework);
        framework->GetCOMObject()->RealInit();
        cJXAutoRefCount<cChannelSndMgr> sounds(new cChannelSndMgr);
        framework->AddSystemService(sounds);
        auto* engine = new cCueMan;
        framework->AddSystemService(engine);
        engine->Init();
        return engine;
    }();
    return sEngine;
}

void RunEntry(uint32 entry)
{
    cJXAutoRefCount<cHBPropertySetT> definition(new cHBPropertySetT);
    definition->SetValue(nsCueReg::Prop(nsCueReg::kRegEntryPoint), AnyUint32(entry));
    definition->SetValue(nsCueReg::Prop(nsCueReg::kRegPatch), AnyUint32(kPatch));
    cJXAutoRefCount<cCueList> list(new cCueList);
    for (int32 item : {3, 5, 7})
        list->Add(item);
    cJXAutoRefCount<cCueTrackPlayer> track(new cCueTrackPlayer);
    track->SetTrackDef(definition);
    track->SetCueList(list);
    track->Play(1, 2, 3, 4);
    for (int callback = 0; callback < kCallbacks && track->IsPlaying(); ++callback)
        track->Update(20);
    track->Kill();
    FuzzRequire(!track->IsRunning());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cCueMan* engine = SetUpOnce();
    cJXAutoRefCount<cCueTrackDataBlock> block(new cCueTrackDataBlock);
    block->AdoptData(std::vector<uint8>(data, data + size));
    block->ScanEntryPoints();
    block->AddEntryPoint(0, 0);
    engine->RegisterTrackDataBlock(block);
    std::set<uint32> entries{0};
    for (size_t at = 0; at + 4 <= size && entries.size() < kMaxEntries; ++at)
    {
        uint32 word = 0;
        std::memcpy(&word, data + at, 4);
        uint32 offset = 0;
        if (block->GetEntryPointOffset(word, offset))
            entries.insert(word);
    }
    for (uint32 entry : entries)
        RunEntry(entry);
    engine->RemoveTrackDataBlock(block);
    return 0;
}
} // namespace fuzz_trackcode

QM_FUZZ_ENTRY(trackcode)
