// The tract developer's building styles: which one is current, how they
// restrict growth, their yearly rotation and their save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

#include <algorithm>

namespace
{
// Has to match the width of one style as the reader takes it with GetUint32.
constexpr uint64 kStyleBytes = 4;
// Styles restrict the residential purposes only.
constexpr int32 kFirstStyledPurpose = 1;
constexpr int32 kLastStyledPurpose = 3;
// The styles an old record puts in force.
const std::vector<uint32> kOldRecordStyles = {0x2000, 0x2001, 0x2002};

// Each overload reports success, so the && chain in ForEachField stops at the first field that
// fails.
class cTractStyleWriter
{
public:
    explicit cTractStyleWriter(cIHBOStream& stream) : mStream(stream) {}

    bool operator()(int32 value) { return mStream.SetSint32(value); }
    bool operator()(bool value) { return mStream.SetUint8(value ? 1 : 0); }
    bool operator()(const std::vector<uint32>& styles)
    {
        // The list operator's result is not a success flag, so the stream's error state is asked
        // instead.
        mStream << styles;
        return !mStream.GetError();
    }

private:
    cIHBOStream& mStream;
};

class cTractStyleReader
{
public:
    explicit cTractStyleReader(cIHBIStream& stream) : mStream(stream) {}

    bool operator()(int32& value) { return mStream.GetSint32(value); }
    bool operator()(bool& value)
    {
        mStream >> value;
        return !mStream.GetError();
    }
    // A count that the record's bytes cannot hold refuses the record; where
    // the stream cannot tell its size the list grows only with what arrives.
    bool operator()(std::vector<uint32>& styles)
    {
        uint32 count = 0;
        if (!VQMReadBoundedCount(mStream, kStyleBytes, count))
            return false;
        // Read passes in a copy of the styles now in force; without the clear, the record's styles
        // would be appended to them.
        styles.clear();
        for (uint32 i = 0; i < count; ++i)
        {
            uint32 style = 0;
            if (!mStream.GetUint32(style))
                return false;
            styles.push_back(style);
        }
        return true;
    }

private:
    cIHBIStream& mStream;
};

bool IsStyleIndexIn(int32 index, const std::vector<uint32>& styles)
{
    // The size is cast to signed so that a negative index is compared as negative.
    return index >= 0 && index < int32(styles.size());
}
} // namespace

uint32 cVQMTractDeveloper::GetCurrentStyle()
{
    const int32 index = mStyles.mCurrentStyleIndex;
    return IsStyleIndexIn(index, mStyles.mActiveStyles) ? mStyles.mActiveStyles[size_t(index)] : 0;
}

// Keeps the current style current when the new list also holds it, even at another position. If it
// was dropped, the index stays where it fits the new list and otherwise returns to 0.
void cVQMTractDeveloper::SetActiveStyles(const std::vector<uint32>& styles)
{
    // GetCurrentStyle still reads the old list here, so the search must come before the assignment
    // below. An empty old list has no current style to look for. Searching backwards picks the
    // last of any duplicates.
    const auto current = mStyles.mActiveStyles.empty()
                             ? styles.rend()
                             : std::find(styles.rbegin(), styles.rend(), GetCurrentStyle());
    if (current != styles.rend())
        mStyles.mCurrentStyleIndex = int32(styles.rend() - current) - 1;
    else if (!IsStyleIndexIn(mStyles.mCurrentStyleIndex, styles))
        mStyles.mCurrentStyleIndex = 0;
    mStyles.mActiveStyles = styles;
}

void cVQMTractDeveloper::AdvanceStyleYear()
{
    // With 5 years between changes, a counter at 4 reaches 5, returns to 0 and moves the index on;
    // after the last style it wraps to the first.
    if (++mStyles.mYearsSinceStyleChange != mStyles.mYearsBetweenStyleChanges)
        return;
    mStyles.mYearsSinceStyleChange = 0;
    if (++mStyles.mCurrentStyleIndex >= int32(mStyles.mActiveStyles.size()))
        mStyles.mCurrentStyleIndex = 0;
}

bool cVQMTractDeveloper::IsStyled(int32 purpose) const
{
    // Both purpose bounds are inclusive, and an empty style list means no restriction at all.
    return purpose >= kFirstStyledPurpose && purpose <= kLastStyledPurpose && !mStyles.mActiveStyles.empty();
}

bool cVQMTractDeveloper::IsStyleAllowed(cIVQMLotConfiguration* configuration)
{
    if (!IsStyled(mPurpose))
        return true;
    if (mStyles.mbRotateStyles)
        return configuration->IsCompatibleWithStyle(GetCurrentStyle());
    return std::any_of(mStyles.mActiveStyles.begin(), mStyles.mActiveStyles.end(),
                       [configuration](uint32 style) { return configuration->IsCompatibleWithStyle(style); });
}

bool cVQMTractDeveloper::Write(cIHBOStream& stream) const
{
    cTractStyleWriter writer(stream);
    return stream.SetUint16(tTractStyleRecord::kVersion) &&
           tTractStyleRecord::ForEachField(mStyles, writer, tTractStyleRecord::kVersion) &&
           !stream.GetError();
}

bool cVQMTractDeveloper::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > tTractStyleRecord::kVersion)
        return false;
    // Reading into a copy leaves mStyles untouched on failure. Fields that an older version lacks
    // keep their present values, as mYearsBetweenStyleChanges does for version 2.
    tTractStyleRecord record = mStyles;
    cTractStyleReader reader(stream);
    if (!tTractStyleRecord::ForEachField(record, reader, version) || stream.GetError())
        return false;
    if (version < tTractStyleRecord::kFirstVersionWithStyles)
    {
        record.mbRotateStyles = true;
        record.mActiveStyles = kOldRecordStyles;
    }
    // An index the list does not hold starts the list again.
    if (!IsStyleIndexIn(record.mCurrentStyleIndex, record.mActiveStyles))
        record.mCurrentStyleIndex = 0;
    mStyles = std::move(record);
    return true;
}
