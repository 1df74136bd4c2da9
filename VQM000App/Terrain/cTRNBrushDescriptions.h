#pragma once
#include "VQM000App/Terrain/tBrushDescription.h"

#include <map>

class cIHBPersistResourceManager;
class cIKZPropertyHolder;

// The brushes of the process, read once from their exemplars (group
// 0x6A01FC2A, the instance is the brush ID) and shared by every city.
class cTRNBrushDescriptions
{
public:
    static constexpr uint32 kExemplarGroup = 0x6A01FC2A;

    // Every brush exemplar the resources list; the first read of an ID
    // stands. Nothing without resources.
    static void ReadBrushDescriptions(cIHBPersistResourceManager* resources);
    // Whether the brush was entered: at least one component, none rejected.
    static bool ReadBrushDescription(uint32 brushID, const cIKZPropertyHolder* holder);
    // Empties the map, letting go of the loaded footprints.
    static void ReleaseBrushDescriptions();
    // Null for a brush without a description.
    static tBrushDescription* Find(uint32 brushID);

private:
    enum class eComponentRead
    {
        kAbsent,
        kSkipped,
        kAccepted,
        kRejected,
    };

    static std::map<uint32, tBrushDescription> sBrushDescriptionMap;

    static void ReadBrushWholeProperties(tBrushDescription& brush, const cIKZPropertyHolder* holder);
    static eComponentRead ReadBrushComponentProperties(tBrushDescription& brush, uint32 index,
                                                       const cIKZPropertyHolder* holder);
    static bool ReadComponentTypeSpecifics(tBrushComponent& component, uint32 firstID,
                                           const cIKZPropertyHolder* holder);
    static void ReadBrushUIProperties(tBrushDescription& brush, const cIKZPropertyHolder* holder);
    // Only a property of exactly two numbers replaces the pair.
    static void GetEffectIDProperty(const cIKZPropertyHolder* holder, uint32 id, uint32 (&effect)[2]);
};
