#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPercentage.h"

class cIKZPropertyHolder;
class cIVQMBudgetSimulator;

// The funding of the holder's budget item for the purpose: its own when it
// is funded locally in its department, else the department's. False without
// an item; an item whose department does not exist leaves funding as it was.
bool VQMGetItemFunding(cIVQMBudgetSimulator* budget, cIKZPropertyHolder* holder, uint32 purpose,
                       VQMPercentage& funding);
