#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The calls the audio-event front end makes into the sound library, so that
// the front end can be driven over another library. Each answers the
// library's own result: negative on failure.
struct tVQMLYRALibrary
{
    // Sets the options back unchanged, starts the library over the pool and
    // sets up effects bus 0.
    int32 (*start)(void* pool, int32 size, int32 busSetting, int32 busLevel);
    int32 (*restore)();
    int32 (*masterVolume)(int32 volume);
    void (*enterCritical)();
    void (*leaveCritical)();
    int32 (*addSystem)(const void* data, int32 size);
    int32 (*removeSystem)();
    // The bank plays from the data in place; the answer is its handle.
    int32 (*addBank)(void* data, int32 size);
    int32 (*removeBank)(int32 handle);
    int32 (*beginEvent)(int32 type);
    int32 (*endEvent)(int32 handle, int32 type);
    int32 (*setGlobal)(int32 index, int32 value);
};

// The game's sound library.
const tVQMLYRALibrary& VQMLYRALibrary();
