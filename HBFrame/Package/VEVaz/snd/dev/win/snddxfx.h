#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The environmental reverb of the DirectSound location.

// What a reverb type and its two parameters come to.
struct SNDDXENVIRONMENT
{
    int32 environment;
    float volume;
    // Seconds and 0 to 1; set only when their parameter is not -1.
    uint8 hasdecay;
    float decay;
    uint8 hasdamping;
    float damping;
};

struct SNDDXFXSTATE
{
    uint8 available;
    int32 type;
    int32 parameter1;
    int32 parameter2;
};

extern SNDDXFXSTATE snddxfx;

SNDDXENVIRONMENT SNDDX_environment(int32 type, int32 parameter1, int32 parameter2);
// Stores the settings (re-applied at every DirectSound start); -1 without
// the environmental reverb, else 0.
int32 SNDDX_fxinit(int32 type, int32 parameter1, int32 parameter2);
// The probe for the reverb's property set: the emulated device has none,
// so the reverb stays unavailable.
void SNDDRV_3dcreate(bool check);
// Applies the stored settings again.
void SNDDX_fxreapply();
