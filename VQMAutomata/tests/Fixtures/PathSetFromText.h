#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"

#include <string>
#include <vector>

// Reads the path-set text into the set through the factory's reader; false
// when the reader refuses it.
inline bool ReadPathSetText(cVQMPathInfo& paths, const std::string& text, bool leftHand = false)
{
    cJXAutoRefCount<cMemoryRecord> record(
        new cMemoryRecord({}, nullptr, std::vector<uint8>(text.begin(), text.end())));
    return cVQMPathInfoFactory::ReadPathSet(paths, *record, leftHand);
}

// A path-set resource of the text, or null when the text is refused.
inline cJXAutoRefCount<cVQMPathInfo> PathSetFromText(const std::string& text)
{
    cJXAutoRefCount<cVQMPathInfo> paths(new cVQMPathInfo);
    paths->SetType(cIVQMPathInfo::kResourceType);
    if (!ReadPathSetText(*paths, text))
        return {};
    return paths;
}
