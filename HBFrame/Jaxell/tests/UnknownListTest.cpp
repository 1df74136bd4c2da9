#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXUnknownList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class cCollector : public cJXUnknown, public cIHBUnknownEnumerator
{
public:
    bool QueryInterface(uint32 iid, void** out) override { return cJXUnknown::QueryInterface(iid, out); }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
    void Enumerate(cIHBUnknown* element, cIHBUnknown*, uint32) override { mSeen.push_back(element); }

    std::vector<cIHBUnknown*> mSeen;
};

std::vector<cIHBUnknown*> Contents(const cIHBUnknownList& list)
{
    cCollector collector;
    list.ConstEnumElements(collector, nullptr, 0);
    return collector.mSeen;
}

struct UnknownList : ::testing::Test
{
    UnknownList()
    {
        for (auto& element : mElements)
            element = new cJXUnknown;
        mList = new cJXUnknownList;
        for (auto& element : mElements)
            mList->Push_Back(element);
    }

    cJXAutoRefCount<cIHBUnknown> mElements[3];
    cJXAutoRefCount<cJXUnknownList> mList;
};
} // namespace

TEST_F(UnknownList, CloneHoldsTheSameElementsInOrderWithOneReference)
{
    cIHBUnknownList* clone = nullptr;
    ASSERT_TRUE(mList->CreateClone(&clone));
    EXPECT_EQ(Contents(*clone), Contents(*mList));
    EXPECT_EQ(clone->Size(), 3u);
    EXPECT_EQ(clone->Release(), 0u);
}

TEST_F(UnknownList, PopWithAnUnansweredInterfaceLeavesTheElement)
{
    void* out = nullptr;
    EXPECT_FALSE(mList->Pop_Front(cIHBSystemService::kIID, &out));
    EXPECT_EQ(mList->Size(), 3u);

    cJXAutoRefCount<cIHBUnknown> popped;
    ASSERT_TRUE(mList->Pop_Back(cIHBUnknown::kIID, popped.AsPPVoidParam()));
    EXPECT_EQ(static_cast<cIHBUnknown*>(popped), static_cast<cIHBUnknown*>(mElements[2]));
    EXPECT_EQ(mList->Size(), 2u);
}

TEST_F(UnknownList, EmptyListAndOutOfRangeIndexAnswerFalse)
{
    void* out = nullptr;
    EXPECT_FALSE(mList->GetElement(3, cIHBUnknown::kIID, &out));
    mList->Clear();
    EXPECT_FALSE(mList->Peek_Front(cIHBUnknown::kIID, &out));
    EXPECT_FALSE(mList->Pop_Back(cIHBUnknown::kIID, &out));
    EXPECT_EQ(out, nullptr);
}

TEST_F(UnknownList, PushingAListKeepsItsOrderAtEitherEnd)
{
    cJXAutoRefCount<cJXUnknownList> other(new cJXUnknownList);
    cJXAutoRefCount<cIHBUnknown> extra(new cJXUnknown);
    other->Push_Back(extra);
    other->Push_Back(mElements[0]);

    mList->Push_Front(*other);
    auto front = Contents(*mList);
    ASSERT_EQ(front.size(), 5u);
    EXPECT_EQ(front[0], static_cast<cIHBUnknown*>(extra));
    EXPECT_EQ(front[1], static_cast<cIHBUnknown*>(mElements[0]));

    mList->CopyFrom(*mList);
    EXPECT_EQ(Contents(*mList), front);
}
