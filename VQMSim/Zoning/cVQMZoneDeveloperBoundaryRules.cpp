/*
 * Turns the outline of a zoning preview cell into a texture, a rotation and a mirror flag.
 * InitBoundaryRules loads the fixed table into a map keyed by the packed outline, and
 * GetBoundaryLotTexture looks outlines up there, so the map has to be filled first for the rules
 * to take effect.
 */
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

namespace
{
// The outline of a preview cell by its four sides (north, east, south,
// west): 0 inside the lot, 1 a plain edge, 2 the front.
struct tZoningBoundaryRule
{
    int north, east, south, west;
    uint32 texture;
    uint8 rotation;
    bool flip;
};

// Rotation counts quarter turns: a plain edge on the north, east, south or west uses one texture
// with 0, 1, 2 or 3. Flip covers mirror images, as with front north and edge west against front
// north and edge east. No row has more than one front.
constexpr tZoningBoundaryRule kZoningBoundaryRules[] = {
    {0, 0, 0, 0, 0x3000, 0, false}, {1, 0, 0, 0, 0x2000, 0, false}, {0, 1, 0, 0, 0x2000, 1, false},
    {0, 0, 1, 0, 0x2000, 2, false}, {0, 0, 0, 1, 0x2000, 3, false}, {2, 0, 0, 0, 0x2600, 0, false},
    {0, 2, 0, 0, 0x2600, 1, false}, {0, 0, 2, 0, 0x2600, 2, false}, {0, 0, 0, 2, 0x2600, 3, false},
    {1, 1, 0, 0, 0x2100, 1, false}, {0, 1, 1, 0, 0x2100, 2, false}, {0, 0, 1, 1, 0x2100, 3, false},
    {1, 0, 0, 1, 0x2100, 0, false}, {1, 2, 0, 0, 0x2400, 1, false}, {0, 1, 2, 0, 0x2400, 2, false},
    {0, 0, 1, 2, 0x2400, 3, false}, {2, 0, 0, 1, 0x2400, 0, false}, {2, 1, 0, 0, 0x2400, 0, true},
    {0, 2, 1, 0, 0x2400, 3, true},  {0, 0, 2, 1, 0x2400, 2, true},  {1, 0, 0, 2, 0x2400, 1, true},
    {1, 0, 1, 0, 0x2500, 0, false}, {0, 1, 0, 1, 0x2500, 1, false}, {1, 0, 2, 0, 0x2900, 2, false},
    {0, 1, 0, 2, 0x2900, 3, false}, {2, 0, 1, 0, 0x2900, 0, false}, {0, 2, 0, 1, 0x2900, 1, false},
    {1, 1, 1, 0, 0x2200, 1, false}, {0, 1, 1, 1, 0x2200, 2, false}, {1, 0, 1, 1, 0x2200, 3, false},
    {1, 1, 0, 1, 0x2200, 0, false}, {1, 1, 2, 0, 0x2700, 2, false}, {0, 1, 1, 2, 0x2700, 3, false},
    {2, 0, 1, 1, 0x2700, 0, false}, {1, 2, 0, 1, 0x2700, 1, false}, {1, 2, 1, 0, 0x2800, 1, false},
    {0, 1, 2, 1, 0x2800, 2, false}, {1, 0, 1, 2, 0x2800, 3, false}, {2, 1, 0, 1, 0x2800, 0, false},
    {2, 1, 1, 0, 0x2700, 0, true},  {0, 2, 1, 1, 0x2700, 3, true},  {1, 0, 2, 1, 0x2700, 2, true},
    {1, 1, 0, 2, 0x2700, 1, true},  {1, 1, 1, 2, 0x2300, 3, false}, {2, 1, 1, 1, 0x2300, 0, false},
    {1, 2, 1, 1, 0x2300, 1, false}, {1, 1, 2, 1, 0x2300, 2, false},
};

// Each side gets four bits of its own, so values 0 to 2 can't run into one another and different
// outlines never share a key. North 1, east 1, south 0, west 2 gives 4096 + 256 + 0 + 2 = 4354.
int32 ZoningBoundaryKey(int north, int east, int south, int west)
{
    return north * 4096 + east * 256 + south * 16 + west;
}
} // namespace

void cVQMZoneDeveloper::InitBoundaryRules()
{
    // Clearing first makes a repeated call rebuild the same map.
    mBoundaryRules.clear();
    for (const tZoningBoundaryRule& rule : kZoningBoundaryRules)
        mBoundaryRules[ZoningBoundaryKey(rule.north, rule.east, rule.south, rule.west)] = {
            rule.texture, rule.rotation, rule.flip};
}

void cVQMZoneDeveloper::GetBoundaryLotTexture(const int boundary[4], uint32& texture, uint8& rotation,
                                              bool& flip) const
{
    auto found = mBoundaryRules.find(ZoningBoundaryKey(boundary[0], boundary[1], boundary[2], boundary[3]));
    // An outline without a row, such as one with two fronts, is drawn like key 0, the cell with no
    // edges. If even that is absent because the map is empty, a default rule fills the outputs.
    if (found == mBoundaryRules.end())
        found = mBoundaryRules.find(0);
    const tBoundaryLotTextureRule rule =
        found == mBoundaryRules.end() ? tBoundaryLotTextureRule{} : found->second;
    texture = rule.texture;
    rotation = rule.rotation;
    flip = rule.flip;
}
