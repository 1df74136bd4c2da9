/*
 * Checks the resource error texts, the alert that displays them and the opening of the web page.
 * The texts are compared directly, the alert through the standard error, and both tests read the
 * fixture's log as well. The web page test walks from no address, through a missing opener, to a
 * working one.
 */
#include "Platform/Tools/MacPreferences.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQMLib/Windows/VQMAlerts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace nAlertsTest
{
const std::string kEnglish =
    "Unable to find game data. This is likely an installation problem or operating system problem.";

using Alerts = AppSettingsTest;

TEST_F(Alerts, ResourceErrorsSpeakTheirLanguageAndEnglishOutsideTheTable)
{
    EXPECT_STREQ(VQMResourceErrorText(3), "Données du jeu introuvables. Il s'agit peut-être d'un problème "
                                          "d'installation ou de système d'exploitation.");
    EXPECT_STREQ(VQMResourceErrorText(20), "게임 데이터를 찾을 수 없습니다. 설치가 잘못되었거나 OS와 관련된 "
                                           "문제가 있습니다.");
    // Numbers below, between and past the two texts above, up to the largest uint32, fall back to
    // English.
    for (uint32 language : {0u, 1u, 2u, 12u, 13u, 21u, 0xFFFFFFFFu})
        EXPECT_EQ(VQMResourceErrorText(language), kEnglish) << language;

    // Without a display the alert goes to the standard error, and always
    // to the log.
    for (uint32 language : {2u, 21u})
    {
        testing::internal::CaptureStderr();
        VQMDisplayResourceError(language);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), kEnglish + "\n");
    }
    EXPECT_NE(LogText().find("Alert: " + kEnglish), std::string::npos);
}

TEST_F(Alerts, TheWebPageNeedsAnAddressAndAnOpener)
{
    // The page's address comes from the preferences, not from this argument.
    const cJXString unused("unused");
    EXPECT_FALSE(VQMViewExternalWebBrowser(unused, false));
    EXPECT_NE(LogText().find("No web page address is set in the preferences: web-page-address"),
              std::string::npos);

    MacPreferences::PutString(kVQMWebPageAddressKey, "https://example.org/");
    // A folder that does not exist as the whole search path hides an opener installed on the
    // machine.
    mEnvironment.Set("PATH", Path("nowhere").c_str());
    EXPECT_FALSE(VQMViewExternalWebBrowser(unused, false));
    EXPECT_NE(LogText().find("The web browser could not be started for: https://example.org/"),
              std::string::npos);

    const std::string opener = Path("bin/xdg-open");
    std::filesystem::create_directories(Path("bin"));
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    // Without the right to execute, the script could not be started through PATH.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    mEnvironment.Set("PATH", Path("bin").c_str());
    EXPECT_TRUE(VQMViewExternalWebBrowser(unused, true));
}
} // namespace nAlertsTest
