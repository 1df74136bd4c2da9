#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

class cIKZLua;

// Reads the fields of a global Lua table (index 0) or of one of its
// elements (index 1 and up). The stack is put back as it was when the
// reader goes.
class cTablePropertyReader
{
public:
    cTablePropertyReader(cIKZLua* lua, const char* table, int32 index);
    cTablePropertyReader(const cTablePropertyReader&) = delete;
    cTablePropertyReader& operator=(const cTablePropertyReader&) = delete;
    ~cTablePropertyReader();

    bool Exists() const { return mbExists; }
    // The field's integer part; 0 when missing or when the reader does not
    // exist.
    int32 GetNumber(const char* key);
    int32 GetNumber(int32 key);
    // The field's integer part into out; false, and out as it was, when the
    // field is missing.
    bool GetNumber(const char* key, int32& out);
    // As GetNumber, but only a number or a string counts as present; a
    // string that is no number reads as 0.
    bool GetScalar(const char* key, int32& out);
    // Empty when missing or when the reader does not exist.
    const cJXString& GetString(const char* key);
    // Pushes the field and answers true, or pushes nothing and answers
    // false when it is nil or the reader does not exist.
    bool PushField(const char* key);

private:
    int32 ReadNumberOnTop();

    cIKZLua* mpLua;
    int mTop = 0;
    int32 mIndex;
    bool mbExists = false;
    cJXString mString;
};
