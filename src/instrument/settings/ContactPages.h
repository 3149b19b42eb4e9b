// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contact pages of the information screens: the maker page and the dealers' pages. The texts are
// neutral placeholders of the pages' layout; no firm, address or number in them is real.
#include <cstdint>

#include "io/Text.h"

namespace varek {

struct Instrument;

// Eight text rows, each drawn centred; a row whose texts are null stays empty. The dealer pages hold
// the same text for both languages.
struct ContactPage {
  TextPair Rows[8];
};

extern const ContactPage MakerPage;
extern const ContactPage UkraineDealerPage;
extern const ContactPage BelarusDealerPage;
extern const ContactPage RussiaDealerPages[6];

// Clears the screen, draws the page and waits for KeyF.
void ShowContactPage(Instrument& ins, const ContactPage& page);

}  // namespace varek
