/*
 * Builds a COM director over the 3D driver class table and shares a single static instance.
 */
#include "VQM000App/Renderer/cVQMGDriversCOMDirector.h"

#include "VQM000App/App/VQMClassTables.h"

cVQMGDriversCOMDirector::cVQMGDriversCOMDirector() : cVQMClassTableCOMDirector(VQMGDriversClassTable()) {}

cVQMGDriversCOMDirector* GetVQMGDriversCOMDirector()
{
    static cVQMGDriversCOMDirector sDirector;
    return &sDirector;
}
