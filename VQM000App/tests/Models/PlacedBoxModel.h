#pragma once
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/tests/Models/BoxModel.h"

// A box model that keeps its transform; its world box is its model box moved
// by the translation.
class cPlacedBoxModel : public cBoxModel
{
public:
    using cBoxModel::cBoxModel;
    void GetTransform(cQ3DTransform& out) const override { out = mTransform; }
    void SetTransform(const cQ3DTransform& transform) override { mTransform = transform; }
    void GetWorldBounds(cQ3DBoundingBox& out) override
    {
        out = {mBox.minimum + mTransform.translation, mBox.maximum + mTransform.translation};
    }

    cQ3DTransform mTransform;
};
