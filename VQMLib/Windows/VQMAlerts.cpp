/*
 * Shows alerts to the player and opens the configured web page. Resource errors pick a text by
 * language and go through the general alert, which logs the text before showing it. Failures to
 * open the page are only logged and returned as false.
 */
#include "VQMLib/Windows/VQMAlerts.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/Tools/MacPreferences.h"
#include "Platform/Tools/MacTools.h"
#include "Platform/Tools/OpenURL.h"
#include "VQMLib/Utility/VQMAppLog.h"

#include <iterator>

namespace
{
constexpr uint32 kFirstResourceErrorLanguage = 3;
constexpr uint32 kWebPageAddressSize = 2048;
// Also fills the table's gaps and serves languages outside it.
constexpr const char* kEnglishResourceError =
    "Unable to find game data. This is likely an installation problem or operating system problem.";

// From language 3 on.
constexpr const char* kResourceErrors[] = {
    "Données du jeu introuvables. Il s'agit peut-être d'un problème d'installation ou de système "
    "d'exploitation.",
    "Es können keine Spieldateien gefunden werden. Dies ist wahrscheinlich ein des System- oder "
    "Installationsproblem.",
    "Impossibile trovare i dati del gioco. Probabilmente si tratta di un problema di installazione o del "
    "sistema operativo.",
    "No se encuentran los datos del juego. Puede deberse a un problema de la instalación o del sistema "
    "operativo",
    "Geen spelgegevens gevonden. Dit probleem houdt waarschijnlijk verband met de installatie of met het "
    "besturingssysteem.",
    "Kan ikke finde spil-data. Dette er formentlig et problem med installationen eller operativ systemet.",
    "Kan inte hitta speldata. Felet orsakades antagligen av ett installationsproblem eller ett problem med "
    "operativsystemet.",
    "Kan ikke finne spilldata. Dette er sannsynligvis et problem med installasjonen eller operativsystemet.",
    "Pelitiedostoja ei löydy. Kyseessä on todennäköisesti joko asennusongelma tai käyttöjärjestelmän "
    "toimintaan liittyvä ongelma.",
    kEnglishResourceError, // 12
    kEnglishResourceError, // 13
    "Não foi possível encontrar os dados do jogo. Provavelmente ocorreu um erro durante a instalação, ou com "
    "seu sistema operacional.",
    "ゲームデータを発見できません。インストールもしくはＯＳに問題が発生したようです。",
    "Nie można odnaleźć zainstalowanej gry. Powodem może być niepoprawna instalacja gry bądź błąd systemu "
    "operacyjnego.",
    "无法找到游戏档案夹，似乎发生安装问题或作业系统的问题。",
    "找不到遊戲檔案夾，似乎發生安裝問題或作業系統的問題。",
    "ไม่พบข้อมูลเกม ปัญหาอาจเกิดจากการติดตั้งไม่ถูกต้อง หรือระบบปฏิบัติการมีปัญหา",
    "게임 데이터를 찾을 수 없습니다. 설치가 잘못되었거나 OS와 관련된 문제가 있습니다.",
};
} // namespace

// The second string is not used. Logging comes first, so the text is already handed to the log
// when the box appears.
void VQMOSMessageBoxAlert(const cIHBString& text, const cIHBString&)
{
    VQMAppLogNote("Alert", text);
    MacTools::MessageBoxA(text.ToChar(), false);
}

// Has no effect: alerts keep appearing after this call.
void VQMDisableOSMessageBoxAlerts() {}

const char* VQMResourceErrorText(uint32 languageID)
{
    // Language 3 gives index 0, and 20 gives 17, the last entry; 21 gives 18 and falls back to
    // English. Below 3 the unsigned subtraction wraps to a huge index, which the range tests turn
    // away. Adding or removing an entry in the middle of the table would shift the languages after
    // it.
    const uint32 index = languageID - kFirstResourceErrorLanguage;
    return languageID >= kFirstResourceErrorLanguage && index < std::size(kResourceErrors)
               ? kResourceErrors[index]
               : kEnglishResourceError;
}

void VQMDisplayResourceError(uint32 languageID)
{
    VQMOSMessageBoxAlert(cJXString(VQMResourceErrorText(languageID)), cJXString());
}

// Both arguments are ignored: the page opened is the one stored in the preferences, whatever
// address the caller passes.
bool VQMViewExternalWebBrowser(const cJXString&, bool)
{
    char address[kWebPageAddressSize];
    MacPreferences::GetString(kVQMWebPageAddressKey, address, sizeof address, "");
    // An empty address is reported by its preference key, since there is no address to show, and
    // the browser is not started.
    if (address[0] == '\0')
    {
        VQMAppLogNote("No web page address is set in the preferences", cJXString(kVQMWebPageAddressKey));
        return false;
    }
    // True means only that the opener accepted the address, not that the page loaded.
    if (!QRT_OpenURL(address))
    {
        VQMAppLogNote("The web browser could not be started for", cJXString(address));
        return false;
    }
    return true;
}
