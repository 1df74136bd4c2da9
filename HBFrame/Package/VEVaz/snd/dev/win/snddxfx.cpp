/*
 * Maps a reverb type and two optional parameters to environment settings, and keeps the last
 * requested type and parameters in one global state. A request is stored even when the reverb is
 * unavailable, so a later reapply can replay it; availability decides only the result code. The
 * probe clears that availability and nothing here sets it.
 */
#include "HBFrame/Package/VEVaz/snd/dev/win/snddxfx.h"

#include "HBFrame/Package/VEVaz/snd/dev/win/snddx.h"
#include "Platform/Emulation/IDirectSoundBuffer8.h"

SNDDXFXSTATE snddxfx;

namespace
{
constexpr int32 kEnvironmentOff = 1;
constexpr int32 kEnvironmentOther = 9;
constexpr float kDecayScale = 167772.16f;
constexpr float kDampingScale = 16777215.0f;
constexpr uint32 kProbeBytes = 128;
constexpr uint32 kProbeRate = 11025;

struct sTypeEnvironment
{
    int32 type;
    int32 environment;
};
constexpr sTypeEnvironment kEnvironments[] = {
    {2, 1},   {3, 11},  {5, 4},  {10, 2},  {13, 19}, {15, 15}, {17, 17}, {20, 16}, {23, 20},
    {25, 12}, {27, 14}, {30, 0}, {32, 5},  {33, 3},  {34, 18}, {35, 21}, {36, 8},  {37, 13},
    {38, 6},  {40, 7},  {50, 9}, {55, 10}, {60, 22}, {70, 24}, {73, 23}, {76, 25},
};

// The range test comes before the table, so 100 to 120 need no entries. A type in neither, such as
// 4, gives 9. Environment 0 is a real result (type 30), not a sign of failure.
int32 EnvironmentOf(int32 type)
{
    if (type >= 100 && type <= 120)
        return 10;
    for (const sTypeEnvironment& entry : kEnvironments)
        if (entry.type == type)
            return entry.environment;
    return kEnvironmentOther;
}
} // namespace

SNDDXENVIRONMENT SNDDX_environment(int32 type, int32 parameter1, int32 parameter2)
{
    if (type == 0 || type == 1)
        return {kEnvironmentOff, 0.0f, 0, 0.0f, 0, 0.0f};
    SNDDXENVIRONMENT settings{EnvironmentOf(type), 1.0f, 0, 0.0f, 0, 0.0f};
    // -1 leaves the flag and value at zero, so readers must test the flag: a parameter of 0 also
    // gives 0.0. For scale, a parameter1 of 1677722 gives a decay of about 10.
    if (parameter1 != -1)
    {
        settings.hasdecay = 1;
        settings.decay = static_cast<float>(parameter1) / kDecayScale;
    }
    if (parameter2 != -1)
    {
        settings.hasdamping = 1;
        settings.damping = static_cast<float>(parameter2) / kDampingScale;
    }
    return settings;
}

int32 SNDDX_fxinit(int32 type, int32 parameter1, int32 parameter2)
{
    snddxfx.type = type;
    snddxfx.parameter1 = parameter1;
    snddxfx.parameter2 = parameter2;
    // Without the listener's reverb property set there is nothing to set.
    return snddxfx.available ? 0 : -1;
}

void SNDDRV_3dcreate(bool)
{
    snddxfx.available = 0;
    IDirectSoundBuffer8* probe =
        SNDDX_newmonobuffer(DSBCAPS_CTRL3D | DSBCAPS_LOCHARDWARE, kProbeBytes / 2, kProbeRate);
    if (probe == nullptr)
        return;
    // The emulated buffers offer no property set, so no reverb is found.
    probe->Release();
}

void SNDDX_fxreapply()
{
    SNDDX_fxinit(snddxfx.type, snddxfx.parameter1, snddxfx.parameter2);
}
