#include "Platform/StarterData/Audio/GameDataAmbience.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Audio/GameDataSounds.h"
#include "Platform/StarterData/Audio/GameDataTracks.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayerTuning.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
using cLayerTuning = cVQMAudioAmbienceLayerTuning;

// Holds in every pass, and for every cell without an occupant.
constexpr uint32 kFilterAlways = 0x0A426998;
constexpr uint32 kFilterEmptyCell = 0x8A427F7C;

void FillAudioTuning(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kAudioTuningType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Audio tuning"), false);
    AddFloats(record, cVQMAudioAmbienceManager::kPropAttentionRadii,
              std::vector<float>(cVQMAudioAmbienceManager::kZoomLevels, kAmbienceAttentionRadius));
    cKZPropertyHelp::SetPropertyValue(holder, cVQMAudioAmbienceManager::kPropLayerIDs,
                                      std::vector<uint32>{kAmbienceLayer});
}

void FillAmbienceLayer(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kAudioTuningType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Open ground"), false);
    cKZPropertyHelp::SetPropertyValue(holder, cLayerTuning::kPropFilterLists[cLayerTuning::kListAllOf],
                                      std::vector<uint32>{kFilterAlways, kFilterEmptyCell});
    cKZPropertyHelp::SetPropertyValue(holder, cLayerTuning::kPropLoopSound, kAmbienceLoopSound);
}

bool WriteLoop(cPackageWriter& package, uint32 sound, uint32 patch, uint32 frequency)
{
    const std::vector<uint8> tone = ToneWaveRecord(frequency);
    return package.Raw({kSoundRecordType, kSoundGroup, patch},
                       std::string_view(reinterpret_cast<const char*>(tone.data()), tone.size())) &&
           package.Raw({kTrackDefinitionType, kTrackGroup, sound}, NoteTrackDefinitionText(patch, true));
}
} // namespace

bool WriteAmbience(cPackageWriter& package, std::string& error)
{
    return (package.Exemplar({kAudioTuningType, kAudioTuningGroup, kAudioTuningInstance}, FillAudioTuning) &&
            package.Exemplar({kAudioTuningType, kAudioTuningGroup, kAmbienceLayer}, FillAmbienceLayer) &&
            WriteLoop(package, kAmbienceLoopSound, kAmbienceLoopPatch, kAmbienceLoopFrequency) &&
            WriteLoop(package, kFireStationLoopSound, kFireStationLoopPatch, kFireStationLoopFrequency)) ||
           (error = "cannot write the ambience's tuning, its layer or their tones", false);
}
} // namespace GameDataFolder
