// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ContactPages.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/MenuTables.h"

namespace varek {

namespace {

// Keeps the contact pages as constant tables of eight text pairs and draws a chosen one row by
// row. A row's place in the table is its place on the screen, so blank lines need an entry too,
// and this null pair is that entry. Same fills both languages with one text, and DealerName takes
// names from the dealer menu so that menu and page agree.
constexpr TextPair kEmpty{nullptr, nullptr};

// A dealer's row: one text in both languages.
constexpr TextPair Same(const char* text) { return {text, text}; }

// Takes the English text for both languages; i must be a row of that menu.
constexpr const char* DealerName(int i) { return menus::RussiaRepresentativesMenu[i].en; }

}  // namespace

// All eight rows are in use, so another line can only replace one of these.
const ContactPage MakerPage{{
    {"Почтовый адрес:"_cp, "Postal address:"},
    {"ул. Примерная, 1"_cp, "1 Sample Street"},
    {"г. Образцово 000000"_cp, "Sampletown 000000"},
    {"ООО \"Изготовитель\""_cp, "\"The Maker\" Ltd."},
    {"Тел.: 000-00-00"_cp, "Tel.: 000-00-00"},
    {"Факс: 000-00-01"_cp, "Fax:  000-00-01"},
    Same("www.maker.invalid"),
    Same("www.service.invalid"),
}};

// The first and last rows are blank, which places the six lines of text on rows 1 to 6.
const ContactPage UkraineDealerPage{{
    kEmpty,
    Same("Postal address:"),
    Same("2 Sample Avenue"),
    Same("Sampleville 00000"),
    Same("\"East Dealer\" Ltd."),
    Same("Tel.: 000-00-02"),
    Same("Tel.: 000-00-03"),
    kEmpty,
}};

// The blank row 4 parts the address from the telephones.
const ContactPage BelarusDealerPage{{
    Same("Postal address:"),
    Same("3 Sample Road"),
    Same("Sampleburg 000000"),
    Same("\"West Dealer\" Ltd."),
    kEmpty,
    Same("Telephones:"),
    Same("000-00-04"),
    Same("000-00-05"),
}};

// In the order of the dealer menu, as the DealerName indexes show. The fourth page spells its name
// out over two rows instead, so a change to that menu row must be repeated here by hand.
const ContactPage RussiaDealerPages[6] = {
    {{kEmpty, Same("4 Sample Lane"), Same("Sampletown 000001"), Same(DealerName(0)), kEmpty,
      Same("Tel.: 000-00-06"), Same("Fax:  000-00-07"), kEmpty}},
    {{kEmpty, Same("5 Sample Square"), Same("Sampletown 000002"), Same(DealerName(1)), kEmpty,
      Same("Tel.: 000-00-08"), Same("Tel.: 000-00-09"), kEmpty}},
    {{Same("6 Sample Quay"), Same("Sampletown 000003"), Same(DealerName(2)), Same("Tel.: 000-00-10"),
      Same("Tel.: 000-00-11"), Same("Fax:  000-00-12"), kEmpty, Same("www.gamma.invalid")}},
    {{kEmpty, Same("7 Sample Drive"), Same("Sampletown 000004"), Same("\"Delta Signal\""),
      Same("Group Ltd."), Same("Tel.: 000-00-13"), Same("Fax:  000-00-14"), kEmpty}},
    {{kEmpty, Same("8 Sample Court"), Same("Sampletown 000005"), Same(DealerName(4)), Same("Tel.: 000-00-15"),
      Same("Fax:  000-00-16"), Same("mail@epsilon.invalid"), kEmpty}},
    {{kEmpty, Same("9 Sample Hill"), Same("Sampletown 000006"), Same(DealerName(5)), kEmpty,
      Same("Tel.: 000-00-17"), Same("Tel.: 000-00-18"), kEmpty}},
};

void ShowContactPage(Instrument& ins, const ContactPage& page) {
  ClearScreen(ins);
  // The test looks at the Russian text alone, so a pair with only an English text would be
  // skipped.
  for (uint8_t row = 0; row < 8; ++row)
    if (page.Rows[row].ru != nullptr) PutCentred(ins, row, page.Rows[row]);
  WaitForF(ins, 255);
}

}  // namespace varek
