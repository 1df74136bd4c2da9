#pragma once
#include "HBFrame/Halberd/cIHBMessage2.h"

// What the three canvas message classes share: a count that starts at 0, a
// type fixed per class until SetType changes it, and Create, which makes a
// fresh message of the same class without copying anything.
template <class tInterface, class tDerived> class cHBCanvasMessageBase : public tInterface
{
public:
    // Counts by hand: its identity and count build on the interface it is made over.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBUnknown::kIID && iid != cIHBMessage2::kIID && iid != tInterface::kIID)
            return false;
        *out = static_cast<tInterface*>(this);
        AddRef();
        return true;
    }

    uint32 AddRef() override { return ++mRefCount; }

    uint32 Release() override
    {
        if (mRefCount < 2)
        {
            delete this;
            return 0;
        }
        return --mRefCount;
    }

    bool Create(uint32 iid, void** out) const override
    {
        auto* message = new tDerived;
        if (message->QueryInterface(iid, out))
            return true;
        delete message;
        return false;
    }

    uint32 GetType() const override { return mType; }
    void SetType(uint32 type) override { mType = type; }
    bool operator==(const cIHBMessage2& other) const override { return mType == other.GetType(); }
    bool operator<(const cIHBMessage2& other) const override { return mType < other.GetType(); }

protected:
    virtual ~cHBCanvasMessageBase() = default;

private:
    uint32 mRefCount = 0;
    uint32 mType = tInterface::kType;
};
