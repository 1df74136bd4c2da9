#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// A plain box model of one flat colour, for buildings the generated data
// folder has no finer model for: its roof and four walls standing on the
// ground around the building's middle.
class cKZResExemplar;

namespace GameDataFolder
{
class cPackageWriter;

struct BoxModel
{
    uint32 modelGroup;
    uint32 modelInstance;
    uint32 texture;
    // The colour of its texture (BGRA).
    uint32 bgra;
    // In metres.
    float side;
    float height;
};

// The model and its texture into the open package.
bool WriteBoxModel(cPackageWriter& package, const BoxModel& box);

// Gives the building exemplar its box: one model for every view of the
// city, turned with the building.
void NameBoxModel(cKZResExemplar& record, uint32 modelGroup, uint32 modelInstance);
} // namespace GameDataFolder
