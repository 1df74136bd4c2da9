/*
 * Binds the front end's table of calls to the real sound library. Library functions that already
 * fit go in directly, and small wrappers adapt the others.
 */
#include "VQMAudio/Events/tVQMLYRALibrary.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndOptions.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraengine.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraload.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndfx.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndsys.h"

namespace
{
// The library's reserved word for a game's start.
constexpr int32 kInitReserved = 469760;

int32 Start(void* pool, int32 size, int32 busSetting, int32 busLevel)
{
    // Each step runs only while the result is not negative, so the caller gets the first failure,
    // or else the result of setting up the bus.
    SNDOPTIONS options{};
    int32 result = SNDSYS_getopts(&options);
    if (result >= 0)
        result = SNDSYS_setopts(&options);
    if (result >= 0)
        result = SNDSYSI_init(pool, size, kInitReserved);
    if (result >= 0)
        result = SNDfxinitbus(0, busSetting, busLevel, 0, 0);
    return result;
}

void EnterCritical()
{
    SNDSYS_entercritical();
}

// A bank plays from its own bytes: the library's move of it is no move.
void* KeepInPlace(void* data, int32, int32)
{
    return data;
}

int32 AddBank(void* data, int32 size)
{
    // The callback returns the address it was given, which is why the caller must keep the data
    // alive and unmoved until the bank is removed.
    return SNDLYRA_addmodulebank(data, size, "", 0, &KeepInPlace);
}

int32 BeginEvent(int32 type)
{
    // The engine takes a list of types; the parameter's address serves as a list of one.
    return SNDLYRA_beginevent(&type, 1);
}

int32 EndEvent(int32 handle, int32 type)
{
    return SNDLYRA_endevent(handle, &type, 1);
}

// The entries are matched to the struct's fields by position alone. Swapping two of the same
// signature, such as restore and removeSystem, would still compile, so keep the order in step with
// tVQMLYRALibrary.
const tVQMLYRALibrary kLibrary = {&Start,
                                  &SNDSYS_restore,
                                  &SNDmastervol,
                                  &EnterCritical,
                                  &SNDSYS_leavecritical,
                                  &SNDLYRA_addsystem,
                                  &SNDLYRA_removesystem,
                                  &AddBank,
                                  &SNDLYRA_removemodulebank,
                                  &BeginEvent,
                                  &EndEvent,
                                  &SNDLYRA_setglobal};
} // namespace

const tVQMLYRALibrary& VQMLYRALibrary()
{
    return kLibrary;
}
