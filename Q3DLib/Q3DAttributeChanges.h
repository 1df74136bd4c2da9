#pragma once
#include "Q3DLib/VQMDrawTypes.h"

// Changes of an animated instance's draw attributes, each true when it
// changed anything.
namespace nQ3D
{
bool SetHighlight(VQMDrawAttributes& attributes, int highlight);
bool SetSelfIlluminated(VQMDrawAttributes& attributes, bool selfIlluminated);
} // namespace nQ3D
