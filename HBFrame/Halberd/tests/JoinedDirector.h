#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"

// A director joined to the framework's director while this object lives.
// The tree is process-wide: a director a test leaves in it decides what the
// later tests of the program make, and one that dies first leaves it dangling.
class cJoinedDirector
{
public:
    explicit cJoinedDirector(cJXCOMDllDirector* director) : mpDirector(director)
    {
        JXGetCOMDllDirector()->AddDirector(mpDirector);
    }
    ~cJoinedDirector() { JXGetCOMDllDirector()->RemoveDirector(mpDirector); }
    cJoinedDirector(const cJoinedDirector&) = delete;
    cJoinedDirector& operator=(const cJoinedDirector&) = delete;

private:
    cJXCOMDllDirector* mpDirector;
};
