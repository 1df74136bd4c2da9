#pragma once
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQMRes/Editors/KZEditorControls.h"
#include "VQMRes/Editors/cIKZValueEditView.h"
#include "VQMRes/Editors/cKZPropertyView.h"
#include "VQMRes/tests/Editors/IngredientsFile.h"
#include "VQMRes/tests/JoinResourceLibDirector.h"

#include <gtest/gtest.h>

#include <vector>

// The editor classes by name, as a catalog's aliases.
constexpr const char* kEditorAliases = R"([Aliases]
StringText=0x671E972A
Sint64Text=0x490E01A7
Uint32Text=0xC71E972F
Sint32Text=0x471E9733
BoolText=0x47C35AFC
Sint8Text=0x471E9737
Uint8Text=0xC71E973C
Float32Text=0xC71E9740
Spinner=0x871E9744
Uint32Combo=0x8739DFC1
Uint8Combo=0x87C34EDA
Grid=0x0A09AC46
Uint32Map=0xA73A2F21
)";

// Windows and controls (see ControlTestBed) with the resource library's
// classes and a catalog of the given properties; modal ends are noted.
struct EditorBed : ControlTestBed
{
    explicit EditorBed(const char* properties) : mCatalog(std::string(kEditorAliases) + properties)
    {
        windows = ending;
    }
    void SetUp() override
    {
        JoinResourceLibDirector();
        ControlTestBed::SetUp();
        controls->SetSystemFont(int(KZEditorControls::kSystemFontID), font);
    }

    // The property's editor holding value (the catalog default when null),
    // 300 by 400, added to the bed's parent window.
    cJXAutoRefCount<cIKZValueEditView> Editor(uint32 id, const cIHBVariant* value = nullptr)
    {
        cJXAutoRefCount<cIKZValueEditView> editor;
        cJXVariant copy;
        if (value)
            copy.CopyFrom(*value);
        EXPECT_TRUE(cKZPropertyView::GetValueEditor(id, value ? &copy : nullptr, cIKZValueEditView::kIID,
                                                    editor.AsPPVoidParam()));
        if (editor)
        {
            editor->AsIHBWin()->SetArea(0, 0, 300, 400);
            EXPECT_TRUE(parent->ChildAdd(editor->AsIHBWin()));
        }
        return editor;
    }
    template <class T> static std::vector<T> Values(const cIHBVariant& value)
    {
        std::vector<T> values;
        const T* data = static_cast<const T*>(value.RefVoid());
        for (uint32 index = 0; data && index < value.GetCount(); ++index)
            values.push_back(data[index]);
        return values;
    }
    template <class T> static cJXVariant Array(std::vector<T> elements, uint16 elementType)
    {
        return cJXVariant(elements.data(), uint32(elements.size() * sizeof(T)), elementType);
    }

    cIngredientsFile mCatalog;
    cJXAutoRefCount<cEndNotingWinMgr> ending{new cEndNotingWinMgr};
};
