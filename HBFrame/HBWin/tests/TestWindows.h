#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A window that notes its death in a shared log and can be told to refuse
// its Init.
class TestWin : public cHBWin
{
public:
    TestWin(FakeWinMgr& manager, std::vector<uint32>& deaths) : cHBWin(&manager, nullptr), mDeaths(deaths) {}

    bool Init() override { return !mbRefuseInit && cHBWin::Init(); }

    bool mbRefuseInit = false;

protected:
    ~TestWin() override { mDeaths.push_back(GetID()); }

private:
    std::vector<uint32>& mDeaths;
};

// A window manager, a root window of 100 x 100 and windows made on demand,
// held by the test until it lets them go.
struct WindowTree : ::testing::Test
{
    FakeWinMgr manager;
    std::vector<uint32> deaths;
    std::vector<cJXAutoRefCount<cIHBWin>> held;
    cIHBWin* root = Make(100, {0, 0, 100, 100});

    TestWin* Make(uint32 id, const cJXRect& area = {})
    {
        auto* window = new TestWin(manager, deaths);
        held.emplace_back(window);
        window->SetID(id);
        window->SetArea(area);
        return window;
    }
    // A child of parent; the parent's reference is its only one.
    TestWin* Add(cIHBWin* parent, uint32 id, const cJXRect& area = {})
    {
        TestWin* window = Make(id, area);
        EXPECT_TRUE(parent->ChildAdd(window));
        held.pop_back();
        return window;
    }
    // The IDs of a window's children, front first.
    static std::vector<uint32> Order(cIHBWin* parent)
    {
        std::vector<uint32> ids;
        parent->EnumChildren(
            cIHBWin::kIID,
            [](cIHBWin*, uint32 id, void*, void* data)
            {
                static_cast<std::vector<uint32>*>(data)->push_back(id);
                return true;
            },
            &ids);
        return ids;
    }
};
