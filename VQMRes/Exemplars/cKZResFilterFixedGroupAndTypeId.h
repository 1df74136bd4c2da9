#pragma once
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByTypeAndGroup.h"

// The game's name for the stock filter of one type within one group; its
// constructor takes the type first, then the group.
using cKZResFilterFixedGroupAndTypeId = cHBPersistResourceKeyFilterByTypeAndGroup;
