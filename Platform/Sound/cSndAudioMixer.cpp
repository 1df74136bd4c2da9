#include "Platform/Sound/cSndAudioMixer.h"

#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/cSndAudioPlayer.h"

#include <algorithm>

void cSndAudioMixer::Attach(cSndAudioPlayer* player)
{
    std::lock_guard guard(mLock);
    if (std::find(mPlayers.begin(), mPlayers.end(), player) == mPlayers.end())
        mPlayers.push_back(player);
}

void cSndAudioMixer::Detach(cSndAudioPlayer* player)
{
    std::lock_guard guard(mLock);
    std::erase(mPlayers, player);
}

void cSndAudioMixer::Mix(float* out, int frames)
{
    std::fill(out, out + static_cast<size_t>(frames) * SndOutputFormat::kChannels, 0.0f);
    std::lock_guard guard(mLock);
    for (cSndAudioPlayer* player : mPlayers)
        player->MixInto(out, frames);
}
