/*
 * Lowers the name in both Add and Find, so "Smoke" and "SMOKE" reach the same group.
 */
#include "Q3DLib/cQ3DRegPoints.h"

#include "HBFrame/Jaxell/Text/JXCaseMapping.h"

#include <algorithm>

namespace
{
std::string Lowered(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(JXTolowerWImp(c)); });
    return name;
}
} // namespace

void cQ3DRegPoints::Add(const std::string& name, const std::vector<cTransform>& points)
{
    // Makes the group if the name is new, so adding an empty list still leaves a name to find.
    std::vector<cTransform>& group = mGroups[Lowered(name)];
    group.insert(group.end(), points.begin(), points.end());
}

const std::vector<cQ3DRegPoints::cTransform>* cQ3DRegPoints::Find(const std::string& name) const
{
    const auto found = mGroups.find(Lowered(name));
    return found == mGroups.end() ? nullptr : &found->second;
}
