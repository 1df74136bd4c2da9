/*
 * Checks that an application object on the stack survives its releases, and that it can be reached
 * both as an application and as a service when no framework exists.
 */
#include "HBFrame/Halberd/cHBApp.h"
#include "HBFrame/Jaxell/Objects/ZADID_Interface.h"

#include <gtest/gtest.h>

TEST(App, ReleaseNeverDeletesTheApplication)
{
    cHBApp app("Quellmark 4");
    app.AddRef();
    EXPECT_EQ(app.Release(), 0u);
    // The count is already zero, so this release must report 0 again rather than wrap.
    EXPECT_EQ(app.Release(), 0u);
    EXPECT_STREQ(app.ModuleName(), "Quellmark 4");
}

TEST(App, AnswersAsApplicationAndAsService)
{
    cHBApp app("Quellmark 4");
    EXPECT_EQ(app.GetServiceID(), 0x66u);
    EXPECT_EQ(app.GetServicePriority(), -2000000);
    EXPECT_EQ(app.GetServiceTickPriority(), -2000000);

    auto asApp =
        ZADID_Interface(static_cast<cIHBSystemService*>(&app), cIHBApp::kIID, static_cast<cIHBApp*>(nullptr));
    ASSERT_NE(static_cast<cIHBApp*>(asApp), nullptr);
    EXPECT_EQ(asApp->AsIHBSystemService(), static_cast<cIHBSystemService*>(&app));
    EXPECT_FALSE(asApp->HBRun());
    // Without a framework there is nowhere to add a service.
    EXPECT_FALSE(asApp->AddApplicationService(&app));
}
