/*
 * Works out pan and loudness from where a sound's position lands on the screen. UpdateVolPan
 * copies the position, projects it through the snapshot's view, and turns the pixel into a pan and
 * an attenuation before the master volume is folded in.
 */
#include "VQMAudio/cVQMAudioEmanationModel3DEffects.h"

#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "VQMAudio/cVQMAudioEmanationModel3D.h"
#include "VQMAudio/cVQMAudioEmanationSnapshot.h"

#include <algorithm>
#include <cmath>

cVQMAudioEmanationModel3DEffects::cVQMAudioEmanationModel3DEffects(const cVQMAudioEmanationSnapshot& snapshot)
    : cVQMAudioEmanationModel(kID, "3DEffect", snapshot)
{
}

bool cVQMAudioEmanationModel3DEffects::ConfigureChannel(cIHBSndRegisterSet* track,
                                                        cIHBSndRegisterSet* channel) const
{
    if (!track || !channel)
        return false;
    cVQMAudioEmanationModel3D::ConfigurePlacedChannel(*track, *channel, false);
    return true;
}

// The curve is mirrored past pixel 512 so that it keeps rising: 0 gives 0, 256 about 362, 512
// gives 512 and 1024 gives 1024. The clamp holds pixels just off the left edge at 0.
int32 cVQMAudioEmanationModel3DEffects::Pan(int32 x)
{
    const float t = float(x) * kPi * (1.0f / 1024.0f);
    const float sine = std::sin(t) * 512.0f;
    const float pan = t > kPi / 2.0f ? 1024.0f - sine : sine;
    return std::clamp(nHBDrawCoordinates::ToInt32(pan), 0, kFull);
}

int32 cVQMAudioEmanationModel3DEffects::Attenuation(double distance, double reach)
{
    // Also keeps a distance and reach of zero out of the division. Beyond the reach the level
    // falls as its inverse: twice the reach gives 512, four times 256.
    if (distance <= reach)
        return kFull;
    return nHBDrawCoordinates::ToInt32(double(kFull) / (distance / reach));
}

bool cVQMAudioEmanationModel3DEffects::UpdateVolPan(cIHBSndRegisterSet* track,
                                                    cIHBSndRegisterSet* channel) const
{
    using namespace nsCueReg;
    if (!track || !channel)
        return false;
    cVQMAudioEmanationModel3D::CopyPosition(*track, *channel);
    const uint32 reachPercent = uint32(track->GetRegisterVal(kRegMinDistance3D));
    const float world[3] = {float(track->GetRegisterVal(kRegPositionX)),
                            float(track->GetRegisterVal(kRegPositionY)),
                            float(track->GetRegisterVal(kRegPositionZ))};
    // One copy serves the whole update, so the projection and the size come from the same view.
    const tVQMViewportProjection view = mSnapshot.GetView();
    float projectedX = 0.0f;
    float projectedY = 0.0f;
    // On failure the new position is already on the channel, while pan and volume keep their
    // former values.
    if (!view.Project(world, projectedX, projectedY))
        return false;
    const int32 x = nHBDrawCoordinates::ToInt32(projectedX);
    const int32 y = nHBDrawCoordinates::ToInt32(projectedY);
    const double dx = double(x) - double(view.Width() / 2);
    const double dy = double(y) - double(view.Height() / 2);
    // The mean of width and height, scaled by the per cent: 1024 by 768 at 50 gives 448 pixels.
    const double reach = double(view.Width() + view.Height()) * 0.5 * (double(reachPercent) / 100.0);
    const int32 attenuation = Attenuation(std::sqrt(dx * dx + dy * dy), reach);
    channel->SetRegisterVal(kRegPan, Pan(x), false);
    // Widened to 64 bits for the product; volume 800 at attenuation 512 gives 400.
    const int32 volume = int32(int64(TrackVolume(*track)) * attenuation / 1024);
    SetFinalVolume(*track, *channel, volume);
    return true;
}
