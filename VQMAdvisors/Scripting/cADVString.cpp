/*
 * Binds an advice text to its resource by parsing the script's "text@" name into the instance of
 * the key. Construction and both FromScriptText forms go through init.
 */
#include "VQMAdvisors/Scripting/cADVString.h"

#include <cstdio>

cADVString::cADVString(const char* text)
{
    init(text);
}

cIHBString& cADVString::operator=(const cIHBString& other)
{
    return cWLString::operator=(other);
}

uint32 cADVString::InstanceOf(const char* text)
{
    if (!text)
        return 0;
    unsigned int instance = 0;
    int signedInstance = 0;
    // The "0x" form must come first: the next format's width of 8 would count the prefix and lose
    // two of eight digits. "text@10" names instance 16.
    if (std::sscanf(text, "text@0x%08x", &instance) == 1 || std::sscanf(text, "text@%08x", &instance) == 1 ||
        std::sscanf(text, "text@%u", &instance) == 1)
        return instance;
    if (std::sscanf(text, "text@%i", &signedInstance) == 1)
        return uint32(signedInstance);
    return 0;
}

void cADVString::init(const char* text, int)
{
    SetKey({kTextType, kTextGroup, InstanceOf(text)});
}

void cADVString::FromScriptText(const char* text)
{
    init(text);
}

void cADVString::FromScriptText(const char* text, uint32)
{
    init(text);
}

uint32 cADVString::GetInstance() const
{
    cHBPersistResourceKey key;
    GetKey(key);
    return key.instance;
}
