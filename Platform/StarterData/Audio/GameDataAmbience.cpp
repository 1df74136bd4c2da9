/*
 * Adds the ambience settings to a tuning exemplar that the caller supplies, and writes the single
 * layer those settings name. The two functions meet in kAmbienceLayer, which AddAmbienceTuning
 * lists as a layer ID and WriteAmbience uses as the exemplar's instance; the layer's sound comes
 * from kGroundAmbienceSound.
 */
#include "Platform/StarterData/Audio/GameDataAmbience.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Audio/GameDataAudioTuning.h"
#include "Platform/StarterData/Audio/GameDataLoopingSounds.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayerTuning.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
using cLayerTuning = cVQMAudioAmbienceLayerTuning;

// Holds in every pass, and for every cell without an occupant.
constexpr uint32 kFilterAlways = 0x0A426998;
constexpr uint32 kFilterEmptyCell = 0x8A427F7C;

void FillGroundAmbienceLayer(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarNameProperty, cJXString("Open ground"), false);
    // In an all-of list both filters have to hold. The first one always does, so the empty cell
    // decides.
    cKZPropertyHelp::SetPropertyValue(holder, cLayerTuning::kPropFilterLists[cLayerTuning::kListAllOf],
                                      std::vector<uint32>{kFilterAlways, kFilterEmptyCell});
    cKZPropertyHelp::SetPropertyValue(holder, cLayerTuning::kPropLoopSound, kGroundAmbienceSound.soundID);
}
} // namespace

void AddAmbienceTuning(cKZResExemplar& tuning)
{
    // The parentheses matter: they make one entry of 70 for each zoom level, where braces would
    // make a list of just two numbers.
    AddFloats(tuning, cVQMAudioAmbienceManager::kPropAttentionRadii,
              std::vector<float>(cVQMAudioAmbienceManager::kZoomLevels, kAmbienceAttentionRadius));
    // The property takes a list, even for one layer.
    cKZPropertyHelp::SetPropertyValue(tuning.AsIKZPropertyHolder(), cVQMAudioAmbienceManager::kPropLayerIDs,
                                      std::vector<uint32>{kAmbienceLayer});
}

bool WriteAmbience(cPackageWriter& package, std::string& error)
{
    return package.Exemplar({cIKZResExemplar::kType, kAudioTuningGroup, kAmbienceLayer},
                            FillGroundAmbienceLayer) ||
           (error = "cannot write the ambience layer", false);
}
} // namespace GameDataFolder
