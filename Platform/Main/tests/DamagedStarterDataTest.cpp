// The game on a starter data folder whose interface package or texts are
// damaged or gone: the log names what is missing, the game still starts on
// a new city, and closing its window ends it cleanly. Without the dialogs'
// layouts the game cannot ask whether to save, so it saves the city first.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace
{
enum class eDamage
{
    kCutInHalf,
    kRemoved,
};

struct tDamagedPackage
{
    const char* name;
    const char* package;
    eDamage damage;
    // Log lines the start must give, each at least once.
    std::vector<std::string> notes;
    // Whether the quit dialog's layout is still there to ask.
    bool canAsk;
};

const tDamagedPackage kDamagedPackages[] = {
    {"InterfaceCutInHalf",
     "UserInterface.dat",
     eDamage::kCutInHalf,
     {"No resources could be read, skipped", "Layout missing or damaged, its window is left out",
      "Key accelerator table missing or damaged, no keys are bound"},
     false},
    {"InterfaceRemoved",
     "UserInterface.dat",
     eDamage::kRemoved,
     {"Layout missing or damaged, its window is left out",
      "Key accelerator table missing or damaged, no keys are bound"},
     false},
    {"TextsRemoved", "English/Texts.dat", eDamage::kRemoved, {"Text missing, shown empty"}, true},
};

// The case's name where gtest shows the parameter.
void PrintTo(const tDamagedPackage& damaged, std::ostream* out)
{
    *out << damaged.name;
}

void Damage(const std::filesystem::path& file, eDamage damage)
{
    if (damage == eDamage::kRemoved)
        std::filesystem::remove(file);
    else
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

class DamagedStarterData : public GameOnANewCityTest, public ::testing::WithParamInterface<tDamagedPackage>
{
};
} // namespace

TEST_P(DamagedStarterData, IsNamedInTheLogAndTheGameStillStartsAndEnds)
{
    const tDamagedPackage& damaged = GetParam();
    const std::filesystem::path package = mFolder / GameDataFolder::kFolderName / damaged.package;
    ASSERT_TRUE(std::filesystem::exists(package)) << package;
    Damage(package, damaged.damage);

    StartTheGameOnANewCity();
    for (const std::string& note : damaged.notes)
        EXPECT_NE(mGame->Output().find(note), std::string::npos) << note << "\n" << mGame->Output();

    int status = -1;
    if (damaged.canAsk)
        status = QuitTheGame();
    else
    {
        mWindow.RequestClose();
        ASSERT_TRUE(mGame->ReadUntil("", kGameEndTimeout)) << mGame->Output();
        status = mGame->Wait();
        EXPECT_NE(mGame->Output().find("Cannot ask before leaving the city; saving it first"),
                  std::string::npos)
            << mGame->Output();
        EXPECT_EQ(SavedCityFiles(mFolder).size(), 1u) << "the city is saved when the game cannot ask";
    }
    EXPECT_EQ(status, 0) << mGame->Output();
    for (const char* report : {"Sanitizer", "runtime error:"})
        EXPECT_EQ(mGame->Output().find(report), std::string::npos) << report << "\n" << mGame->Output();
}

INSTANTIATE_TEST_SUITE_P(Packages, DamagedStarterData, ::testing::ValuesIn(kDamagedPackages),
                         [](const ::testing::TestParamInfo<tDamagedPackage>& info)
                         { return info.param.name; });
