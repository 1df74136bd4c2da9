#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

class cJXRandom;

// The ground of a lot around a building under construction: its division
// into free areas, where a tower crane fits, and where props and workers
// stand. Areas are boxes whose x and z ranges matter (y runs 0 to 1). The lot
// is its world rectangle in metres (x1, z1 the minimum corner).
namespace nVQMConstructionLayout
{
inline constexpr int kAreaCount = 8;
// Areas 0 to 3 are the strips beside the scaffold, 4 to 7 the corners.
inline constexpr int kStripCount = 4;

float ExtentX(const cQ3DBoundingBox& area);
float ExtentZ(const cQ3DBoundingBox& area);
// Both extents positive.
bool HasRoom(const cQ3DBoundingBox& area);
cQ3DBoundingBox MakeArea(float x1, float z1, float x2, float z2);

// The eight areas around the building widened by the scaffold gap and
// clipped to the lot: 0 below it in z, 1 beyond it in x, 2 beyond it in z,
// 3 below it in x, then the corners (-x -z), (+x -z), (+x +z), (-x +z).
void DivideLot(const VQMRect<float>& lot, const cQ3DBoundingBox& building, float gap,
               cQ3DBoundingBox areas[kAreaCount]);

// Replaces the area by the largest of its remainders around the rectangle
// (below in z, beyond in x, beyond in z, below in x; a tie keeps the
// earlier); with none left the area shrinks to its minimum corner.
void RemoveRectangle(cQ3DBoundingBox& area, const cQ3DBoundingBox& rectangle);

// A crane model's measures at unit scale; a length of 0 means no model.
struct CraneArms
{
    float mLength = 0.0f;
    float mFront = 0.0f;
    float mBack = 0.0f;
};

// The crane tower's width and its gap to the scaffold.
struct CraneSpacing
{
    float mPostWidth = 1.5f;
    float mPostToBuildingGap = 0.5f;
};

// The crane's foot and the yaw range it swings through.
struct CranePlacement
{
    float mX = 0.0f;
    float mZ = 0.0f;
    float mYawMinimum = 0.0f;
    float mYawMaximum = 0.0f;
};

// Bit s set for each strip s in which an outer crane of these arms stands
// beside the scaffold with its jib over the building; 0 when the model is
// missing or the scaffold is too low or narrow for it.
uint32 OuterCraneStrips(const cQ3DBoundingBox areas[kAreaCount], const VQMRect<float>& lot,
                        float scaffoldHeight, const CraneArms& arms, const CraneSpacing& spacing);
// One of the set bits, drawn uniformly; -1 for none.
int ChooseStrip(uint32 strips, cJXRandom& random);
// The crane's place in the strip, beside the scaffold.
CranePlacement PlaceOuterCrane(int strip, const cQ3DBoundingBox& stripArea, const VQMRect<float>& lot,
                               const CraneArms& arms, const CraneSpacing& spacing);
// The ground the crane's tower and back arm keep, within the strip.
cQ3DBoundingBox OuterCraneClearance(const CranePlacement& crane, const cQ3DBoundingBox& stripArea,
                                    const CraneArms& arms, const CraneSpacing& spacing);

// An inner crane fits inside the building's footprint, jib and back arm
// together shorter than its longer side.
bool InnerCraneFits(const cQ3DBoundingBox& building, const CraneArms& arms);
// Along the longer side (x on a tie); the back arm towards the lower end
// when backwards is false.
CranePlacement PlaceInnerCrane(const cQ3DBoundingBox& building, const CraneArms& arms, bool backwards);

// Where a prop of the given x and z sizes stands in an area it fits in
// (sizes below the extents): its orientation, drawn from the first two
// entries of the table (which keep the prop's axes) or from all four where
// the turned prop fits too; its centre and footprint.
struct PropSpot
{
    int mOrientation = 0;
    float mX = 0.0f;
    float mZ = 0.0f;
    cQ3DBoundingBox mFootprint;
};
bool PropFits(const cQ3DBoundingBox& area, float sizeX, float sizeZ);
PropSpot ChoosePropSpot(const cQ3DBoundingBox& area, float sizeX, float sizeZ, const int (&orientations)[4],
                        cJXRandom& random);

// The numbers 0 to count - 1 in a random order, as a linear random iterator visits them.
std::vector<uint32> VisitOrder(uint32 count, cJXRandom& random);

// A worker's 1 m square in an area wider and deeper than 2 m.
inline constexpr float kWorkerRoom = 2.0f;
bool WorkerFits(const cQ3DBoundingBox& area);
cQ3DBoundingBox ChooseWorkerSpot(const cQ3DBoundingBox& area, cJXRandom& random);
} // namespace nVQMConstructionLayout
