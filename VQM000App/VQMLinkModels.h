#pragma once
#include <vector>

class cIQ3DModelInstance;
class cIVQM3DPlaceableObject;

// The models a renderer link holds, lent for the duration of a call; empty
// without a link.
std::vector<cIQ3DModelInstance*> VQMLinkModels(cIVQM3DPlaceableObject* link);
