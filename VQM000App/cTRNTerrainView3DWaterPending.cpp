#include "VQM000App/cTRNTerrainView3D.h"

// The water, the city edges and the underground water view are drawn by
// their own passes once those exist; until then the ground's frame leaves
// them out.
void cTRNTerrainView3D::DrawWaterLayers(VQMDrawContext*, cTRNVertBufExtn*) {}

void cTRNTerrainView3D::LightBorderCliffs() {}

void cTRNTerrainView3D::DrawSideCliffs(VQMDrawContext*) {}

void cTRNTerrainView3D::DrawPlumbingInfo(VQMDrawContext*) {}
