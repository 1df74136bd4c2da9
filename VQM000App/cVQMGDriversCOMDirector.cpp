/*
 * Provides one shared COM director, built on first request, over the table from
 * VQMGDriversClassTable.
 */
#include "VQM000App/cVQMGDriversCOMDirector.h"

#include "VQM000App/VQMClassTables.h"

cVQMGDriversCOMDirector::cVQMGDriversCOMDirector() : cVQMClassTableCOMDirector(VQMGDriversClassTable()) {}

cVQMGDriversCOMDirector* GetVQMGDriversCOMDirector()
{
    static cVQMGDriversCOMDirector sDirector;
    return &sDirector;
}
