#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "KZLua/cIKZLua.h"

// The application's record of the tutorials: which tutorial numbers exist
// and whether each is still to be played.
// Waits for: the tutorial registry's content (`cVQMTutorialRegistry::cItem`)
class cVQMTutorialRegistry
{
public:
    // One tutorial of a region.
    class cItem;

    // The numbers that saved cities of an older form stored.
    static constexpr int32 kFirstTutorial = int32(0x8A5B7A6C);
    static constexpr int32 kSecondTutorial = int32(0xEA5D6DC8);

    bool Init();
    bool Shutdown();
    // The advisors' interpreter, or null when it goes. False for null or
    // the interpreter already held.
    bool SetLua(cIKZLua* lua);
    // Null when no tutorial has the number.
    cItem* GetItem(int32 number);
    // False when no tutorial has the number or its flag is already so.
    bool SetActive(int32 number, bool active);
    // 0 and 1 give the two first tutorials' numbers; other values stay.
    static int32 WhichToGUID(int32 value);

private:
    cJXAutoRefCount<cIKZLua> mpLua;
};
