#include "VQMRes/Editors/cKZPropertyView.h"

#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "VQMLib/Properties/cIKZProperty.h"

cKZPropertyView::cKZPropertyView(cIKZProperty& property, uint32 exemplarType)
    : mProperty(property), mExemplarType(exemplarType)
{
}

cKZPropertyView::~cKZPropertyView() = default;

void cKZPropertyView::processINI()
{
    cKZPropertyCatalog::processINI();
}

const cKZPropertyView::tPropertyInfo* cKZPropertyView::GetPropertyInfo(uint32 propertyID)
{
    return cKZPropertyCatalog::Find(propertyID);
}

bool cKZPropertyView::GetValueEditor(uint32, cIHBVariant*, uint32, void**)
{
    return false;
}

void cKZPropertyView::GetPropertyNameStr(uint32 propertyID, cJXString& name)
{
    name.Sprintf("0x%08X", propertyID);
}

void cKZPropertyView::GetPropertyValueStr(uint32, const cIHBVariant&, cJXString& text)
{
    text = "???";
}

bool cKZPropertyView::GetPropertyValueMap(uint32, std::map<uint8, cJXString>&)
{
    return false;
}

bool cKZPropertyView::GetPropertyValueMap(uint32, std::map<uint32, cJXString>&)
{
    return false;
}

bool cKZPropertyView::GetHelpText(uint32, cJXString& text)
{
    text = "";
    return false;
}

bool cKZPropertyView::IsVariableLengthArray(uint32)
{
    return false;
}

bool cKZPropertyView::getResource(const cIHBVariant&, uint32, void**)
{
    return false;
}

bool cKZPropertyView::CreateByClassID(uint32, uint32, void**)
{
    return false;
}

bool cKZPropertyView::createButton(cIHBWinBtn*&, uint32, uint32, uint32, const cJXString&)
{
    return false;
}

bool cKZPropertyView::createLabel(cIHBWinText*&, const cJXString&, uint32, cIHBFont*)
{
    return false;
}

bool cKZPropertyView::createLineInput(int, int, cIHBWin*, uint32, const cJXString&, uint32)
{
    return false;
}

bool cKZPropertyView::createSpinner(int, int, cIHBWin*, uint32, int, int, int)
{
    return false;
}

bool cKZPropertyView::Init()
{
    return cHBWin::Init();
}

bool cKZPropertyView::Shutdown()
{
    return cHBWin::Shutdown();
}

bool cKZPropertyView::HBPaint()
{
    return cHBWin::HBPaint();
}

bool cKZPropertyView::HBOnCommand(uint32 message, uint64 data)
{
    return cHBWin::HBOnCommand(message, data);
}

bool cKZPropertyView::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    return cHBWin::HBOnKeyDown(key, modifiers);
}

bool cKZPropertyView::HBOnKeyUp(uint32 key, uint32 modifiers)
{
    return cHBWin::HBOnKeyUp(key, modifiers);
}

bool cKZPropertyView::HBOnMouseDownL(int32, int32, uint32)
{
    return true;
}

bool cKZPropertyView::doButtonPress(uint32)
{
    return false;
}

void cKZPropertyView::assignValuesToProperty(uint32) {}

void cKZPropertyView::KillSelf(uint32) {}

void cKZPropertyView::mapPropertiesToViews(int, int, int, int) {}

void cKZPropertyView::ShowEditorOfSelection() {}

void cKZPropertyView::ForwardKey(uint32, uint32, uint32) {}
