#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"

#include <filesystem>
#include <string>
#include <string_view>

// A temporary folder to lay out stations in, and a clock that every
// stopwatch reads while the test runs.
class RadioFolders : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        sNow = 1000;
        cJXTimer::SetTickSource(&Now);
    }
    void TearDown() override
    {
        cJXTimer::SetTickSource(nullptr);
        TempFolder::TearDown();
    }

    // Writes the file, making the folders on its way.
    void Put(std::string_view relative, std::string_view bytes = "")
    {
        const std::filesystem::path path(Path(relative));
        std::filesystem::create_directories(path.parent_path());
        WriteBytes(relative, bytes);
    }

    static void Advance(uint64 ms) { sNow += ms; }
    static uint64 Now() { return sNow; }

private:
    static inline uint64 sNow = 1000;
};
