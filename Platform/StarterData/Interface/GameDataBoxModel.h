#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>
#include <span>
#include <vector>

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

// A box of a model, in metres from its origin: the lowest and the highest
// corner.
struct ModelBox
{
    std::array<float, 3> low;
    std::array<float, 3> high;
};

// A model of the boxes, each its top and four walls drawn with the texture
// and shaded face by face.
std::vector<uint8> BoxesModelBytes(std::span<const ModelBox> boxes, uint32 texture);

// The model and its texture into the open package.
bool WriteBoxModel(cPackageWriter& package, const BoxModel& box);

// Gives the building exemplar its box: one model for every view of the
// city, turned with the building.
void NameBoxModel(cKZResExemplar& record, uint32 modelGroup, uint32 modelInstance);
} // namespace GameDataFolder
