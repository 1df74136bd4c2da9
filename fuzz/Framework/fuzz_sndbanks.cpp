// Arbitrary bytes through the sound library's bank and audio-event readers,
// in a library started over a pool. The first byte picks the reader: a
// sound bank (added, every patch played, removed), or an event layer and a
// module bank split at the length in the next four bytes (loaded, every
// event begun and ended with values from the input, 50 ticks, unloaded).
// Nothing is read outside the given bytes and nothing hangs.
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraengine.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraload.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndbank.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpatch.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndsys.h"
#include "Platform/Emulation/AudioQueue.h"
#include "Platform/Sound/cSndAudioMixer.h"
#include "fuzz/FuzzEntry.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzz_sndbanks
{
namespace
{
constexpr int32 kPoolBytes = 200000;
constexpr int32 kTicks = 50;
constexpr int32 kMostPatches = 64;
constexpr int32 kMostEvents = 16;

// The library, started once for the whole run.
void StartLibrary()
{
    static cSndAudioMixer sMixer;
    static std::vector<uint8> sPool(kPoolBytes);
    if (SNDSYS_inited())
        return;
    MacAudioQueueUseMixer(&sMixer);
    SNDOPTIONS options{};
    SNDSYS_getopts(&options);
    SNDSYS_setopts(&options);
    if (SNDSYSI_init(sPool.data(), kPoolBytes, 0) != 0)
        std::abort();
}

uint32 ReadU32(const uint8* data)
{
    return static_cast<uint32>(data[0]) | static_cast<uint32>(data[1]) << 8 |
           static_cast<uint32>(data[2]) << 16 | static_cast<uint32>(data[3]) << 24;
}

void PlayBank(const uint8* data, size_t size)
{
    // Exactly the bytes given, so that a read past them is caught.
    std::vector<uint8> bank(data, data + size);
    int32 slot = -1;
    if (SNDbankadd(&slot, bank.data(), static_cast<int32>(bank.size())) != SNDBANK_OK)
        return;
    SNDPLAYOPTS options;
    SNDplaysetdef(&options);
    for (int32 patch = 0; patch < kMostPatches; ++patch)
        SNDBANK_play(slot, patch, &options);
    if (SNDbankremove(slot) != 0)
        std::abort();
}

void RunEngine(const uint8* data, size_t size)
{
    if (size < 4)
        return;
    const size_t split = std::min<size_t>(ReadU32(data), size - 4);
    std::vector<uint8> layer(data + 4, data + 4 + split);
    std::vector<uint8> modules(data + 4 + split, data + size);
    if (SNDLYRA_addsystem(layer.data(), static_cast<int32>(layer.size())) != 0)
        return;
    SNDLYRA_addmodulebank(modules.data(), static_cast<int32>(modules.size()), "fuzz", 0, nullptr);
    int32 values[4] = {0, 0, 0, 0};
    for (size_t index = 0; index < 3 && index * 4 + 4 <= size; ++index)
        values[index + 1] = static_cast<int32>(ReadU32(data + index * 4));
    std::vector<int32> keys;
    for (int32 event = 0; event < kMostEvents; ++event)
    {
        values[0] = event;
        keys.push_back(SNDLYRA_beginevent(values, 4));
        SNDLYRA_setglobal(event, values[1]);
    }
    for (int32 tick = 0; tick < kTicks; ++tick)
        LYRAI_timerupdate();
    for (int32 event = 0; event < kMostEvents; ++event)
    {
        values[0] = event;
        SNDLYRA_endevent(keys[static_cast<size_t>(event)], values, 4);
    }
    LYRAI_timerupdate();
    SNDLYRA_removesystem();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    StartLibrary();
    SNDSYS_entercritical();
    if (data[0] % 2 == 0)
        PlayBank(data + 1, size - 1);
    else
        RunEngine(data + 1, size - 1);
    SNDSYS_leavecritical();
    return 0;
}
} // namespace fuzz_sndbanks

QM_FUZZ_ENTRY(sndbanks)
