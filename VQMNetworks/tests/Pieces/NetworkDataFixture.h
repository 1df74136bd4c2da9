/*
 * Gives network data tests their two sources of input: exemplars found by key through WL::spRM,
 * and ini files made from text. A test adds an exemplar, fills the property holder it gets back
 * with the static setters, and then runs the code that looks the key up. SetUp must have run
 * first, since it prepares the folder and publishes the resource manager.
 */
#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyFilter.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

// Exemplars built in code behind the resource manager accessor, and ini
// files written to a folder of the test's own.
class NetworkDataFixture : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        WL::spRM = &mResources;
    }
    void TearDown() override
    {
        WL::spRM = nullptr;
        TempFolder::TearDown();
    }

    cKZPropertyHolder& AddExemplar(const cHBPersistResourceKey& key)
    {
        // A deque keeps its elements in place as it grows, so the pointer filed under the key and
        // the holder returned stay valid when more exemplars are added. Adding a key again makes
        // the newer exemplar the one found.
        cFakeExemplar& exemplar = mExemplars.emplace_back(key);
        mResources.mObjects[key] = &exemplar;
        return exemplar.mProperties;
    }

    std::unique_ptr<cJXIniFile> Ini(const std::string& text)
    {
        // The counter gives each file its own name, data0.ini, data1.ini and so on, so one test
        // can hold several.
        const std::string name = "data" + std::to_string(mIniCount++) + ".ini";
        WriteBytes(name, text);
        return std::make_unique<cJXIniFile>(JXPath(name));
    }

    template <class T> static void SetArray(cKZPropertyHolder& holder, uint32 id, std::vector<T> values)
    {
        cJXVariant value;
        // Chosen at compile time, so only the call that fits T is compiled. Any T but float goes
        // in as uint32.
        if constexpr (std::is_same_v<T, float>)
            value.RefFloat32(values.data(), uint32(values.size()));
        else
            value.RefUint32(values.data(), uint32(values.size()));
        holder.AddProperty(id, &value, false);
    }
    static void SetFloat(cKZPropertyHolder& holder, uint32 id, float value)
    {
        cJXVariant variant;
        variant.SetValFloat32(value);
        holder.AddProperty(id, &variant, false);
    }

    cListingResourceManager mResources;
    std::deque<cFakeExemplar> mExemplars;
    int mIniCount = 0;
};
