#pragma once
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "HBFrame/Persist/tests/SerializedGraph.h"

#include <gtest/gtest.h>

// A real framework whose class registry reaches the resource library's
// classes and the serialized graph's.
class RegisteredClasses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Registry()->RealInit());
        static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(GetHBResManCOMDirector()), true);
        (void)sAdded;
        RegisterGraphClasses();
    }
    void TearDown() override { Registry()->RealShutdown(); }

    cIHBCOM* Registry() { return mFramework->GetCOMObject(); }

    TestFramework mFramework;
};
