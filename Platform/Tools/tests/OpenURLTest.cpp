#include "Platform/Tools/OpenURL.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace nOpenURLTest
{
// The arguments the stand-in opener wrote, once it has written them all;
// empty when it has not within a few seconds.
std::string WaitForArguments(const std::string& path)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("end\n") != std::string::npos)
            return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST(OpenURL, StartsTheOpenerWithTheAddressAsItsOnlyArgument)
{
    ScratchFolder folder;
    const std::string written = folder.Path() + "/arguments";
    const std::string opener = folder.Path() + "/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > '" << written
                          << ".tmp'\necho end >> '" << written << ".tmp'\nmv '" << written << ".tmp' '"
                          << written << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ScopedEnvironment environment;
    environment.Set("PATH", (folder.Path() + ":/usr/bin:/bin").c_str());

    // Blanks and shell characters reach the opener as they are.
    ASSERT_TRUE(QRT_OpenURL("https://example.org/a b;$(false)"));
    EXPECT_EQ(WaitForArguments(written), "[https://example.org/a b;$(false)]\nend\n");

    EXPECT_FALSE(QRT_OpenURL(""));
    EXPECT_FALSE(QRT_OpenURL(nullptr));
    // Never an option of the opener's.
    EXPECT_FALSE(QRT_OpenURL("--manual"));
    EXPECT_FALSE(QRT_OpenURL("-"));
    environment.Set("PATH", (folder.Path() + "/nowhere").c_str());
    EXPECT_FALSE(QRT_OpenURL("https://example.org/"));
}
} // namespace nOpenURLTest
