#include "HBFrame/Game/HBUIScript/cHBScriptableControlSet.h"
#include "HBFrame/Game/HBUIScript/cIHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/cIHBRenderControl.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControl.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A control that notes what the set asks of it in a shared log. Only some
// answer the render face, and only some the legacy one.
class cSetTestControl : public cIHBScriptableControl, public cIHBRenderControl, public cIHBLegacyControl
{
public:
    cSetTestControl(uint32 id, std::vector<std::string>& log) : mID(id), mLog(log) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIHBUnknown::kIID || iid == cIHBScriptableControl::kIID)
            *out = static_cast<cIHBScriptableControl*>(this);
        else if (iid == cIHBRenderControl::kIID && mbRenders)
            *out = static_cast<cIHBRenderControl*>(this);
        else if (iid == cIHBLegacyControl::kIID && mpWindow)
            *out = static_cast<cIHBLegacyControl*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefs; }
    uint32 Release() override
    {
        if (--mRefs == 0)
            Note("gone");
        return mRefs;
    }

    bool SetParameters(cHBScriptParameterList&) override { return true; }
    cIHBScriptVocab* GetControlVocabulary() override { return nullptr; }
    uint32 GetID() override { return mID; }
    void SetID(uint32 id) override { mID = id; }
    void SetOwnControl(bool own) override { Note(own ? "own" : "not own"); }
    bool ImplementInterface(cIHBScriptableControlSet*, uint32 index, uint32, cIHBVariant*) override
    {
        Note("implement at " + std::to_string(index));
        return mbImplements;
    }
    void SetParent(cIHBScriptableControl*) override {}

    bool Render(cIHBGDriver*) override { return Note("render"); }
    bool SetArea(cJXRect& area) override
    {
        mArea = area;
        return true;
    }
    bool GetArea(cJXRect& area) override
    {
        area = mArea;
        return true;
    }
    bool ControlEvent(cJXPoint&, uint32) override
    {
        Note("event");
        return mbHandles;
    }

    cIHBWin* GetControl() override { return mpWindow; }
    bool ForceControl(cIHBWin*) override { return false; }
    bool UseWinProc(cIHBWinProc*) override { return false; }
    bool GetScriptFragment(cIHBString**) override { return false; }

    bool Note(const std::string& what)
    {
        mLog.push_back(std::to_string(mID) + " " + what);
        return true;
    }

    uint32 mID;
    uint32 mRefs = 0;
    bool mbRenders = true;
    bool mbImplements = true;
    bool mbHandles = false;
    cJXRect mArea;
    cIHBWin* mpWindow = nullptr;
    std::vector<std::string>& mLog;
};

class ScriptableControlSetTest : public testing::Test
{
protected:
    cSetTestControl& Add(uint32 id)
    {
        mControls.push_back(std::make_unique<cSetTestControl>(id, mLog));
        EXPECT_TRUE(mSet->Insert(mControls.back().get()));
        return *mControls.back();
    }

    std::vector<std::string> mLog;
    std::vector<std::unique_ptr<cSetTestControl>> mControls;
    cJXAutoRefCount<cHBScriptableControlSet> mSet{new cHBScriptableControlSet()};
};

using SetLog = std::vector<std::string>;

TEST_F(ScriptableControlSetTest, LooksUpByFirstIDAndByIndex)
{
    cSetTestControl& first = Add(5);
    cSetTestControl& second = Add(7);
    Add(5);
    EXPECT_FALSE(mSet->Insert(nullptr));
    EXPECT_EQ(mSet->GetSize(), 3u);
    EXPECT_EQ(mSet->GetByID(5), &first);
    EXPECT_EQ(mSet->GetByID(7), &second);
    EXPECT_EQ(mSet->GetByID(6), nullptr);
    EXPECT_EQ(mSet->GetByIndex(1), &second);
    EXPECT_EQ(mSet->GetByIndex(mSet->GetSize()), nullptr);
    EXPECT_EQ(mSet->AsHBArray().Count(), 3u);
}

TEST_F(ScriptableControlSetTest, WindowsOnlyThroughLegacyControls)
{
    auto* window = reinterpret_cast<cIHBWin*>(0x1000);
    Add(1).mpWindow = window;
    Add(2);
    EXPECT_EQ(mSet->GetByIDAsIHBWin(1), window);
    EXPECT_EQ(mSet->GetByIndexAsIHBWin(0), window);
    EXPECT_EQ(mSet->GetByIDAsIHBWin(2), nullptr);
    EXPECT_EQ(mSet->GetByIDAsIHBWin(3), nullptr);
    EXPECT_EQ(mSet->GetByIndexAsIHBWin(2), nullptr);
}

TEST_F(ScriptableControlSetTest, ThroughClassStopsAtTheFirstRefusal)
{
    EXPECT_TRUE(mSet->ThroughClass(cIHBRenderControl::kIID, nullptr)) << "an empty set";
    Add(1);
    Add(2).mbRenders = false;
    Add(3).mbImplements = false;
    Add(4);
    EXPECT_FALSE(mSet->ThroughClass(cIHBRenderControl::kIID, nullptr));
    EXPECT_EQ(mLog, (SetLog{"1 implement at 0", "3 implement at 2"}));
}

TEST_F(ScriptableControlSetTest, RendersInOrderAndRoutesEventsTopmostFirst)
{
    cSetTestControl& low = Add(1);
    Add(2).mbRenders = false;
    cSetTestControl& high = Add(3);
    low.mArea = {0, 0, 50, 50};
    high.mArea = {10, 10, 20, 20};
    EXPECT_TRUE(mSet->Render(nullptr));
    EXPECT_EQ(mLog, (SetLog{"1 render", "3 render"}));

    const struct
    {
        cJXPoint point;
        bool highHandles;
        SetLog expected;
    } cases[] = {
        {{20, 20}, false, {"3 event", "1 event"}}, // bounds included
        {{15, 15}, true, {"3 event"}},
        {{30, 30}, true, {"1 event"}},
        {{51, 0}, true, {}},
    };
    for (const auto& c : cases)
    {
        mLog.clear();
        high.mbHandles = c.highHandles;
        cJXPoint point = c.point;
        EXPECT_FALSE(mSet->ControlEvent(point, 7));
        EXPECT_EQ(mLog, c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(ScriptableControlSetTest, PassesOwnershipOnAndReleasesItsControls)
{
    Add(1);
    Add(2);
    mSet->SetOwnControls(false);
    EXPECT_EQ(mLog, (SetLog{"1 not own", "2 not own"}));
    mLog.clear();
    mSet = nullptr;
    EXPECT_EQ(mLog, (SetLog{"1 gone", "2 gone"}));
}
} // namespace
