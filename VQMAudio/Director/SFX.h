#pragma once

class cIVQMAudioAmbienceManager;
class cIVQMAudioListener;
class cVQMAudioSoundManager;

// The game audio components that the audio director holds, for the rest of
// the game. Each is none outside the director's life span; none adds a
// reference for the caller.
namespace SFX
{
cVQMAudioSoundManager* SoundManager();
cIVQMAudioListener* Listener();
cIVQMAudioAmbienceManager* AmbienceManager();

// The audio director hands its components out here when it has made them,
// and takes them back (none) before it releases them.
void SetSoundManager(cVQMAudioSoundManager* manager);
void SetListener(cIVQMAudioListener* listener);
void SetAmbienceManager(cIVQMAudioAmbienceManager* manager);
} // namespace SFX
