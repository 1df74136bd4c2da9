#pragma once
// The catalogue entry lives in a plain types header so that the panels,
// built before the automata, can read a manager's list.
#include "VQMAutomata/Catalog/AutomataExemplarTypes.h"
