#include "VQM000App/cVQMModelMaker.h"

// The animation coordinator comes with its own file; until then nothing
// animates.

void cVQMModelMaker::CreateAnimationCoordinator() {}

void cVQMModelMaker::ShutdownAnimationCoordinator() {}

void cVQMModelMaker::SetOccupantAnimation(cIVQMOccupant*, bool) {}
