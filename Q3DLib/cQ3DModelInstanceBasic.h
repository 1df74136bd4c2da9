#pragma once
#include "Q3DLib/cQ3DModelInstanceCommon.h"

// The light base on which occupants and sprites implement the instance
// interface: a count besides the common state, with the properties kept as a
// full int.
// Derived classes supply GetWorldBounds, GetSortValue and GetResModel, and
// whatever of the rest they draw or pick.
class cQ3DModelInstanceBasic : public cQ3DModelInstanceCommon<int>
{
public:
    // Counts by hand: its identity and count build on its base cQ3DModelInstanceCommon.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // The world bounds: the base knows no model space of its own.
    void GetBounds(cQ3DBoundingBox& out) override;
    // Always the identity.
    void GetTransform(cQ3DTransform& out) const override;
    // Ignored.
    void SetTransform(const cQ3DTransform& transform) override;
    bool Pick(cVQMPickContext* context) override;
    // Draws nothing.
    int32 Draw(cIQ3DModelRenderer* context, bool highlight) override;

protected:
    cQ3DModelInstanceBasic() = default;
    ~cQ3DModelInstanceBasic() override = default;

private:
    uint16 mRefCount = 0;
};
