// Placeholders of the site's layout until it is built; each goes when its
// real body lands.
#include "VQM000App/cVQMConstructionOccupant.h"

void cVQMConstructionOccupant::RebuildModel() {}
void cVQMConstructionOccupant::SetScaffoldHeight(float height)
{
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
