/*
 * Lets dispatch tests listen in on what a dispatch tells its resident: messages arrive at
 * DoMessage, are kept as notes in order of arrival, and are counted by code with Heard.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/tests/Utility/NullVQMMyZell.h"

#include <utility>
#include <vector>

// A resident that only hears its dispatch: it keeps each notification's
// code and first two words, and answers the sex and wealth a test sets.
class cFakeMyZellOwner : public cNullVQMMyZell, public cIHBMessageTarget2
{
public:
    struct cNote
    {
        uint32 code;
        uint32 a;
        uint32 b;
    };

    // The two interfaces are separate bases at different addresses, so the pointer is cast to the
    // one asked for before it is stored as void.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIHBMessageTarget2::kIID)
            *out = static_cast<cIHBMessageTarget2*>(this);
        else if (iid == cIVQMMyZell::kIID)
            *out = static_cast<cIVQMMyZell*>(this);
        else
            return false;
        return true;
    }
    // The test owns this object, so references are not counted and a Release cannot delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }

    bool DoMessage(cIHBMessage2* message) override
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        // A message without the standard interface leaves no note but is still answered with true.
        // The data words are cut to 32 bits.
        if (message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) && standard)
            mNotes.push_back(
                {uint32(standard->GetData1()), uint32(standard->GetData2()), uint32(standard->GetData3())});
        return true;
    }
    // How often the code was heard.
    size_t Heard(uint32 code) const
    {
        size_t count = 0;
        for (const cNote& note : mNotes)
            count += note.code == code;
        return count;
    }

    bool IsMale() override { return mbMale; }
    int32 GetWealth() override { return mWealth; }

    bool IsActive() override { return true; }

    bool mbMale = true;
    int32 mWealth = 1;
    std::vector<cNote> mNotes;
};
