/*
 * Writes two package entries for each looping sound: the tone's wave record, then the track that
 * plays that record under the sound's own ID, ending at the first failure.
 */
#include "Platform/StarterData/Audio/GameDataLoopingSounds.h"

#include "Platform/StarterData/Audio/GameDataSounds.h"
#include "Platform/StarterData/Audio/GameDataTracks.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"

namespace GameDataFolder
{
bool WriteLoopingSounds(cPackageWriter& package, std::string& error)
{
    for (const tLoopingSound& sound : kLoopingSounds)
    {
        // The frequency must divide 22050: at 1050 Hz a period is 21 samples, so 5600 samples are
        // trimmed to 5586 and the loop closes without a jump.
        if (!WriteSoundRecord(package, sound.record,
                              ToneWaveRecord(tTone{sound.frequency, kToneSamples, kToneSampleRate, true}),
                              error))
            return false;
        if (!package.Raw({kTrackDefinitionType, kTrackGroup, sound.soundID},
                         ToneTrackDefinitionText(sound.record, true)))
            return error = "cannot write the track of sound " + Hex(sound.soundID), false;
    }
    return true;
}
} // namespace GameDataFolder
