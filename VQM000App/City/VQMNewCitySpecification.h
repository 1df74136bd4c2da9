#pragma once
// The new-city specification is a plain types header, so that the
// simulators, built before the application, may read it too.
#include "VQM000App/City/VQMNewCitySpecificationTypes.h"
