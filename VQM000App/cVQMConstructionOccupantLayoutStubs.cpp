// Placeholders of the site's layout until it is built; each goes when its
// real body lands.
#include "VQM000App/cVQMConstructionOccupant.h"

// Starting values of the shared tuning, in force for all sites at once because they are static.
// ReadTuning leaves them as they are.
float cVQMConstructionOccupant::sfSegmentHeight = 3.0f;
float cVQMConstructionOccupant::sfPostWidth = 1.0f;
float cVQMConstructionOccupant::sfScaffoldGap = 1.0f;
float cVQMConstructionOccupant::sfPlankWidth = 2.0f;
float cVQMConstructionOccupant::sfPlankTextureScale = 0.0f;
float cVQMConstructionOccupant::sfScaffoldTextureScale = 0.0f;
float cVQMConstructionOccupant::sfGirderTextureScale = 0.0f;
float cVQMConstructionOccupant::sfScaffoldGrowthRate = 1.0f;
float cVQMConstructionOccupant::sfScaffoldRemovalRate = 2.0f;
float cVQMConstructionOccupant::sfCranePostWidth = 1.5f;
float cVQMConstructionOccupant::sfCranePostToBuildingGap = 0.5f;
float cVQMConstructionOccupant::sfCraneHeightAboveScaffold = 1.0f;
float cVQMConstructionOccupant::sfCraneTimeOfFullRotation = 6000.0f;
// The empty braces zero all entries of the three crane length tables, and MeasureCraneModels does
// not fill them.
float cVQMConstructionOccupant::sfCraneLength[kCraneModelCount] = {};
float cVQMConstructionOccupant::sfCraneFrontArmLength[kCraneModelCount] = {};
float cVQMConstructionOccupant::sfCraneBackArmLength[kCraneModelCount] = {};
// The list starts empty and both prop counts start at zero, so list and counts agree.
std::vector<cVQMConstructionOccupant::ConstructionPropEntry> cVQMConstructionOccupant::sPropList;
uint32 cVQMConstructionOccupant::snUniversalPropCount = 0;
uint32 cVQMConstructionOccupant::snTotalPropCount = 0;
bool cVQMConstructionOccupant::sbStaticInitialized = false;
// One generator serves all sites, starting from seed 0.
cJXRandom cVQMConstructionOccupant::sRandom{0};

// The order matters: this table and the crane length tables have the same size, one entry for each
// crane model.
const uint32 cVQMConstructionOccupant::kCraneModelId[kCraneModelCount] = {0x1C210000, 0x1C220000, 0x282A0000};
// Rows 1 and 3 share one texture, so a row cannot be told from its resource id.
const uint32 cVQMConstructionOccupant::kScaffoldTextureResId[kTextureRows] = {
    0x696F3000, 0x696F2000, 0x696F1000, 0x696F2000, 0x696F4000, 0x696F5000};
const uint32 cVQMConstructionOccupant::kUniversalProps[5] = {0x02000000, 0x02010000, 0x02050000, 0x03040000,
                                                             0x03050000};
// The id 0x02050000 is also among the universal props, so the two groups overlap.
const uint32 cVQMConstructionOccupant::kGroundOnlyProps[3] = {0x03030000, 0x02050000, 0x02060000};
const uint32 cVQMConstructionOccupant::kGroundAutomata[3] = {0x0210B000, 0x0210C000, 0x0210A000};
const uint32 cVQMConstructionOccupant::kRoofAutomata[2] = {0x02109000, 0x0210D000};
// Gives the corner for each of a side's four vertices. A side spans two corners, used twice each:
// side 0 runs from corner 0 to 1, side 2 from corner 3 to 1. Together the four sides close the
// outline, with corners 0 and 3 opposite each other.
const int cVQMConstructionOccupant::kVertexToCorner[kSideCount][4] = {
    {0, 0, 1, 1}, {2, 2, 3, 3}, {3, 3, 1, 1}, {0, 0, 2, 2}};
// Walks the corners around the outline, 2, 0, 1, 3, so that neighbouring vertices share a side.
// Plain numeric order would cross the diagonal from 1 to 2.
const int cVQMConstructionOccupant::kGirderVertexToCorner[4] = {2, 0, 1, 3};
// Each row must name all four sides once, or a side would be missed or drawn twice. Turning by two
// steps swaps the halves of a row: rotation 0 gives 0, 3, 1, 2 and rotation 2 gives 1, 2, 0, 3.
const int cVQMConstructionOccupant::kDrawOrderByRotation[4][kSideCount] = {
    {0, 3, 1, 2}, {2, 0, 3, 1}, {1, 2, 0, 3}, {3, 1, 2, 0}};
// Indexed by side: sides 0 and 1 are shifted one way, sides 2 and 3 the other.
const int cVQMConstructionOccupant::kSideDepthOffset[kSideCount] = {1, 1, -1, -1};
// Exchanges 1 and 2 and keeps 0 and 3, so applying the table twice gives back the original
// orientation.
const int cVQMConstructionOccupant::kPropOrientationTable[4] = {0, 2, 1, 3};

void cVQMConstructionOccupant::StaticInit()
{
    sbStaticInitialized = true;
}
void cVQMConstructionOccupant::StaticShutdown()
{
    sbStaticInitialized = false;
}
void cVQMConstructionOccupant::SeedRandom(uint32 seed)
{
    // The generator is static, so a new seed changes the sequence for all sites, and the same seed
    // repeats the same sequence.
    sRandom.Seed(seed);
}
void cVQMConstructionOccupant::ReadTuning(cIKZPropertyHolder*) {}
void cVQMConstructionOccupant::MeasureCraneModels() {}
void cVQMConstructionOccupant::BuildPropList() {}
void cVQMConstructionOccupant::RebuildModel() {}
void cVQMConstructionOccupant::SetScaffoldHeight(float height)
{
    // Only the top of the bounds moves; the base and the ground outline stay.
    mScaffoldBounds.maximum.y = height;
}
void cVQMConstructionOccupant::DivideLot(Areas&) {}
void cVQMConstructionOccupant::AttemptAddCrane(Areas&) {}
bool cVQMConstructionOccupant::AttemptAddOuterCrane(Areas&)
{
    return false;
}
bool cVQMConstructionOccupant::AttemptAddInnerCrane()
{
    return false;
}
void cVQMConstructionOccupant::CreateCrane(float, float, uint8) {}
void cVQMConstructionOccupant::AddGroundProps(Areas&) {}
void cVQMConstructionOccupant::AddRoofProps(Area&) {}
bool cVQMConstructionOccupant::CreateAndPlaceProp(Area&, uint32, cIVQMPropOccupant*& out, bool)
{
    // Nulled so that the caller is not left with an old prop pointer when placement fails.
    out = nullptr;
    return false;
}
void cVQMConstructionOccupant::RemoveRectangle(Area&, const Area&) {}
void cVQMConstructionOccupant::CreateConstructionCrew(Areas&, Area&) {}
void cVQMConstructionOccupant::CreateAutomata(Area&, bool, uint32) {}
void cVQMConstructionOccupant::CreateDustClouds() {}
void cVQMConstructionOccupant::CreateSparks() {}
void cVQMConstructionOccupant::RepositionSparks() {}
void cVQMConstructionOccupant::CreateLotTexture() {}
void cVQMConstructionOccupant::DoRotationChange()
{
    mbLightingDirty = false;
}
void cVQMConstructionOccupant::DrawScaffold(VQMDrawContext&) {}
void cVQMConstructionOccupant::DrawSides(VQMDrawContext&) {}
void cVQMConstructionOccupant::DrawGirders(VQMDrawContext&) {}
void cVQMConstructionOccupant::DrawPlanks(VQMDrawContext&) {}
void cVQMConstructionOccupant::DrawPosts(VQMDrawContext&) {}
void cVQMConstructionOccupant::DrawCranePost(VQMDrawContext&) {}
void cVQMConstructionOccupant::FreeVertexArrays() {}
