/*
 * Reads fields of a global Lua table, or of one numbered entry in it. The constructor leaves that
 * table on top of the stack, each read pops what it pushed so the table is on top again, and the
 * destructor restores the first height. Nothing else may leave values on the stack while a reader
 * lives.
 */
#include "VQMAdvisors/Scripting/cTablePropertyReader.h"

#include "KZLua/cIKZLua.h"

#include <cmath>
#include <limits>

cTablePropertyReader::cTablePropertyReader(cIKZLua* lua, const char* table, int32 index)
    : mpLua(lua), mIndex(index)
{
    if (!mpLua)
        return;
    mTop = mpLua->GetTop();
    mpLua->GetGlobal(table);
    mbExists = index >= 0 && mpLua->GetN(-1) >= index;
    // Index 0 stands for the global table itself, which is already on top.
    if (index == 0)
        return;
    if (!mpLua->IsTable(-1))
    {
        mbExists = false;
        return;
    }
    mpLua->PushNumber(index);
    mpLua->GetTable(-2);
    // Both must hold: the index lies within the table's count and the entry is itself a table.
    mbExists = mbExists && mpLua->IsTable(-1);
}

cTablePropertyReader::~cTablePropertyReader()
{
    if (mpLua)
        mpLua->SetTop(mTop);
}

bool cTablePropertyReader::PushField(const char* key)
{
    if (!mbExists || !mpLua->IsTable(-1))
        return false;
    // GetTable replaces the key with its value. On true that value stays on the stack, and the
    // caller must pop it.
    mpLua->PushString(key);
    mpLua->GetTable(-2);
    if (mpLua->IsNil(-1))
    {
        mpLua->Pop(1);
        return false;
    }
    return true;
}

int32 cTablePropertyReader::ReadNumberOnTop()
{
    const double value = mpLua->ToNumber(-1);
    mpLua->Pop(1);
    // A script's number may be anything: out-of-range values read as 0.
    if (!std::isfinite(value) || value >= 4294967296.0 || value <= -2147483649.0)
        return 0;
    // Large unsigned IDs wrap into the 32-bit word the scripts mean.
    return int32(uint32(int64(std::trunc(value))));
}

int32 cTablePropertyReader::GetNumber(const char* key)
{
    return PushField(key) ? ReadNumberOnTop() : 0;
}

bool cTablePropertyReader::GetNumber(const char* key, int32& out)
{
    if (!PushField(key))
        return false;
    out = ReadNumberOnTop();
    return true;
}

bool cTablePropertyReader::GetScalar(const char* key, int32& out)
{
    if (!PushField(key))
        return false;
    if (!mpLua->IsString(-1))
    {
        // The value is popped and out keeps what the caller put there.
        mpLua->Pop(1);
        return false;
    }
    out = ReadNumberOnTop();
    return true;
}

int32 cTablePropertyReader::GetNumber(int32 key)
{
    if (!mbExists || !mpLua->IsTable(-1))
        return 0;
    mpLua->PushNumber(key);
    mpLua->GetTable(-2);
    return ReadNumberOnTop();
}

const cJXString& cTablePropertyReader::GetString(const char* key)
{
    // The returned reference is to this one member, so the next GetString call overwrites an
    // earlier result.
    mString.FromChar("");
    if (!PushField(key))
        return mString;
    if (mpLua->IsString(-1))
        mString.FromChar(mpLua->ToString(-1), uint32(mpLua->Strlen(-1)));
    mpLua->Pop(1);
    return mString;
}
