/*
 * Declares a reference-counted set of command parameters, each a cJXVariant under a 32-bit ID,
 * that is deleted on its last release.
 */
#pragma once
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"

#include <map>

class cHBCommandParameterSet
    : public cJXCountedObject<cHBCommandParameterSet, eJXLastRelease::kDelete, cIHBCommandParameterSet>
{
public:
    // It answers kIIDSet too, as the interface.
    using tFaces = tJXFaces<tJXFace<cIHBCommandParameterSet, kIIDSet>, cIHBCommandParameterSet>;
    cHBCommandParameterSet() = default;
    cHBCommandParameterSet(const cHBCommandParameterSet&) = delete;
    cHBCommandParameterSet& operator=(const cHBCommandParameterSet&) = delete;

    uint32 GetParameterCount() const override;
    void SetParameterCount(uint32 count) override;
    cIHBVariant& operator[](uint32 id) override;
    cIHBVariant* GetParameter(uint32 id) override;
    void SetParameter(uint32 id, const cIHBVariant& value) override;
    void AppendParameter(const cIHBVariant& value) override;
    void RemoveParameter(uint32 id) override;
    void SetStatusParameterValue(int32 status) override;
    bool CompareParameterString(uint32 id, const char* text, bool caseSensitive) override;
    bool ValidateParameter(uint32 id, uint32 type) override;
    uint32 GetFirstParameterID() const override;
    uint32 GetNextParameterID(uint32 id) const override;

private:
    // Private, so that outside code has to go through the count and cannot delete the set or put
    // it on the stack.
    ~cHBCommandParameterSet() override = default;
    static bool HoldsText(const cJXVariant& value, const char* text, bool caseSensitive);

    // The order by ID matters: appending, shrinking and stepping to the next ID rely on it.
    std::map<uint32, cJXVariant> mParameters;
    // What operator[] refers to for a missing ID, since it has to return a reference.
    cJXVariant mNullParameter;
};
