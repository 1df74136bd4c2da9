#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBVariant;

// The inputs or outputs of a command: variants by ascending parameter ID.
class cIHBCommandParameterSet : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4B8C39E4;
    static constexpr uint32 kIIDSet = 0x4B8C39E5;
    // Holds a command's result as a 32-bit signed value.
    static constexpr uint32 kStatusParameterID = 0x2B999D2B;
    // Asks CompareParameterString about every parameter.
    static constexpr uint32 kAnyParameterID = 0xFFFFFFFE;
    static constexpr uint32 kNoParameterID = 0xFFFFFFFF;
    static constexpr uint32 kAnyType = 0xFF;

    virtual uint32 GetParameterCount() const = 0;
    // Appends empty parameters or drops those with the highest IDs.
    virtual void SetParameterCount(uint32 count) = 0;
    // An absent ID gives an empty variant owned by the set.
    virtual cIHBVariant& operator[](uint32 id) = 0;
    virtual cIHBVariant* GetParameter(uint32 id) = 0;
    virtual void SetParameter(uint32 id, const cIHBVariant& value) = 0;
    virtual void AppendParameter(const cIHBVariant& value) = 0;
    virtual void RemoveParameter(uint32 id) = 0;
    virtual void SetStatusParameterValue(int32 status) = 0;
    virtual bool CompareParameterString(uint32 id, const char* text, bool caseSensitive) = 0;
    virtual bool ValidateParameter(uint32 id, uint32 type) = 0;
    virtual uint32 GetFirstParameterID() const = 0;
    // The next larger ID after one that is present, else kNoParameterID.
    virtual uint32 GetNextParameterID(uint32 id) const = 0;

    ~cIHBCommandParameterSet() override = default;
};
