/*
 * Sums the attached sources into one buffer, holding the lock for the whole pass, so once Detach
 * returns the mixer no longer touches that source.
 */
#include "Platform/Sound/cSndAudioMixer.h"

#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/cSndMixSource.h"

#include <algorithm>

void cSndAudioMixer::Attach(cSndMixSource* source)
{
    std::lock_guard guard(mLock);
    // A source listed twice would sound doubled and advance twice per pass.
    if (std::find(mSources.begin(), mSources.end(), source) == mSources.end())
        mSources.push_back(source);
}

void cSndAudioMixer::Detach(cSndMixSource* source)
{
    std::lock_guard guard(mLock);
    std::erase(mSources, source);
}

void cSndAudioMixer::Mix(float* out, int frames)
{
    std::fill(out, out + static_cast<size_t>(frames) * SndOutputFormat::kChannels, 0.0f);
    std::lock_guard guard(mLock);
    for (cSndMixSource* source : mSources)
        source->MixInto(out, frames);
}
