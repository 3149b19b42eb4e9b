// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every menu of the instrument: constant lists of TextPair items, index 0 first, and how the screens
// that own them show them. The tables live in their own namespace because the main menu's table and
// the main-menu operation share the name MainMenu.
#include <cstdint>

#include "io/Cp1251.h"
#include "io/Text.h"

namespace varek {

// How a screen shows a table: the text row of item 0 (item i is on page First + i), the number of
// items it passes to the list menu, and the item highlighted when it opens.
struct MenuLayout {
  uint8_t First;
  uint8_t Shown;
  uint8_t Start;
  // The same menu opening on an item the caller chooses.
  constexpr MenuLayout StartingAt(uint8_t start) const { return {First, Shown, start}; }
};

namespace menus {

// The exit item every menu shares.
inline constexpr TextPair Exit{"Выход"_cp, "Exit"};

// The grid of the measurement screen: two columns of eight, shown by MainMenu.
inline constexpr TextPair MainMenu[16] = {
    {"Укорочение"_cp, "VOP"},      {"Диапазон"_cp, "Range"},       {"Зонд"_cp, "Pulse"},
    {"Растяжка"_cp, "Zoom"},       {"Курсоры"_cp, "Cursors"},      {"Усиление"_cp, "Gain"},
    {"Смещение"_cp, "Offset"},     {"Усреднение"_cp, "Averaging"}, {"Нач.устан."_cp, "Default"},
    {"Память"_cp, "Memory"},       {"Режим"_cp, "Mode"},           {"Компьютер"_cp, "Computer"},
    {"Калибровка"_cp, "Calibrate"}, {"Информация"_cp, "Info"},     {"Параметры"_cp, "Parameters"},
    {"Выключение"_cp, "Shutdown"}};

// The two offset items end in arrow glyphs: up and down (0x18 0x19), left and right (0x1B 0x1A).
inline constexpr TextPair StoredTraceMenu[8] = {
    {"Параметры"_cp, "Parameters"},      {"Настроить"_cp, "Adjust"},
    {"Курсоры"_cp, "Cursors"},           Exit,
    {"Растяжка"_cp, "Zoom"},             {"Усреднение"_cp, "Averaging"},
    {"Смещение \x18\x19"_cp, "Offset \x18\x19"}, {"Смещение \x1B\x1A"_cp, "Offset \x1B\x1A"}};
inline constexpr MenuLayout StoredTraceMemoryLayout{1, 5, 3};   // DisplayMode 1
inline constexpr MenuLayout StoredTraceCompareLayout{0, 8, 3};  // DisplayMode 2..5

inline constexpr TextPair InputsModeMenu[8] = {
    {"Диапазон"_cp, "Range"}, {"Зонд"_cp, "Pulse"},       {"Растяжка"_cp, "Zoom"},
    Exit,                     {"Курсоры"_cp, "Cursors"},  {"Усиление"_cp, "Gain"},
    {"Смещение"_cp, "Offset"}, {"Усреднение"_cp, "Averaging"}};
inline constexpr MenuLayout InputsModeLayout{0, 8, 3};  // DisplayMode 23, 24

inline constexpr TextPair CalibrationModeMenu[6] = {
    Exit, {"Усиление"_cp, "Gain"}, {"Калибровка"_cp, "Calibrate"}, {"Смещение"_cp, "Offset"},
    {"Растяжка"_cp, "Zoom"}, {"Усреднение"_cp, "Averaging"}};
inline constexpr MenuLayout CalibrationModeLayout{1, 6, 2};  // DisplayMode 6, 7

inline constexpr TextPair VopMenu[6] = {
    {"Измерение"_cp, "Measurement"},         {"Ручная установка"_cp, "Manual set"},
    Exit,                                    {"Выбор из таблицы"_cp, "Select from table"},
    {"Запись в таблицу"_cp, "Save to table"}, {"Удаление из таблицы"_cp, "Deleting from table"}};
inline constexpr MenuLayout VopLayout{2, 6, 2};

inline constexpr TextPair ModeMenu[6] = {
    {"Разность"_cp, "Subtraction"}, {"Сравнение"_cp, "Comparison"}, {"Вход 2"_cp, "Input 2"},
    {"Вход 1"_cp, "Input 1"},       {"Автопоиск"_cp, "Autosearch"},
    {"Компенсация затухания"_cp, "Compensation of atten"}};
inline constexpr MenuLayout ModeLayout{1, 6, 0};  // the caller chooses the start

// The English texts of item 1 begin with a blank.
inline constexpr TextPair SubtractionMenu[4] = {{"Память - Память"_cp, "Memory - Memory"},
                                                {"Вход - Память"_cp, " Input - Memory"},
                                                Exit,
                                                {"Вход 1 - Вход 2"_cp, "Input 1 - Input 2"}};
inline constexpr TextPair ComparisonMenu[4] = {{"Память и Память"_cp, "Memory and Memory"},
                                               {"Вход и Память"_cp, " Input and Memory"},
                                               Exit,
                                               {"Вход 1 и Вход 2"_cp, "Input 1 and Input 2"}};
inline constexpr MenuLayout SubtractionLayout{2, 4, 0};  // the caller chooses the start
inline constexpr MenuLayout ComparisonLayout{2, 4, 0};   // the caller chooses the start

inline constexpr TextPair MemoryMenu[4] = {
    {"Чтение"_cp, "Open"}, Exit, {"Запись"_cp, "Save"}, {"Удаление"_cp, "Delete"}};
inline constexpr MenuLayout MemoryLayout{3, 4, 1};

inline constexpr TextPair SaveZoomMenu[7] = {{"1", "1"},   {"2", "2"},   {"4", "4"}, {"8", "8"},
                                             {"16", "16"}, {"32", "32"}, {"64", "64"}};
inline constexpr MenuLayout SaveZoomLayout{1, 7, 0};  // the caller passes 1..7 items

// Item 0 names the other language.
inline constexpr TextPair InitialParametersMenu[6] = {
    {"English", "Русский"_cp},  {"Изменение"_cp, "Change"},  Exit,
    {"Пользовательская"_cp, "User"}, {"Заводская"_cp, "Factory"},
    {"Автовыключение"_cp, "Auto shutdown"}};
// The last item is reachable only in service mode.
constexpr MenuLayout InitialParametersLayout(bool serviceMode) {
  return {2, static_cast<uint8_t>(serviceMode ? 6 : 5), 2};
}

inline constexpr TextPair ChangeMenu[7] = {
    {"Правый параметр"_cp, "Right parameter"},     {"Длительность зонда"_cp, "Pulse width"},
    {"Сдвиг зонда"_cp, "Pulse shift"},             {"Настройки при вкл."_cp, "Power on mode"},
    Exit,                                          {"Сохранить настройки"_cp, "Save adjustment"},
    {"Заводские установки"_cp, "Factory set"}};
// The last item is reachable only in service mode.
constexpr MenuLayout ChangeLayout(bool serviceMode) {
  return {1, static_cast<uint8_t>(serviceMode ? 7 : 6), 4};
}

inline constexpr TextPair RightParameterMenu[4] = {
    {"Диапазон"_cp, "Range"}, {"Укорочение"_cp, "VOP"}, {"Растяжка"_cp, "Zoom"},
    {"Усиление"_cp, "Gain"}};
inline constexpr MenuLayout RightParameterLayout{2, 4, 0};  // opens on the current right parameter

inline constexpr TextPair FactoryMenu[7] = {
    {"Загрузить настройки"_cp, "Load adjustment"}, {"Память"_cp, "Memory"},
    {"Настройки зонда"_cp, "Pulse adjust"},        Exit,
    {"Калибровка"_cp, "Calibrate"},                {"Усреднение"_cp, "Averaging"},
    {"Сохранить заводские"_cp, "Save factory set"}};
inline constexpr MenuLayout FactoryLayout{0, 7, 3};

inline constexpr TextPair PulseAdjustMenu[4] = {
    {"Фронт зонда"_cp, "Front of pulse"}, Exit, {"Калибровка зонда"_cp, "Calibration of pulse"},
    {"Автопоиск зонда"_cp, "Autosearch of pulse"}};
inline constexpr MenuLayout PulseAdjustLayout{2, 4, 1};

inline constexpr TextPair AveragingMenu[4] = {
    {"По реализациям"_cp, "On realization"}, Exit, {"По выборкам"_cp, "On samples"},
    {"По битам"_cp, "On bits"}};
inline constexpr MenuLayout AveragingLayout{2, 4, 1};

inline constexpr TextPair ServiceMenu[8] = {
    {"Просмотр XRAM"_cp, "Viewing XRAM"},   {"Просмотр IRAM"_cp, "Viewing IRAM"},
    {"Параметры"_cp, "Parameters"},         Exit,
    {"Серийный номер"_cp, "Serial number"}, {"Просмотр диска"_cp, "Viewing the disk"},
    {"Формат диска"_cp, "Format of disk"},  {"Меню 'Информация'"_cp, "Menu 'Information'"}};
inline constexpr MenuLayout ServiceLayout{0, 8, 3};

inline constexpr TextPair DiskSizeMenu[3] = {Exit, {"32K", "32K"}, {"64K", "64K"}};
inline constexpr MenuLayout DiskSizeLayout{2, 3, 0};

inline constexpr TextPair InformationMenu[5] = {
    {"Разработчик"_cp, "Developer"}, {"Изготовитель"_cp, "Manufacturer"}, Exit,
    {"Представители"_cp, "Representatives"}, {"Сервисный центр"_cp, "Service centre"}};
inline constexpr MenuLayout InformationLayout{3, 5, 2};

// The representatives lists keep their own copy of the exit words.
inline constexpr TextPair RepresentativesMenu[4] = {
    {"В РОССИИ"_cp, "RUSSIA"}, {"Выход"_cp, "Exit"}, {"В УКРАИНЕ"_cp, "UKRAINE"},
    {"В БЕЛОРУССИИ"_cp, "BELORUSSIA"}};
inline constexpr MenuLayout RepresentativesLayout{2, 4, 1};

// Six representative firms, the same text in both languages, then the exit item.
inline constexpr TextPair RussiaRepresentativesMenu[7] = {
    {"Alpha Line Service", "Alpha Line Service"}, {"Beta Cable Lab", "Beta Cable Lab"},
    {"Gamma Test Systems", "Gamma Test Systems"}, {"Delta Signal Group", "Delta Signal Group"},
    {"Epsilon Measures", "Epsilon Measures"},     {"Zeta Field Tools", "Zeta Field Tools"},
    {"Выход"_cp, "Exit"}};
inline constexpr MenuLayout RussiaRepresentativesLayout{0, 7, 6};

}  // namespace menus
}  // namespace varek
