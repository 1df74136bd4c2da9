// Seeds of the sound banks target: banks of one and of two layered
// timbres, one with an envelope and a long tag, and an event layer with a
// module bank whose player plays a patch of its embedded bank.
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndLyraTypes.h"
#include "HBFrame/Package/VEVaz/tests/cLyraDataBuilder.h"
#include "HBFrame/Package/VEVaz/tests/cSndBankBuilder.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <cstring>

namespace seeds_sndbanks
{
namespace
{
std::vector<int16> Frames()
{
    return std::vector<int16>(64, 1000);
}

// Puts the byte that names the reader in front of the data. The plain banks pass 0; EngineSeed
// writes its 1 itself, because a length has to follow it.
std::vector<uint8> Tagged(uint8 reader, const std::vector<uint8>& bytes)
{
    std::vector<uint8> seed = {reader};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}

// Builds the layer and the bank apart and joins them as the byte 1, the layer's length in four
// bytes, the layer and the bank. The bank's length is not stored: it is whatever remains.
std::vector<uint8> EngineSeed(uint8 version)
{
    cLyraLayerBuilder layer;
    layer.InputParam(0, 0x7FFF, 7, 1, 101);
    // The numbers here must agree with the bank below: 7 is the bank's, 1 the module's, and 100,
    // 101 and 103 are components added to it. Renumbering one side alone breaks the match.
    layer.Event({{0}}, {layer.Trigger(7, 1, 100)}, {layer.Trigger(7, 1, 103)});
    layer.Global({0});
    cLyraBankBuilder bank(7, version);
    bank.Module(1, 2, 0, 0);
    bank.Component(100, LYRAKIND_TRIGGER, 0);
    bank.Component(101, LYRAKIND_INPUT, 0);
    const int32 player = bank.Component(102, LYRAKIND_PLAYER, 11, {{0, bank.PlayerTable({0x4000})}});
    bank.Component(103, LYRAKIND_TRIGGER, 0);
    const int32 play = bank.Component(104, LYRAKIND_STATIC, 0, {{1}});
    const int32 destroy = bank.Component(105, LYRAKIND_DESTROY, 1);
    // The player, play and destroy ends are what Component returned, while 1 and 3 are written
    // out, so check these two when adding or reordering components.
    bank.Link(1, 0, player, 0);
    bank.Link(play, 0, player, 7);
    bank.Link(3, 0, destroy, 0);
    // The embedded bank is built just as the bank-one-timbre seed is.
    bank.SoundBank(cSndBankBuilder().Patch().Mono16(Frames(), true).Build());
    const std::vector<uint8> layerBytes = layer.Build();
    const std::vector<uint8> bankBytes = bank.Build();
    // The four zeros hold the place of the length copied over them next, in the machine's byte
    // order. A layer of 300 bytes, 0x12C, gives 1, 0x2C, 1, 0, 0 on a little-endian machine.
    std::vector<uint8> seed = {1, 0, 0, 0, 0};
    const auto split = static_cast<uint32>(layerBytes.size());
    std::memcpy(seed.data() + 1, &split, 4);
    seed.insert(seed.end(), layerBytes.begin(), layerBytes.end());
    seed.insert(seed.end(), bankBytes.begin(), bankBytes.end());
    return seed;
}
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    folder.Write("bank-one-timbre", Tagged(0, cSndBankBuilder().Patch().Mono16(Frames(), true).Build()));
    folder.Write("bank-two-layers", Tagged(0, cSndBankBuilder()
                                                  .Patch()
                                                  .Mono16(Frames(), false)
                                                  .Timbre()
                                                  .Mono16(Frames(), true)
                                                  .EmptySlot()
                                                  .Build()));
    // The payload's 300 bytes are more than a one-byte length could state, which ends at 255.
    folder.Write("bank-envelope-long-tag",
                 Tagged(0, cSndBankBuilder()
                               .Patch()
                               .Mono16(Frames(), false)
                               .Value(9, 2, 1)
                               .Table(25, {5, 0, 0, 0, 127, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0})
                               .Payload(20, std::vector<uint8>(300, 7))
                               .Build()));
    // The version goes to the bank builder alone, so the layer is the same in both seeds, and the
    // bank keeps its number 7 in version 9 too.
    folder.Write("engine-version7", EngineSeed(7));
    folder.Write("engine-version9", EngineSeed(9));
}
} // namespace seeds_sndbanks

QM_FUZZ_SEEDS_ENTRY(sndbanks)
