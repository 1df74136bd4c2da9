#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"

#include <vector>

// A renderer that notes the view objects added to it, with their stage and
// priority, and those removed.
class cViewObjectRegistry : public cUncounted<cNullVQM3DRender>
{
public:
    struct cEntry
    {
        cIVQMViewObject3D* object;
        int stage;
        unsigned priority;
        bool operator==(const cEntry&) const = default;
    };

    bool AddViewObject(cIVQMViewObject3D* object, int stage, unsigned priority) override
    {
        mAdded.push_back({object, stage, priority});
        return true;
    }
    bool RemoveViewObject(cIVQMViewObject3D* object) override
    {
        mRemoved.push_back(object);
        return true;
    }

    std::vector<cEntry> mAdded;
    std::vector<cIVQMViewObject3D*> mRemoved;
};
