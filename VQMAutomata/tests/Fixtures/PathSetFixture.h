#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMAutomata/tests/Fixtures/PathSetFromText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// Path sets read from text through the factory, and sets laid out in code.
class PathSetFixture : public ::testing::Test
{
protected:
    using Paths = cJXAutoRefCount<cVQMPathInfo>;

    static Paths NewSet(uint32 type = cIVQMPathInfo::kResourceType)
    {
        cJXAutoRefCount<cVQMPathInfoFactory> factory(new cVQMPathInfoFactory);
        cIVQMPathInfo* made = nullptr;
        EXPECT_TRUE(factory->CreateInstance(cIVQMPathInfo::kResourceType, cIVQMPathInfo::kIID,
                                            reinterpret_cast<void**>(&made)));
        Paths paths(dynamic_cast<cVQMPathInfo*>(made));
        made->Release();
        paths->SetType(type);
        return paths;
    }

    // The set read from the text, or null when the reader refuses it, in
    // which case the resource must have stayed empty.
    static Paths Read(const std::string& text, bool leftHand = false,
                      uint32 type = cIVQMPathInfo::kResourceType)
    {
        Paths paths = NewSet(type);
        if (ReadPathSetText(*paths, text, leftHand))
            return paths;
        EXPECT_TRUE(paths->GetPathMap().empty());
        EXPECT_EQ(paths->GetFlags(), 0);
        return {};
    }

    // Holds a set handed over with one reference.
    static Paths Adopt(cIVQMPathInfo* handed)
    {
        Paths held(dynamic_cast<cVQMPathInfo*>(handed));
        if (handed)
            handed->Release();
        return held;
    }

    // Adds a path under the key with the points and their length.
    static void Lay(cVQMPathInfo& paths, uint32 key, std::initializer_list<cQ3DVector3> points,
                    uint8 flags = 0)
    {
        cIVQMPathInfo::tPath* path = paths.NewPath(key);
        ASSERT_NE(path, nullptr) << std::hex << key;
        path->mPoints = points;
        path->mLength = cVQMPathInfo::ComputePathLength(path->mPoints);
        path->mFlags = flags;
    }

    static uint32 PathKey(uint32 type, uint32 lane, uint32 entry, uint32 exit)
    {
        return VQMPathKey::Make(VQMPathKey::kKindPath, type, lane, entry, exit);
    }
    static uint32 StopKey(uint32 type, uint32 lane, uint32 entry, uint32 exit)
    {
        return VQMPathKey::Make(VQMPathKey::kKindStopPoint, type, lane, entry, exit);
    }
};
