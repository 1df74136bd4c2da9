// Placeholders of the site's layout until it is built; each goes when its
// real body lands.
#include "VQM000App/cVQMConstructionOccupant.h"

void cVQMConstructionOccupant::DrawScaffold(VQMDrawContext&) {}
void cVQMConstructionOccupant::DrawSides(VQMDrawContext&) {}
void cVQMConstructionOccupant::DrawGirders(VQMDrawContext&) {}
void cVQMConstructionOccupant::DrawPlanks(VQMDrawContext&) {}
void cVQMConstructionOccupant::DrawPosts(VQMDrawContext&) {}
void cVQMConstructionOccupant::DrawCranePost(VQMDrawContext&) {}
