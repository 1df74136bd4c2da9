#pragma once
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"

class cIKZPropertyHolder;
class cIVQMLineItem;

// The line a building's budget item books on. An item without a line of its
// own is moved to the line of the building's type, which its department
// creates (shown, not locally funded) when it has none. False without the
// department or a line to book on; line is null when it could not be made.
bool VQMBuildingTypeLine(cIVQMBudgetSimulator& budget, cIKZPropertyHolder* holder, uint32 buildingType,
                         cIVQMBudgetSimulator::BudgetItem& item, cIVQMLineItem*& line);
