#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/App/cVQMCOMDirector.h"
#include "VQMAudio/Director/cVQMAudioCOMDirector.h"

#include <ranges>

// The game's director and the module directors it and the audio director
// bring, joined to the framework's director for one test. The first
// VQMGetCOMDirector of a process joins the module directors for good, and the game's classes would then be
// made in place of a later test's fakes: they leave with the test, and the
// next test joins them again.
class cJoinedGameDirectors
{
public:
    cJoinedGameDirectors() : mGame(VQMGetCOMDirector())
    {
        // Each module once, in the game's order, however the process found it.
        for (const cVQMCOMDirector::ChildDirector& child : cVQMCOMDirector::ChildDirectors())
            if (child.getter)
                Rejoin(child.getter());
        for (cJXCOMDllDirector* child : cVQMAudioCOMDirector::ChildDirectors())
            Rejoin(child);
    }
    ~cJoinedGameDirectors()
    {
        cJXCOMDllDirector* framework = JXGetCOMDllDirector();
        for (cJXCOMDllDirector* child : std::views::reverse(cVQMAudioCOMDirector::ChildDirectors()))
            framework->RemoveDirector(child);
        for (const cVQMCOMDirector::ChildDirector& child :
             std::views::reverse(cVQMCOMDirector::ChildDirectors()))
            if (child.getter)
                framework->RemoveDirector(child.getter());
    }
    cJoinedGameDirectors(const cJoinedGameDirectors&) = delete;
    cJoinedGameDirectors& operator=(const cJoinedGameDirectors&) = delete;

private:
    static void Rejoin(cJXCOMDllDirector* child)
    {
        JXGetCOMDllDirector()->RemoveDirector(child);
        JXGetCOMDllDirector()->AddDirector(child);
    }

    cJoinedDirector mGame;
};
