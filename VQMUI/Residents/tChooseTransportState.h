#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

// What the resident panel keeps of its choose-transport dialog: the models
// listed and the page shown while it runs, and the car class and chosen
// model from one opening to the next.
struct tChooseTransportState
{
    static constexpr int32 kCarsPerPage = 28;
    static constexpr int32 kPedestriansPerPage = 14;
    // The dialog's layouts and windows.
    static constexpr uint32 kCarLayout = 0x4BF325E8;
    static constexpr uint32 kPedestrianLayout = 0xABFAEF15;
    static constexpr uint32 kDialogID = 0xCBF32603;
    static constexpr uint32 kResidentName = 0xABF32693;
    static constexpr uint32 kClassButtons = 0x2C201CB0;
    static constexpr uint32 kClassCount = 3;
    static constexpr uint32 kFirstModelButton = 0x34560000;
    static constexpr uint32 kModelButtonCount = 28;
    static constexpr uint32 kModelPictures = 0x23450000;
    static constexpr uint32 kPageButtons = 0xCC07EA2D;
    static constexpr int32 kPageButtonCount = 6;
    static constexpr uint32 kPreviousPage = 0x6BFAFA68;
    static constexpr uint32 kNextPage = 0x6BFAFA6E;
    static constexpr uint32 kAccept = 0x6BF326D1;
    static constexpr uint32 kCancels[2] = {0xABF326DA, 0x2BF3269B};

    int32 modelCount = 0;
    int32 modelsPerPage = kCarsPerPage;
    int32 modelPage = 0;
    int32 firstPageNumber = 0;
    uint32 selectedModel = kFirstModelButton;
    // 0 to 2: the wealth class of the cars listed.
    int32 carClass = 0;
    bool pedestrian = false;
    cJXAutoRefCount<cIKZResExemplar> chosenModel;
};
