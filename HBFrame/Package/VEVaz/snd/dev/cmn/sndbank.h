#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct SNDBANKSLOT;
struct SNDPLAYOPTS;
struct SNDTIMBRE;

// The bank table. Banks are read where the caller keeps them: a header of
// patch slots, each the offset of a patch's tag stream from its own entry.

// 8 with the slot in *slot; -8 when the bank's bytes do not hold together
// (nothing is registered then), -9 when every slot is taken, -10 before init.
int32 SNDbankadd(int32* slot, const void* bank, int32 length);
// -1 removes every bank. 0, -8 for a bad, empty or busy slot, or -10.
int32 SNDbankremove(int32 slot);
int32 SNDbankheadersize(int32 slot);
// Copies the bank's header to destination and reads the bank from there.
int32 SNDbankheadercopy(void* destination, int32 slot);
int32 SNDplaysetdef(SNDPLAYOPTS* options);
// 0, -8 out of range or empty, -18 while the bank is being added.
int32 SNDBANKI_valid(int32 slot);
const SNDBANKSLOT* SNDBANKI_slot(int32 slot);

// The position of the patch's first tag, or -8 for a patch number out of
// range or an empty patch slot.
int32 SNDBANKI_patchstart(const SNDBANKSLOT& bank, int32 patch);
// The next timbre of the patch whose stream is at *position: 1 with it in
// timbre, 0 when the patch has ended, or -8 for bad data.
int32 SNDBANKI_nexttimbre(int32 slot, int32* position, SNDTIMBRE* timbre);
