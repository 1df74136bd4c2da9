#include "VQMAutomata/cVQMAutomataCOMDirector.h"

#include <array>

namespace
{
struct AutomataClassRow
{
    uint32 classID;
    cJXCOMDllDirector::Creator creator;
};

// Registered in this order; a class ID that comes twice keeps its first
// creator.
const std::array<AutomataClassRow, 0> kAutomataClasses{};
} // namespace

cVQMAutomataCOMDirector::cVQMAutomataCOMDirector()
{
    for (const AutomataClassRow& row : kAutomataClasses)
        AddCls(row.classID, row.creator);
}

cJXCOMDllDirector* VQMAutomataGetCOMDirector()
{
    static cVQMAutomataCOMDirector sDirector;
    return &sDirector;
}
