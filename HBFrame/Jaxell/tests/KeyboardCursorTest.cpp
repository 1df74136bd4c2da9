#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/System/cJXCursor.h"
#include "HBFrame/Jaxell/System/cJXCursorManager.h"
#include "HBFrame/Jaxell/System/cJXKeyboard.h"

#include <gtest/gtest.h>

namespace
{
class cAppliedCursor : public cJXCursor
{
public:
    bool SetCursor(bool apply) override
    {
        applied += apply ? 1 : 0;
        return true;
    }

    int applied = 0;
};

// A cursor the test keeps one reference on, so counts can be read after the
// manager let go of it.
cJXAutoRefCount<cAppliedCursor> MakeCursor()
{
    cJXAutoRefCount<cAppliedCursor> cursor(new cAppliedCursor);
    return cursor;
}
} // namespace

TEST(Keyboard, RecordsKeysOnceInPressOrderAndReadsModifiers)
{
    cJXKeyboard keyboard;
    keyboard.ProcessKeyDown(65);
    keyboard.ProcessKeyDown(65);
    keyboard.ProcessKeyDown(17);
    EXPECT_EQ(keyboard.PressedKeys(), (std::vector<uint32>{65, 17}));
    EXPECT_TRUE(keyboard.IsKeyDown(65, 2));
    keyboard.ProcessKeyDown(16);
    EXPECT_FALSE(keyboard.IsKeyDown(65, 2));
    EXPECT_EQ(keyboard.GetCurrentModifierState(), 3u);

    keyboard.ProcessKeyUp(65);
    EXPECT_FALSE(keyboard.IsKeyDown(65));
    EXPECT_EQ(keyboard.PressedKeys(), (std::vector<uint32>{17, 16}));
    keyboard.ProcessKeyDown(300);
    keyboard.ProcessKeyUp(300);
    EXPECT_FALSE(keyboard.IsKeyDown(300));
    keyboard.ClearKeyboard();
    EXPECT_TRUE(keyboard.PressedKeys().empty());
    EXPECT_EQ(keyboard.GetCurrentModifierState(), 0u);
}

TEST(CursorManager, AddingUnderAUsedNumberReplacesAndReleasesTheOldCursor)
{
    auto first = MakeCursor();
    auto second = MakeCursor();
    cJXAutoRefCount<cJXCursorManager> manager(new cJXCursorManager);
    manager->Init();
    manager->AddCursor(first, 1);
    EXPECT_EQ(first->RefCount(), 2u);
    manager->AddCursor(second, 1);
    EXPECT_EQ(first->RefCount(), 1u);
    EXPECT_EQ(manager->GetCursor(1), static_cast<cIHBCursor*>(second));
    EXPECT_TRUE(manager->RemoveCursor(1));
    EXPECT_FALSE(manager->RemoveCursor(1));
    EXPECT_EQ(manager->GetCursor(1), nullptr);
    EXPECT_EQ(second->RefCount(), 1u);
}

TEST(CursorManager, PushedCursorIsRestoredByPop)
{
    auto arrow = MakeCursor();
    auto beam = MakeCursor();
    // Not initialised, so no system cursor is current.
    cJXAutoRefCount<cJXCursorManager> manager(new cJXCursorManager);
    manager->AddCursor(arrow, 21);
    manager->AddCursor(beam, 23);
    EXPECT_FALSE(manager->PushAutoCursor(23)) << "nothing current to save";
    manager->Init();
    EXPECT_FALSE(manager->SetCursor(99u));

    ASSERT_TRUE(manager->SetCursor(21u));
    EXPECT_FALSE(manager->PushAutoCursor(99));
    EXPECT_EQ(arrow->RefCount(), 3u) << "a failed push keeps no saved reference";
    ASSERT_TRUE(manager->PushAutoCursor(23));
    EXPECT_EQ(manager->GetCursor(), static_cast<cIHBCursor*>(beam));
    EXPECT_TRUE(manager->PopAutoCursor());
    EXPECT_EQ(manager->GetCursor(), static_cast<cIHBCursor*>(arrow));
    EXPECT_EQ(arrow->applied, 2);
    EXPECT_FALSE(manager->PopAutoCursor());

    manager->Shutdown();
    EXPECT_EQ(manager->GetCursor(), nullptr);
    EXPECT_EQ(arrow->RefCount(), 1u);
    EXPECT_EQ(beam->RefCount(), 1u);
}
