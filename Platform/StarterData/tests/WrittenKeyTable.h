#pragma once
#include "HBFrame/HBWin/Input/cHBWinKeyAcceleratorResFactory.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "Platform/StarterData/Interface/GameDataKeys.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/App/VQMKeyAccelerators.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

// A key of the written interface package pressed or let go, and the command
// its table answers (0: no binding).
struct sWrittenKeyCase
{
    uint32 key;
    uint32 modifiers;
    bool down;
    uint32 command;
};

// Loads the key table of that instance from a freshly written interface
// package through the game's loader and checks each case against it.
inline void ExpectWrittenKeyCommands(const std::string& folderSuffix, uint32 instance,
                                     std::span<const sWrittenKeyCase> cases)
{
    cWrittenDataPackage data(folderSuffix, "UserInterface.dat");
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        cHBWinKeyAcceleratorResFactory::kCLSID, GameDataFolder::kKeyAcceleratorType,
        cJXAutoRefCount<cHBWinKeyAcceleratorResFactory>(new cHBWinKeyAcceleratorResFactory)));
    WL::spRM = data.Manager();
    const cJXAutoRefCount<cIHBWinKeyAccelerator> keys =
        VQMLoadKeyAccelerator({GameDataFolder::kKeyAcceleratorType, 0x6A231EAA, instance});
    WL::spRM = nullptr;
    ASSERT_TRUE(keys);
    for (const sWrittenKeyCase& c : cases)
    {
        uint32 command = 0;
        keys->TestForAccelerator(c.key, c.modifiers, c.down, command);
        EXPECT_EQ(command, c.command)
            << std::hex << c.key << " " << c.modifiers << (c.down ? " down" : " up");
    }
}
