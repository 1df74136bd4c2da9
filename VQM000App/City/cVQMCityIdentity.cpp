/*
 * Holds the city's own facts: names, dates, difficulty, world position, size and the save and UI
 * lock counts. Most methods just read or write one field, but name changes and a change of the
 * established state are also announced through the message server when there is one. SetSize must
 * be called before the city is initialized, and it sets the sizes and cell counts that the bounds
 * tests rely on.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
// A message about the city, with the city in Void1 and in the object slot.
cJXAutoRefCount<cJXMessage2Standard> CityMessage(uint32 type, cIVQMCity* city)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetVoid1(city);
    message->SetIHBUnknown(city);
    return message;
}

// Counts down to 0 and no further.
uint32 CountDownToZero(uint32& count)
{
    // Without the test, one surplus call at 0 would wrap to 0xFFFFFFFF and leave saving disabled
    // or the UI locked.
    if (count > 0)
        --count;
    return count;
}
} // namespace

uint32 cVQMCity::GetCitySerialNumber() const
{
    return mCitySerialNumber;
}

void cVQMCity::SetCitySerialNumber(uint32 serial)
{
    mCitySerialNumber = serial;
}

uint32 cVQMCity::GetNewOccupantSerialNumber()
{
    // The counter holds the last number given out: at 41, the call stores and returns 42.
    return ++mOccupantSerialCounter;
}

bool cVQMCity::GetOriginalLanguageAndCountry(int& language, int& country) const
{
    language = mOriginalLanguage;
    country = mOriginalCountry;
    return true;
}

bool cVQMCity::GetLastLanguageAndCountry(int& language, int& country) const
{
    language = mLastLanguage;
    country = mLastCountry;
    return true;
}

bool cVQMCity::GetCitySaveFilePath(cIHBString& path) const
{
    path = mSaveFilePath;
    return true;
}

bool cVQMCity::SetCitySaveFilePath(const cIHBString& path)
{
    mSaveFilePath = path;
    return true;
}

bool cVQMCity::GetCityName(cIHBString& name) const
{
    name = mCityName;
    return true;
}

// The message is posted even if the new name equals the old one. The flag behind
// GetCityNameChanged isn't touched here; it is set separately.
bool cVQMCity::SetCityName(const cIHBString& name)
{
    Rename(mCityName, mFirstCityName, name, kMaxNameLength);
    PostNameMessage(kMsgCityNameChanged);
    return true;
}

bool cVQMCity::GetCityNameChanged() const
{
    return mbCityNameChanged;
}

void cVQMCity::SetCityNameChanged(bool changed)
{
    mbCityNameChanged = changed;
}

bool cVQMCity::GetMayorName(cIHBString& name) const
{
    name = mMayorName;
    return true;
}

bool cVQMCity::SetMayorName(const cIHBString& name)
{
    Rename(mMayorName, mFirstMayorName, name, kMaxNameLength);
    PostNameMessage(kMsgMayorNameChanged);
    return true;
}

bool cVQMCity::GetCityDescription(cIHBString& text) const
{
    text = mDescription;
    return true;
}

bool cVQMCity::SetCityDescription(const cIHBString& text)
{
    Rename(mDescription, mFirstDescription, text, kMaxDescriptionLength);
    return true;
}

// Keeps the name held before the first change, then stores the new one cut to maxLength. Renaming
// A to B and then to C leaves first at A. The copy has to come first, because the next step
// overwrites current. While current is still empty, first stays empty too and is filled by a later
// rename.
void cVQMCity::Rename(cJXString& current, cJXString& first, const cIHBString& name, uint32 maxLength)
{
    if (first.Strlen() == 0)
        first = current;
    VQMLimitStringLength(name, current, maxLength);
}

void cVQMCity::PostNameMessage(uint32 type)
{
    if (WL::spMS2)
        WL::spMS2->MessagePost(CityMessage(type, this), false);
}

uint32 cVQMCity::GetBirthDate() const
{
    return mBirthDate;
}

void cVQMCity::SetBirthDate(uint32 dayNumber)
{
    mBirthDate = dayNumber;
}

bool cVQMCity::GetEstablished() const
{
    return mbEstablished;
}

void cVQMCity::SetEstablished(bool established)
{
    // Stops a repeated call from sending the message and telling the simulator again.
    if (established == mbEstablished)
        return;
    // Set before the message goes out, so a receiver that asks the city gets the new state.
    mbEstablished = established;
    if (WL::spMS2)
        WL::spMS2->MessageSend(CityMessage(established ? kMsgCityEstablished : kMsgCityUnestablished, this));
    if (cIVQMSimulator* simulator = GetSimulator())
        simulator->SetCityEstablished(established);
}

cIVQMCity::DifficultyLevel cVQMCity::GetDifficultyLevel() const
{
    return mDifficultyLevel;
}

// The unsigned cast also turns away negative values. A rejected level leaves the old one in place.
void cVQMCity::SetDifficultyLevel(DifficultyLevel level)
{
    // A level the game does not know would be saved and read back as another.
    if (uint32(level) <= kHardestDifficulty)
        mDifficultyLevel = level;
}

void cVQMCity::GetWorldPosition(float& x, float& y) const
{
    x = mWorldPositionX;
    y = mWorldPositionY;
}

// Values out of range are pulled to the nearest limit: 200 and -95 become 180 and -90.
void cVQMCity::SetWorldPosition(float x, float y)
{
    mWorldPositionX = std::clamp(x, -180.0f, 180.0f);
    mWorldPositionY = std::clamp(y, -90.0f, 90.0f);
}

float cVQMCity::GetWorldBaseElevation() const
{
    return mWorldBaseElevation;
}

void cVQMCity::SetWorldBaseElevation(float elevation)
{
    mWorldBaseElevation = elevation;
}

uint32 cVQMCity::GetWorldHemisphere() const
{
    // A position of exactly 0 counts as 2.
    return mWorldPositionY > 0.0f ? 1 : 2;
}

uint32 cVQMCity::GetCitySizeType() const
{
    // Only the X count decides, and any count other than 64 or 128 gives 2.
    switch (mCellCountX)
    {
    case 64:
        return 0;
    case 128:
        return 1;
    default:
        return 2;
    }
}

bool cVQMCity::SetSize(float x, float z)
{
    if (mbInitialized)
        return false;
    mSizeX = x;
    mSizeZ = z;
    // The cast drops a partial cell while mSizeX keeps the full length. If cells were 16 wide,
    // 1030 would give 64 cells, just as 1024 does.
    mCellCountX = int32(x * kInverseCellWidth);
    mCellCountZ = int32(z * kInverseCellWidth);
    return true;
}

float cVQMCity::SizeX() const
{
    return mSizeX;
}

float cVQMCity::SizeZ() const
{
    return mSizeZ;
}

float cVQMCity::CellWidthX() const
{
    return mCellWidthX;
}

float cVQMCity::CellWidthZ() const
{
    return mCellWidthZ;
}

int32 cVQMCity::CellCountX() const
{
    return mCellCountX;
}

int32 cVQMCity::CellCountZ() const
{
    return mCellCountZ;
}

void cVQMCity::PositionToCell(float x, float z, int& cellX, int& cellZ) const
{
    // Floor matters for negative positions: half a cell below 0 becomes cell -1, which
    // CellIsInBounds rejects, where a plain cast would give the valid cell 0.
    cellX = int(std::floor(x * kInverseCellWidth));
    cellZ = int(std::floor(z * kInverseCellWidth));
}

void cVQMCity::CellCornerToPosition(int cellX, int cellZ, float& x, float& z) const
{
    x = float(cellX) * mCellWidthX;
    z = float(cellZ) * mCellWidthZ;
}

void cVQMCity::CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const
{
    // The centre of cell 3 lies 3.5 cell widths along. PositionToCell leads back to the same cell
    // only while mCellWidthX and mCellWidthZ agree with kInverseCellWidth.
    x = (float(cellX) + 0.5f) * mCellWidthX;
    z = (float(cellZ) + 0.5f) * mCellWidthZ;
}

bool cVQMCity::LocationIsInBounds(float x, float z) const
{
    // The far edge is outside: x equal to mSizeX would fall in the cell after the last one.
    return x >= 0.0f && x < mSizeX && z >= 0.0f && z < mSizeZ;
}

bool cVQMCity::CellIsInBounds(int cellX, int cellZ) const
{
    return cellX >= 0 && cellX < mCellCountX && cellZ >= 0 && cellZ < mCellCountZ;
}

bool cVQMCity::CellCornerIsInBounds(int cellX, int cellZ) const
{
    // Corners run one further than cells, hence the <=: 64 cells have corners 0 to 64.
    return cellX >= 0 && cellX <= mCellCountX && cellZ >= 0 && cellZ <= mCellCountZ;
}

// Calls nest: after two DisableSave calls, saving stays disabled until EnableSave has been called
// twice. The return value is the number of holds left.
uint32 cVQMCity::EnableSave()
{
    return CountDownToZero(mSaveDisableCount);
}

uint32 cVQMCity::DisableSave()
{
    return ++mSaveDisableCount;
}

bool cVQMCity::IsSaveDisabled() const
{
    return mSaveDisableCount != 0;
}

uint32 cVQMCity::UIIncreaseLockCount()
{
    return ++mUILockCount;
}

uint32 cVQMCity::UIDecreaseLockCount()
{
    // Pairs with UIIncreaseLockCount in the same way and stops at 0.
    return CountDownToZero(mUILockCount);
}

uint32 cVQMCity::UIGetLockCount() const
{
    return mUILockCount;
}
