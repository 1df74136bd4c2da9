#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

#include <optional>
#include <string>

class cIHBPersistDBSerialRecord;
class cVQMPathInfo;

// Reads the path-set text of a record, one byte at a time within the
// record's size, into a path set. Lines end at LF, at CR, or at CR LF; lines
// beginning with "--" are comments.
class cVQMPathSetTextReader
{
public:
    static constexpr uint32 kMaxCount = 1000;

    cVQMPathSetTextReader(cIHBPersistDBSerialRecord& record, bool leftHandTraffic);

    // Fills the set, which should be empty; false when the text is refused,
    // leaving the set partly filled.
    bool Read(cVQMPathInfo& paths);

    // One line, comments skipped; false when it is empty or missing.
    bool ReadString(std::string& line);
    // A number line; 0 when the line fails.
    bool ReadUint32(uint32& value);
    // A point line a,b,c as (a, c, -b); zero when the line fails.
    bool ReadVector3(cQ3DVector3& point);

private:
    bool ReadByte(uint8& byte);
    bool ReadLine(std::string& line);
    bool ReadEdge(uint8& edge);
    bool ReadPath(cVQMPathInfo& paths, bool withFlags);
    bool ReadStopPoint(cVQMPathInfo& paths);

    cIHBPersistDBSerialRecord& mRecord;
    uint64 mRemaining = 0;
    // A byte read after a CR that did not belong to the line.
    std::optional<uint8> mPending;
    bool mbLeftHandTraffic;
};
