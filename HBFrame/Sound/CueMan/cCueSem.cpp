/*
 * Holds the identity of a semaphore and the helpers its derived classes use to carry register
 * values from a track to a channel. Stores that pass true are the quiet ones; the volume store
 * passes false and comes after the pan.
 */
#include "HBFrame/Sound/CueMan/cCueSem.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "HBFrame/Sound/cICueMan.h"

bool cCueSem::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cICueSem::kIID)
        return false;
    *out = static_cast<cICueSem*>(this);
    // No reference is added, since counting has no effect on these objects.
    return true;
}

bool cCueSem::GetName(cIHBString& out)
{
    out = mName;
    return true;
}

int32 cCueSem::DuckedVolume(const cIHBSndRegisterSet& track)
{
    using namespace nsCueReg;
    // The product is taken in 64 bits so that it cannot overflow. Volume 800 with fader 512 gives
    // 409600, which is 400 after division by 1024, or 200 when ducked.
    const int64 scaled = int64(track.GetRegisterVal(kRegVolume)) * track.GetRegisterVal(kRegFader);
    const cICueMan* engine = JX::HM();
    const int32 ducking = engine ? engine->GetRegisterVal(kRegDuckPriority) : 0;
    // An equal priority is not ducked: against 5, a track with 5 stays full and one with 4 is
    // halved.
    const bool ducked = ducking != 0 && track.GetRegisterVal(kRegDuckPriority) < ducking;
    return int32(scaled / (ducked ? 2048 : 1024));
}

void cCueSem::ApplyVolPan(const cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel)
{
    using namespace nsCueReg;
    channel.SetRegisterVal(kRegPan, track.GetRegisterVal(kRegPan), true);
    channel.SetRegisterVal(kRegVolume, DuckedVolume(track), false);
}

void cCueSem::CopyQuietly(const cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel,
                          std::initializer_list<int32> registers)
{
    for (int32 id : registers)
        channel.SetRegisterVal(id, track.GetRegisterVal(id), true);
}
