#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class IDirectSoundBuffer8;

// The static hardware buffers: whole decoded samples in DirectSound buffers
// of their own, in 255 slots (slot 0 is never used), found by timbre key.

constexpr int32 SNDDX_SLOTS = 256;
constexpr int32 SNDDX_TIMBRES = 256;

// A one-channel sample to hold in a static buffer; bytes bound its data.
struct SNDHWSAMPLE
{
    const uint8* data;
    uint32 bytes;
    int32 format;
    uint32 length;
    uint32 loopstart;
    uint32 loopend;
    uint16 rate;
    int32 key;
};

struct SNDDXSLOT
{
    const uint8* data;
    IDirectSoundBuffer8* buffer;
    uint32 length;
    uint32 loopstart;
    uint32 loopend;
    uint16 rate;
    uint8 format;
    uint8 width;
};

struct SNDTIMBREENTRY
{
    int32 key;
    int32 slot;
};

// The slot holding the sample, or 0 when none could be made (a format
// without a decoder, no free slot, no memory or no buffer).
int32 SNDDX_createslot(const SNDHWSAMPLE& sample);
void SNDDX_releaseslot(int32 key);
// The slot of a timbre key, or 0.
int32 SNDDX_findslot(int32 key);
const SNDDXSLOT* SNDDX_slot(int32 slot);
// Decodes a whole sample into 16-bit frames (a looping one from its loop
// start to its loop end); the frames written, or -1.
int32 SNDDRV_convertsample(const SNDHWSAMPLE& sample, int16* out, int32 capacity);
void SNDDX_releaseallslots();
