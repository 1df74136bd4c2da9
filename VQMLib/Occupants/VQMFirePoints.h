#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIQ3DModelInstance;
class cIVQMOccupant;
class cJXRandom;

// A place for a flame on a model: world position, whether the face there
// looks up (a top flame) or not, and the quarter turn the face's normal
// points along.
struct FirePoint
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool side = false;
    uint32 orientation = 0;
};

// Flames spread over a burning object's models in proportion to the area of
// their triangles, each one unit out of its face.
namespace VQMFirePoints
{
// A normal whose dot product with the up vector passes this faces up.
inline constexpr float kFacingUpDot = 0.7853982f;

// n points on the occupant's model instances, drawn with a generator seeded
// from the clock, so that every call places them anew. False, with no
// points, when the occupant has no models or they have no triangles; true
// for n = 0.
bool GetPointsOnModel(uint32 n, cIVQMOccupant* occupant, std::vector<FirePoint>& points);
// The same over the given instances with the given generator. Triangles
// naming a vertex past the vertex array, or of no area, are left out.
bool GetPointsOnModels(uint32 n, cIQ3DModelInstance* const* models, uint32 count, cJXRandom& random,
                       std::vector<FirePoint>& points);
} // namespace VQMFirePoints
