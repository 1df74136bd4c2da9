/*
 * Checks how the script service's resource factory turns keys into strings and image buffers, and
 * who owns the references it hands out. Each test puts its own resource manager into the global
 * WL::spRM, calls the factory, and sets the global back to null before giving up the manager, so
 * no later test meets a dead pointer.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Lua/cVQMScriptServiceResourceFactory.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"

#include <gtest/gtest.h>

TEST(ScriptServiceResourceFactory, LoadsTextsByGroupAndInstance)
{
    auto* resources = new cRecordingResourceManager;
    resources->AddRef();
    WL::spRM = resources;
    // The text is filed under the text type, while the lookups below pass types 0x1234 and 0. They
    // can only succeed if the factory puts in the text type itself.
    resources->mTexts[{kVQMTextResourceType, 0x10, 0x20}] = "Build";

    cJXAutoRefCount<cIHBUIScriptServiceResourceFactory> factory(new cVQMScriptServiceResourceFactory);
    cJXString out;
    EXPECT_TRUE(factory->HBUIScriptLoadString({0x1234, 0x10, 0x20}, out)) << "the key's type is not used";
    EXPECT_STREQ(out.ToChar(), "Build");
    cIHBString* made = factory->HBUIScriptLoadString({0, 0x10, 0x20});
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->ToChar(), "Build");
    EXPECT_EQ(made->Release(), 0u) << "the caller held the only reference";
    // Instance 0x21 was never filed, so the overload that makes a string has to return null, not
    // an empty string.
    EXPECT_EQ(factory->HBUIScriptLoadString({0, 0x10, 0x21}), nullptr);
    EXPECT_FALSE(cVQMScriptServiceResourceFactory::InstallInUIScriptService()) << "no UI script service";

    WL::spRM = nullptr;
    resources->Release();
}

TEST(ScriptServiceResourceFactory, LoadsImagesByKeyWithAReferenceForTheCaller)
{
    cJXAutoRefCount<cPictureManager> resources(new cPictureManager);
    WL::spRM = resources;
    cIHBBuffer* picture = resources->AddPicture({0x856DDBAC, 0x10, 0x30}, 4, 3);
    // The AddRef and Release pair changes nothing; it is there because Release returns the
    // remaining count, which gives the number of references held before any load.
    picture->AddRef();
    const uint32 heldByResource = picture->Release();

    cJXAutoRefCount<cIHBUIScriptServiceResourceFactory> factory(new cVQMScriptServiceResourceFactory);
    // Layouts name images with type 0: the image type is meant.
    for (const uint32 type : {0x856DDBACu, 0u})
    {
        cIHBBuffer* loaded = factory->HBUIScriptLoadBuffer({type, 0x10, 0x30});
        ASSERT_EQ(loaded, picture) << type;
        EXPECT_EQ(loaded->Width(), 4u);
        // If the count was 1 before the load, the caller's reference makes it 2 and this Release
        // returns 1. A reference kept by the factory would make it return 2.
        EXPECT_EQ(loaded->Release(), heldByResource) << "one reference for the caller, none kept";
    }
    EXPECT_EQ(factory->HBUIScriptLoadBuffer({0x856DDBAC, 0x10, 0x31}), nullptr);

    WL::spRM = nullptr;
}
