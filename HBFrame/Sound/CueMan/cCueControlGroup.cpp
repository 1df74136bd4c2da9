/*
 * Stores what a control group is told; AddTrack answers true even for a track already in the
 * group, which changes nothing.
 */
#include "HBFrame/Sound/CueMan/cCueControlGroup.h"

bool cCueControlGroup::AddTrack(int32 track)
{
    mTracks.insert(track);
    return true;
}

bool cCueControlGroup::SetVolume(int32 volume)
{
    mVolume = volume;
    return true;
}

bool cCueControlGroup::SetName(const cIHBString& name)
{
    mName = name;
    return true;
}

bool cCueControlGroup::GetName(cIHBString& name)
{
    name = mName;
    return true;
}
