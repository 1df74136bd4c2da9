/*
 * Builds prop exemplars for tests from a small description, so that a test states just what
 * matters to it. The fields struct starts with defaults and is filled through chained setters;
 * MakePropExemplar then turns it into property values on a new resource.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <utility>
#include <vector>

// What a prop exemplar says about its prop; absent parts stay unwritten.
struct PropExemplarFields
{
    const char* name = "prop";
    // Zero stands for no class: the class property is then left off the exemplar, as are an empty
    // size and an empty family list.
    uint32 classID = 0;
    std::vector<float> size;
    std::vector<uint32> families;
    uint32 exemplarType = cVQMPropManager::kPropExemplarType;

    // The setters assign and then return the same object through the comma operator, so they chain
    // on a temporary within one expression.
    PropExemplarFields& Named(const char* text) { return name = text, *this; }
    PropExemplarFields& OfClass(uint32 id) { return classID = id, *this; }
    PropExemplarFields& Sized(std::vector<float> values) { return size = std::move(values), *this; }
    PropExemplarFields& InFamilies(std::vector<uint32> ids) { return families = std::move(ids), *this; }
    PropExemplarFields& OfExemplarType(uint32 type) { return exemplarType = type, *this; }
};

// A new exemplar holding the fields, keyed as given.
inline cJXAutoRefCount<cKZResExemplar> MakePropExemplar(const cHBPersistResourceKey& key,
                                                        const PropExemplarFields& fields)
{
    cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
    exemplar->SetKey(key);
    cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    // The exemplar type and the name are written even when they are defaults, unlike the three
    // conditional properties below.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPropManager::kPropertyExemplarType, fields.exemplarType);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPropManager::kPropertyExemplarName, cJXString(fields.name));
    if (fields.classID)
        cKZPropertyHelp::SetPropertyValue(holder, cVQMPropManager::kPropertyClassID, fields.classID);
    if (!fields.size.empty())
        cKZPropertyHelp::SetPropertyValue(holder, cVQMPropManager::kPropertySize, fields.size);
    if (!fields.families.empty())
        cKZPropertyHelp::SetPropertyValue(holder, cVQMPropManager::kPropertyFamilies, fields.families);
    return exemplar;
}
