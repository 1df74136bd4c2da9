/*
 * Asks the language manager for the folder name, using "English" if the manager is absent, fails
 * or gives an empty name.
 */
#include "VQM000App/App/VQMLanguageFolderName.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"

cJXString VQMLanguageFolderName()
{
    cJXString name;
    cIHBLanguageManager* languages = JX::LM();
    if (!languages || !languages->GetLanguageDirectoryName(name, 0) || name.Strlen() == 0)
        name.FromChar("English");
    return name;
}
