/*
 * Run turns the bytes into song names, two playlist exemplars and a tuner exemplar, and puts them
 * behind the global accessors of WL, together with preferences and a message server of its own.
 * The preferences window's static code then reads them, and the Require functions check the
 * playlists it built and the lists it posted. Bytes are drawn in one fixed order, so an added,
 * dropped or moved draw changes what every later byte means. The accessors point at locals of Run,
 * and the tuned limits are static, so both are put back before it returns.
 */
#pragma once
// The audio-scape target's mode of playlists: arbitrary bytes as the
// radio's playlists and the audio limits: each
// mode's 30 slots with 0 to 4 values, song names with separators and dots
// among their characters, the tuner's limits and the player's song flags.
// Whatever they hold, a playlist keeps at most 30 songs, none of whose
// names leads out of its folder, the posted lists hold only enabled songs,
// and the tuned limits still scale the sliders.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAudio/cVQMAudioPreferencesWinProc.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace fuzz_audioscape
{
namespace playlists
{
using P = cVQMAudioPreferencesWinProc;
constexpr uint32 kExemplarType = 0x6534284A;
constexpr uint32 kTuningGroup = 0xCA25875D;
// String IDs are taken from a few, so that slots share their names.
constexpr uint32 kNames = 8;
constexpr uint8 kLongestName = 12;
constexpr uint8 kMostSlotValues = 4;
// A braced list adds no terminator, so sizeof is 8 and the zero character is itself one of the
// choices.
constexpr char kNameCharacters[] = {'a', 'b', '.', '/', '\\', ' ', 'W', '\0'};

inline std::string NameOf(cFuzzByteReader& bytes)
{
    // The length is 0 to 12: a byte of 25 gives 25 % 13 = 12. The filling is overwritten below.
    std::string name(bytes.Next<uint8>() % (kLongestName + 1), 'a');
    for (char& character : name)
        character = kNameCharacters[bytes.Next<uint8>() % sizeof kNameCharacters];
    return name;
}

inline void ReadPlaylist(cFuzzByteReader& bytes, cFakeExemplar& exemplar)
{
    for (uint32 slot = 0; slot < cVQMAudioModePlaylist::kSlotCount; ++slot)
    {
        // A byte of 6 sets an empty list, as 6 % 6 = 0, while 11 gives 5 and leaves the slot
        // unset.
        std::vector<uint32> values(bytes.Next<uint8>() % (kMostSlotValues + 2));
        // Five means no property at all.
        if (values.size() > kMostSlotValues)
            continue;
        // An even first byte picks an ID below kNames, which Run gives a text; an odd one takes
        // any 32 bits.
        for (uint32& value : values)
            value = bytes.Next<uint8>() & 1 ? bytes.Next<uint32>() : bytes.Next<uint8>() % kNames;
        cKZPropertyHelp::SetPropertyValue(exemplar.AsIKZPropertyHolder(),
                                          cVQMAudioModePlaylist::kFirstSlotProperty + slot, values);
    }
}

inline void ReadTuner(cFuzzByteReader& bytes, cFakeExemplar& tuner)
{
    // Values go in raw, so a minimum may exceed its maximum until ReadTunerVariables has dealt
    // with them.
    for (const uint32 id :
         {P::kPropMinSoundVolume, P::kPropMaxMusicVolume, P::kPropMaxSoundVolume, P::kPropFadeOutTimeMs})
        if (bytes.Next<uint8>() & 1)
            cKZPropertyHelp::SetPropertyValue(tuner.AsIKZPropertyHolder(), id, bytes.Next<uint32>());
}

inline void RequirePlainSongs(P::eAudioMode mode)
{
    const cVQMAudioModePlaylist& playlist = P::GetPlaylist(mode);
    FuzzRequire(playlist.GetEntries().size() <= cVQMAudioModePlaylist::kSlotCount);
    // The playlist's own test is the measure here, so this shows that names were filtered, not
    // that the filter is right.
    for (const tVQMPlaylistEntry& song : playlist.GetEntries())
        FuzzRequire(cVQMAudioModePlaylist::IsPlainFileName(song.mFileName));
}

inline void RequireEnabledSongsPosted(const cFakeMessageServer2& messages, const VQMPreferences& preferences)
{
    for (cIHBMessage2Standard* message : messages.Posted(P::kMsgSongList))
    {
        // The list travels as an untyped pointer, so this type must match the one the sender
        // posts.
        const auto* songs = static_cast<const std::list<cJXString>*>(message->GetVoid2());
        FuzzRequire(songs && songs->size() <= cVQMAudioModePlaylist::kSlotCount);
        const P::eAudioMode mode = message->GetData1() == 1 ? P::kAudioModeRegion : P::kAudioModeMayor;
        const uint8* flags =
            mode == P::kAudioModeRegion ? preferences.mAudio.mMusicList2 : preferences.mAudio.mMusicList1;
        size_t enabled = 0;
        // Only flags that have an entry count, and any nonzero value enables: 1, 0 and 7 over
        // three entries make 2.
        for (size_t i = 0; i < P::GetPlaylist(mode).GetEntries().size(); ++i)
            enabled += flags[i] != 0;
        FuzzRequire(songs->size() == enabled);
    }
}

inline void Run(cFuzzByteReader& bytes)
{
    cRecordingResourceManager resources;
    // The object is on the stack; this reference keeps balanced AddRef and Release pairs from
    // bringing its count to zero.
    resources.AddRef();
    for (uint32 id = 0; id < kNames; ++id)
        resources.mTexts[{kVQMTextResourceType, cVQMAudioModePlaylist::kTextGroup, id}] = NameOf(bytes);
    cFakeExemplar playlists[P::kAudioModeCount];
    cFakeExemplar tuner;
    for (cFakeExemplar& playlist : playlists)
        ReadPlaylist(bytes, playlist);
    ReadTuner(bytes, tuner);
    resources.mObjects[{kExemplarType, kTuningGroup, P::kRegionPlaylistInstance}] = &playlists[0];
    resources.mObjects[{kExemplarType, kTuningGroup, P::kMayorPlaylistInstance}] = &playlists[1];
    resources.mObjects[{kExemplarType, kTuningGroup, P::kTunerInstance}] = &tuner;

    VQMPreferences preferences;
    cFakeMessageServer2 messages;
    cIHBPersistResourceManager* savedResources = WL::spRM;
    VQMPreferences* savedPreferences = WL::spPreferences;
    cIHBMessageServer2* savedMessages = WL::spMS2;
    WL::spRM = &resources;
    WL::spPreferences = &preferences;
    WL::spMS2 = &messages;

    P::ForgetPlaylists();
    P::ReadTunerVariables();
    FuzzRequire(P::kMaxSoundVolume > P::kMinSoundVolume && P::kMaxMusicVolume > P::kMinMusicVolume);
    // Both ends of the slider, their neighbours and the middle.
    for (const int32 slider : {0, 1, 500, 999, 1000})
    {
        const int32 volume = P::GetVolumeFromSliderValue(slider, P::kAudioTypeSound);
        FuzzRequire(volume >= P::kMinSoundVolume && volume <= P::kMaxSoundVolume);
    }
    if (bytes.Next<uint8>() & 1)
        P::SetDefaultMusicListPreferences();
    // An odd byte keeps the flag as it stands, an even one replaces it with the next byte, which
    // may be above 1.
    for (uint8* flags : {preferences.mAudio.mMusicList1, preferences.mAudio.mMusicList2})
        for (uint32 i = 0; i < cVQMAudioModePlaylist::kSlotCount; ++i)
            flags[i] = bytes.Next<uint8>() & 1 ? flags[i] : bytes.Next<uint8>();
    // The flags must be final by now, since the posted lists are later compared with them.
    P::UpdateExclusionList(P::kAudioModeRegion);
    P::UpdateExclusionList(P::kAudioModeMayor);
    for (const P::eAudioMode mode : {P::kAudioModeRegion, P::kAudioModeMayor})
    {
        RequirePlainSongs(mode);
        for (const tVQMPlaylistEntry& song : P::GetPlaylist(mode).GetEntries())
        {
            // Both results are dropped: the calls only have to survive the names and IDs.
            P::IsSongEnabled(P::GetPlaylist(mode).GetFullPath(song));
            P::AudioFileExists(mode, song.mFileNameID);
        }
    }
    RequireEnabledSongsPosted(messages, preferences);
    // This name need not be in any playlist, and c_str ends it at its first zero character.
    const std::string asked = NameOf(bytes);
    P::IsSongEnabled(cJXString(asked.c_str()));

    P::ForgetPlaylists();
    // Without this the next input would start from this one's limits.
    P::kMinSoundVolume = 0;
    P::kMaxSoundVolume = 1024;
    P::kMaxMusicVolume = 1024;
    P::kFadeOutTimeMs = 4000;
    WL::spRM = savedResources;
    WL::spPreferences = savedPreferences;
    WL::spMS2 = savedMessages;
}
} // namespace playlists
} // namespace fuzz_audioscape
