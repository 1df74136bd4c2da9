#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

#include <map>
#include <string>
#include <vector>

// Named registration points of a model: per lower-case name, the places where
// effects and crews attach. A point's transform is the turn about the axis,
// then the offset added to the translation.
class cQ3DRegPoints
{
public:
    struct cTransform
    {
        cQ3DVector3 mOffset;
        cQ3DVector3 mAxis;
        float mAngle = 0.0f; // radians
    };

    // Appends the points to those already under the name, in any case.
    void Add(const std::string& name, const std::vector<cTransform>& points);
    // The points under the name, in any case; null when there are none.
    const std::vector<cTransform>* Find(const std::string& name) const;
    size_t GroupCount() const { return mGroups.size(); }
    // Calls visit(name, points) for every name, in name order.
    template <class tVisit> void ForEach(tVisit visit) const
    {
        for (const auto& [name, points] : mGroups)
            visit(name, points);
    }

private:
    std::map<std::string, std::vector<cTransform>> mGroups;
};
