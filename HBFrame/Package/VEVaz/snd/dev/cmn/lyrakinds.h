#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct LYRACOMP;
struct LYRACOMPREC;
struct LYRAINSTANCE;

// The component kinds: each kind's update, its record size in a module bank
// (0 for numbers that are no kind) and how many inputs it reads at least.
struct LYRACOMPINFO
{
    void (*update)(LYRAINSTANCE& instance, LYRACOMPREC& component);
    uint8 recordbytes;
    uint8 mininputs;
};

extern const LYRACOMPINFO lyracompinfo[];

// The record size of a kind, or 0 for a number that is no kind.
int32 LYRAI_recordbytes(int32 kind);
// The value of output j of a component, and where it lives.
int32 LYRAI_getcomponentvalue(const LYRACOMPREC& component, int32 output);
const int32* LYRAI_getcomponentvaladdr(const LYRACOMPREC& component, int32 output);
// Sets a new instance's component to its kind's starting state.
void LYRAI_initcomponent(LYRACOMPREC& component);
// How many inputs a component's instance record holds: its own count, or
// more when its kind reads more.
int32 LYRAI_inputslots(const LYRACOMP& comp);
// How many outputs its kind has room for.
int32 LYRAI_outputslots(const LYRACOMP& comp);
