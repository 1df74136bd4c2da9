#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

// Every property of one holder copied onto another, as a building takes its
// exemplar's.
inline void CopyPropertiesOnto(const cIKZPropertyHolder& from, cIKZPropertyHolder& to)
{
    from.EnumProperties([](cIKZProperty* property, void* onto)
                        { static_cast<cIKZPropertyHolder*>(onto)->CopyAddProperty(property, false); },
                        &to);
}

// The exemplars of a freshly written folder by instance, copied out of it so
// that they outlive the framework that read them; a failure for each key the
// folder does not answer.
inline std::map<uint32, cJXAutoRefCount<cKZPropertyHolder>>
ReadWrittenExemplarCopies(const char* suffix, const std::vector<cHBPersistResourceKey>& keys)
{
    std::map<uint32, cJXAutoRefCount<cKZPropertyHolder>> copies;
    cWrittenDataPackage data(suffix, std::vector<const char*>{});
    EXPECT_TRUE(data.IsOpen() && data.OpenAllPackages() && data.ReadExemplars()) << data.Failure();
    for (const cHBPersistResourceKey& key : keys)
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        if (!data.Manager()->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr))
        {
            ADD_FAILURE() << std::hex << "no exemplar " << key.group << ", " << key.instance;
            continue;
        }
        cJXAutoRefCount<cKZPropertyHolder> copy(new cKZPropertyHolder);
        CopyPropertiesOnto(*exemplar->AsIKZPropertyHolder(), *copy);
        copies[key.instance] = copy;
    }
    return copies;
}
