/*
 * Pairs the class ID of the image factory, the reader and the writer with its creating function,
 * in a static director that outlives its callers.
 */
#include "HBFrame/Pictavo/cPVCOMDirector.h"

#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/cHBPictavoReader.h"
#include "HBFrame/Pictavo/cHBPictavoWriter.h"

cPVCOMDirector::cPVCOMDirector()
{
    AddCls(cHBPictavoFactory::kCLSID, &ZADID_CreatecHBPictavoFactory);
    AddCls(cHBPictavoReader::kCLSID, &ZADID_CreatecHBPictavoReader);
    AddCls(cHBPictavoWriter::kCLSID, &ZADID_CreatecHBPictavoWriter);
}

cPVCOMDirector* GetPictavoCOMDllDirector()
{
    static cPVCOMDirector director;
    return &director;
}
