/*
 * Runs the UI script resource factory against a recording manager placed in the global WL::spRM,
 * where texts are found by group and instance and a miss gives null.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/VQMLoadString.h"
#include "VQMLib/WLAccessors.h"
#include "VQMLib/cVQMScriptServiceResourceFactory.h"
#include "VQMLib/tests/RecordingResourceManager.h"

#include <gtest/gtest.h>

TEST(ScriptServiceResourceFactory, LoadsTextsByGroupAndInstance)
{
    auto* resources = new cRecordingResourceManager;
    // Paired with the Release at the end of the test.
    resources->AddRef();
    WL::spRM = resources;
    resources->mTexts[{kVQMTextResourceType, 0x10, 0x20}] = "Build";

    cJXAutoRefCount<cIHBUIScriptServiceResourceFactory> factory(new cVQMScriptServiceResourceFactory);
    cJXString out;
    EXPECT_TRUE(factory->HBUIScriptLoadString({0x1234, 0x10, 0x20}, out)) << "the key's type is not used";
    EXPECT_STREQ(out.ToChar(), "Build");
    cIHBString* made = factory->HBUIScriptLoadString({0, 0x10, 0x20});
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->ToChar(), "Build");
    EXPECT_EQ(made->Release(), 0u) << "the caller held the only reference";
    EXPECT_EQ(factory->HBUIScriptLoadString({0, 0x10, 0x21}), nullptr);
    EXPECT_EQ(factory->HBUIScriptLoadBuffer({0, 0x10, 0x20}), nullptr);
    EXPECT_FALSE(cVQMScriptServiceResourceFactory::InstallInUIScriptService()) << "no UI script service";

    // Cleared before the release, so that the global never points at a manager whose last
    // reference may have gone.
    WL::spRM = nullptr;
    resources->Release();
}
