#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The sound and music part of the preferences record.
struct VQMAudioPreferences
{
    static constexpr uint32 kMusicListLength = 30;

    // The master volume is applied while the application has the focus.
    uint8 mbSoundOn = 1;
    int32 mSoundVolume = 1024;
    int32 mMusicVolume = 800;
    // The radio (switches "radio" and "music").
    int32 mMusicOn = 1;
    int32 mReserved = 0;
    int32 mOptions[4] = {1, 1, 1, 1};
    // Bit 0: the audio defaults were applied in this run.
    uint8 mFlags = 0;
    // 1 for each track that may play, in the mayor and the region mode.
    uint8 mMusicList1[kMusicListLength] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                           1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    uint8 mMusicList2[kMusicListLength] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                           1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    uint8 mbSystemMusicPlayer = 0;
    // Switches "audio" and "sound"; without it the audio module is not added.
    uint8 mbAudioOn = 1;
    // The audio event handler applies the default volumes once and clears it.
    uint8 mbAudioDefaultsPending = 1;
};
