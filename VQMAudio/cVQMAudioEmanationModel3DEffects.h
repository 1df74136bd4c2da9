#pragma once
#include "VQMAudio/cVQMAudioEmanationModel.h"

// Placed sounds heard from the screen rather than through the 3D listener:
// panned by where they fall across the viewport, and quieter the farther
// they lie from its centre beyond their reach, a share of the viewport's
// size.
class cVQMAudioEmanationModel3DEffects : public cVQMAudioEmanationModel
{
public:
    static constexpr uint32 kID = 0x0A63A543;
    static constexpr int32 kFull = 1024;
    // The pan's sine runs in single precision.
    static constexpr float kPi = 3.14159265f;

    explicit cVQMAudioEmanationModel3DEffects(const cVQMAudioEmanationSnapshot& snapshot);

    // False while there is no view to project onto.
    bool UpdateVolPan(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const override;
    bool ConfigureChannel(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const override;

    // 0 at the left edge up to 1024 at pixel 1024 on a sine curve, which
    // repeats beyond.
    static int32 Pan(int32 x);
    // 1024 within the reach, falling with the distance beyond it.
    static int32 Attenuation(double distance, double reach);
};
