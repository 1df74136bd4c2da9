/*
 * Saves and restores the traffic manager's state. Write and Read must go through the fields in the
 * same order, since the stream carries no field names. A complete Read sets mbTrafficRecordRead,
 * which HandlePostCityInit uses to decide whether paths need restoring.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"

bool cVQMTrafficAutomataManager::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kTrafficRecordVersion);
    if (!cVQMAutomataManager::Write(stream))
        return false;
    stream.SetUint32(mDefaultPathType);
    stream.SetUint32(GetCurrentLayer());
    // The results of the single writes are not tested, so the stream's error state is checked
    // here.
    return !stream.GetError() && mpTrafficEffects->Write(stream);
}

bool cVQMTrafficAutomataManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestTrafficRecordVersion ||
        version > kTrafficRecordVersion)
        return false;
    if (!cVQMAutomataManager::Read(stream))
        return false;
    // The kind's own path type stands; the stored one is only skipped.
    uint32 storedPathType = 0;
    uint32 storedLayer = 0;
    if (!stream.GetUint32(storedPathType) || !stream.GetUint32(storedLayer))
        return false;
    // Accepted records below the current version end after the layer, so no effects are read from
    // them.
    if (version >= kTrafficRecordVersion && !mpTrafficEffects->Read(stream))
        return false;
    SelectCurrentLayer(storedLayer);
    mbTrafficRecordRead = true;
    return true;
}
