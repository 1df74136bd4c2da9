#include "HBFrame/Jaxell/Text/JXLanguageNames.h"

#include "HBFrame/Jaxell/Text/JXLanguageSet.h"

namespace
{
using Days = const char* const[7];
using Months = const char* const[12];

constexpr Days kEnglishDays = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr Days kFrenchDays = {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
constexpr Days kGermanDays = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                              "Freitag", "Samstag",  "Sonntag"};
constexpr Days kItalianDays = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};
constexpr Days kSpanishDays = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};
constexpr Days kDutchDays = {"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"};
constexpr Days kDanishDays = {"Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag", "Søndag"};
constexpr Days kFinnishDays = {"Maanantai", "Tiistai",  "Keskiviikko", "Torstai",
                               "Perjantai", "Lauantai", "Sunnuntai"};
constexpr Days kPortugueseDays = {"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira",
                                  "Sexta-feira",   "Sábado",      "Domingo"};
constexpr Days kJapaneseDays = {"月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日", "日曜日"};
constexpr Days kChineseDays = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期天"};
constexpr Days kKoreanDays = {"월요일", "화요일", "수요일", "목요일", "금요일", "토요일", "일요일"};

constexpr Days kEnglishAbbrDays = {"Mon", "Tue", "Wed", "Thur", "Fri", "Sat", "Sun"};
constexpr Days kFrenchAbbrDays = {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"};
constexpr Days kGermanAbbrDays = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
constexpr Days kItalianAbbrDays = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
constexpr Days kSpanishAbbrDays = {"L", "M", "X", "J", "V", "S", "D"};
constexpr Days kDutchAbbrDays = {"Ma", "Di", "Wo", "Do", "Vr", "Za", "Zo"};
constexpr Days kSwedishAbbrDays = {"Mån", "Tis", "Ons", "Tor", "Fre", "Lör", "Sön"};
constexpr Days kFinnishAbbrDays = {"ma", "ti", "ke", "to", "pe", "la", "su"};
constexpr Days kRussianAbbrDays = {"Пн", "Дт", "Ср", "Чт", "Пт", "Сб", "Дс"};
constexpr Days kPortugueseAbbrDays = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
constexpr Days kPolishAbbrDays = {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "N"};
constexpr Days kThaiAbbrDays = {"จ", "อ", "พ", "พฤ", "ษ", "ส", "อา"};

constexpr Months kEnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr Months kFrenchMonths = {"janvier", "Février", "mars",      "avril",   "mai",      "juin",
                                  "juillet", "Août",    "septembre", "octobre", "novembre", "Décembre"};
constexpr Months kGermanMonths = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                  "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
constexpr Months kItalianMonths = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                   "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
constexpr Months kSpanishMonths = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                   "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
constexpr Months kDutchMonths = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                                 "Juli",    "Augustus", "September", "Oktober", "November", "December"};
constexpr Months kDanishMonths = {"januar", "februar", "marts",     "april",   "maj",      "juni",
                                  "juli",   "august",  "september", "oktober", "november", "december"};
constexpr Months kSwedishMonths = {"Januari", "Februari", "Mars",      "April",   "Maj",      "Juni",
                                   "Juli",    "Augusti",  "September", "Oktober", "November", "December"};
constexpr Months kFinnishMonths = {"tamikuu",  "helmikuu", "maaliskuu", "huhtikuu", "toukokuu",  "kesäkuu",
                                   "heinäkuu", "elokuu",   "syyskuu",   "lokakuu",  "marraskuu", "joulukuu"};
constexpr Months kPortugueseMonths = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
constexpr Months kJapaneseMonths = {"1 月", "2 月", "3 月", "4 月",  "5 月",  "6 月",
                                    "7 月", "8 月", "9 月", "10 月", "11 月", "12 月"};
constexpr Months kPolishMonths = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                                  "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
constexpr Months kChineseMonths = {"1月", "2月", "3月", "4月",  "5月",  "6月",
                                   "7月", "8月", "9月", "10月", "11月", "12月"};
constexpr Months kKoreanMonths = {"1월",  "이월", "3월", "4월",  "오월", "유월",
                                  "칠월", "팔월", "9월", "10월", "11월", "십이월"};

constexpr Months kEnglishAbbrMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr Months kFrenchAbbrMonths = {"jan",  "Fév",  "mar",  "Avr", "mai", "juin",
                                      "juil", "Août", "sept", "oct", "nov", "Déc"};
constexpr Months kGermanAbbrMonths = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                      "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
constexpr Months kItalianAbbrMonths = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                       "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
constexpr Months kSpanishAbbrMonths = {"En",  "Feb", "Mar", "Abr", "Mayo", "Jun",
                                       "Jul", "Ag",  "Sep", "Oct", "Nov",  "Dic"};
constexpr Months kDutchAbbrMonths = {"Jan", "Feb", "Mrt", "Apr", "Mei", "Jun",
                                     "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
constexpr Months kSwedishAbbrMonths = {"Jan", "Feb", "Mar", "Apr", "Maj", "Jun",
                                       "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
constexpr Months kPortugueseAbbrMonths = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                          "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
constexpr Months kPolishAbbrMonths = {"Sty", "Lut", "Mar", "Kwi", "Maj", "Cze",
                                      "Lip", "Sie", "Wrz", "Paź", "Lis", "Gru"};

using NameSet = sJXByLanguage<const char* const*>;

constexpr NameSet kDayNamesSets[] = {
    {JXLanguages({1, 2, 9, 12, 13, 16, 19}), kEnglishDays},
    {JXLanguages({3}), kFrenchDays},
    {JXLanguages({4}), kGermanDays},
    {JXLanguages({5}), kItalianDays},
    {JXLanguages({6}), kSpanishDays},
    {JXLanguages({7}), kDutchDays},
    {JXLanguages({8, 10}), kDanishDays},
    {JXLanguages({11}), kFinnishDays},
    {JXLanguages({14, 35}), kPortugueseDays},
    {JXLanguages({15}), kJapaneseDays},
    {JXLanguages({17, 18}), kChineseDays},
    {JXLanguages({20}), kKoreanDays},
};

constexpr NameSet kAbbrDayNamesSets[] = {
    {JXLanguages({1, 2}), kEnglishAbbrDays}, {JXLanguages({3}), kFrenchAbbrDays},
    {JXLanguages({4}), kGermanAbbrDays},     {JXLanguages({5}), kItalianAbbrDays},
    {JXLanguages({6}), kSpanishAbbrDays},    {JXLanguages({7}), kDutchAbbrDays},
    {JXLanguages({9}), kSwedishAbbrDays},    {JXLanguages({11}), kFinnishAbbrDays},
    {JXLanguages({13}), kRussianAbbrDays},   {JXLanguages({14, 35}), kPortugueseAbbrDays},
    {JXLanguages({15}), kJapaneseDays},      {JXLanguages({16}), kPolishAbbrDays},
    {JXLanguages({17, 18}), kChineseDays},   {JXLanguages({19}), kThaiAbbrDays},
    {JXLanguages({20}), kKoreanDays},
};

constexpr NameSet kMonthNamesSets[] = {
    {JXLanguages({1, 2, 12, 13, 19}), kEnglishMonths},
    {JXLanguages({3}), kFrenchMonths},
    {JXLanguages({4}), kGermanMonths},
    {JXLanguages({5}), kItalianMonths},
    {JXLanguages({6}), kSpanishMonths},
    {JXLanguages({7}), kDutchMonths},
    {JXLanguages({8}), kDanishMonths},
    {JXLanguages({9}), kSwedishMonths},
    {JXLanguages({11}), kFinnishMonths},
    {JXLanguages({14, 35}), kPortugueseMonths},
    {JXLanguages({15}), kJapaneseMonths},
    {JXLanguages({16}), kPolishMonths},
    {JXLanguages({17, 18}), kChineseMonths},
    {JXLanguages({20}), kKoreanMonths},
};

constexpr NameSet kAbbrMonthNamesSets[] = {
    {JXLanguages({1, 2, 8, 11, 12, 13, 19}), kEnglishAbbrMonths},
    {JXLanguages({3}), kFrenchAbbrMonths},
    {JXLanguages({4}), kGermanAbbrMonths},
    {JXLanguages({5}), kItalianAbbrMonths},
    {JXLanguages({6}), kSpanishAbbrMonths},
    {JXLanguages({7}), kDutchAbbrMonths},
    {JXLanguages({9}), kSwedishAbbrMonths},
    {JXLanguages({14, 35}), kPortugueseAbbrMonths},
    {JXLanguages({15}), kJapaneseMonths},
    {JXLanguages({16}), kPolishAbbrMonths},
    {JXLanguages({17, 18}), kChineseMonths},
    {JXLanguages({20}), kKoreanMonths},
};
} // namespace

const char* const* JXDayNames(uint32 language)
{
    return JXChooseByLanguage(kDayNamesSets, language, static_cast<const char* const*>(nullptr));
}

const char* const* JXAbbrDayNames(uint32 language)
{
    return JXChooseByLanguage(kAbbrDayNamesSets, language, static_cast<const char* const*>(nullptr));
}

const char* const* JXMonthNames(uint32 language)
{
    return JXChooseByLanguage(kMonthNamesSets, language, static_cast<const char* const*>(nullptr));
}

const char* const* JXAbbrMonthNames(uint32 language)
{
    return JXChooseByLanguage(kAbbrMonthNamesSets, language, static_cast<const char* const*>(nullptr));
}
