#pragma once
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialTask.h"

#include <gtest/gtest.h>

#include <string>

// Task `index` of a "tutorialtasks" table holding the given tasks, read as
// the tutorial window reads it; the stack is checked to be left as it was.
inline cJXAutoRefCount<cVQMTutorialTask> ReadTutorialTask(cKZLua* lua, const std::string& tasks,
                                                          int32 index = 1)
{
    const std::string script = "tutorialtasks = {" + tasks + "}";
    EXPECT_EQ(lua->DoString(script.c_str()), 0) << script;
    cJXAutoRefCount<cVQMTutorialTask> task(new cVQMTutorialTask);
    const int top = lua->GetTop();
    EXPECT_TRUE(task->Init(lua, index));
    EXPECT_EQ(lua->GetTop(), top);
    return task;
}

// A whole task: the seven numbers every task gives, then the rest.
inline std::string WholeTutorialTask(const std::string& rest,
                                     const std::string& numbers = "cameraX = 3, cameraZ = 4")
{
    return "{ zoomLevel = 2, window_offsetX = 5, window_offsetY = 6, no_edge_scroll = 1, csi = 0, " +
           numbers + ", " + rest + " }";
}
