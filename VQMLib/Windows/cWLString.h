#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIKZStringDetokenizer;

// A string that remembers the key of its text resource and can load itself
// in the current language.
class cWLString : public cJXString
{
public:
    cWLString() = default;
    cWLString(const cHBPersistResourceKey& key, bool convertTokens);
    // A text resource of the group and instance.
    cWLString(uint32 group, uint32 instance, bool convertTokens);
    cWLString(const cWLString& other) = default;
    ~cWLString() override = default;

    // Text and key.
    cWLString& operator=(const cWLString& other);
    // The text only; the key stays.
    cIHBString& operator=(const cIHBString& other) override;

    void GetKey(cHBPersistResourceKey& key) const;
    void SetKey(const cHBPersistResourceKey& key);

    // Loads the text of the key. False, with the text emptied, when there is
    // no resource manager or no such text; the detokenizer's outcome does
    // not count.
    bool Load(bool convertTokens, bool htmlClean);
    // Runs the text through the detokenizer (the one given, else the
    // application's) in the HTML clean mode asked for, then restores the
    // detokenizer's own mode.
    void ConvertTokens(cIKZStringDetokenizer* detokenizer, bool htmlClean);

private:
    cHBPersistResourceKey mKey;
};
