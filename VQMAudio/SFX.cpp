#include "VQMAudio/SFX.h"

#include <atomic>

namespace
{
// Read on the sound system's thread while the director sets them on the main
// thread.
std::atomic<cVQMAudioSoundManager*> spSoundManager{nullptr};
std::atomic<cIVQMAudioListener*> spListener{nullptr};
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
