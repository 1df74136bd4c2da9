#include "VQMAudio/Director/SFX.h"

#include <atomic>

namespace
{
// Read on the sound system's thread while the director sets them on the main
// thread.
std::atomic<cVQMAudioSoundManager*> spSoundManager{nullptr};
std::atomic<cIVQMAudioListener*> spListener{nullptr};
std::atomic<cIVQMAudioAmbienceManager*> spAmbienceManager{nullptr};
} // namespace

cVQMAudioSoundManager* SFX::SoundManager()
{
    return spSoundManager.load();
}

cIVQMAudioListener* SFX::Listener()
{
    return spListener.load();
}

void SFX::SetSoundManager(cVQMAudioSoundManager* manager)
{
    spSoundManager = manager;
}

void SFX::SetListener(cIVQMAudioListener* listener)
{
    spListener = listener;
}

cIVQMAudioAmbienceManager* SFX::AmbienceManager()
{
    return spAmbienceManager.load();
}

void SFX::SetAmbienceManager(cIVQMAudioAmbienceManager* manager)
{
    spAmbienceManager = manager;
}
