#pragma once
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"

// An application that keeps its preferences in memory and counts saves.
class cPreferencesApp : public cNullVQMApp
{
public:
    VQMPreferences* GetPreferences() override { return &mPreferences; }
    bool SavePreferences() override
    {
        ++mSaves;
        return true;
    }

    VQMPreferences mPreferences;
    int mSaves = 0;
};
