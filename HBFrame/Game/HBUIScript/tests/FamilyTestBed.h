#pragma once
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControlSet.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptServiceResourceFactory.h"
#include "HBFrame/Game/HBUIScript/tests/LayoutResourceFactory.h"
#include "HBFrame/Game/HBUIScript/tests/LayoutTestBed.h"
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

// The layout test bed with the UI script service running and answering
// images and texts from `resources`: layouts run as text and their windows join the main
// window, held until the test ends.
struct FamilyTestBed : LayoutTestBed
{
    void SetUp() override
    {
        LayoutTestBed::SetUp();
        cIHBSystemService* service = nullptr;
        ASSERT_TRUE(registry->GetClassObject(cHBUIScriptService::kCLSID, cIHBSystemService::kIID,
                                             reinterpret_cast<void**>(&service)));
        ASSERT_TRUE(framework.Start(service));
        scripts = dynamic_cast<cHBUIScriptService*>(service);
        service->Release();
        scripts->SetResourceFactory(resources);
    }
    void TearDown() override
    {
        built.clear();
        LayoutTestBed::TearDown();
    }

    // Runs the layout and answers its window of the ID, null when there is
    // none of the class.
    template <class T> T* Build(const std::string& layout, uint32 id = 1)
    {
        if (cIHBScriptableControlSet* set = scripts->ExecuteScriptString(cJXString(layout.c_str())))
        {
            built.emplace_back(set);
            set->Release(); // the list holds it
        }
        return dynamic_cast<T*>(main->GetChildWindowFromIDRecursive(id));
    }

    // The 12 bytes of a resource-key parameter or the 8 of a group-and-
    // instance one, as the layout reader writes them.
    static std::vector<uint8> KeyBytes(std::vector<uint32> numbers)
    {
        std::vector<uint8> bytes(numbers.size() * 4);
        std::memcpy(bytes.data(), numbers.data(), bytes.size());
        return bytes;
    }

    cJXAutoRefCount<cLayoutResourceFactory> resources{new cLayoutResourceFactory};
    cHBUIScriptService* scripts = nullptr;
    std::vector<cJXAutoRefCount<cIHBScriptableControlSet>> built;
};
