#pragma once
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"

#include <memory>
#include <vector>

// A new exemplar under the key, kept by the test's list and found through the
// resource manager, its type property (typeProperty) holding the type given.
inline cKZPropertyHolder& ListExemplar(cListingResourceManager& resources,
                                       std::vector<std::unique_ptr<cFakeExemplar>>& exemplars,
                                       const cHBPersistResourceKey& key, uint32 typeProperty,
                                       uint32 exemplarType)
{
    auto& exemplar = exemplars.emplace_back(std::make_unique<cFakeExemplar>(key));
    resources.mObjects[key] = exemplar.get();
    cKZPropertyHelp::SetPropertyValue(&exemplar->mProperties, typeProperty, exemplarType);
    return exemplar->mProperties;
}
