// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/InformationScreen.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "settings/ContactPages.h"

namespace varek {

void ShowVersionLines(Instrument& ins) {
  ClearScreen(ins);
  SetCursor(ins, 10, 0);
  // The high byte is the major number and the low byte the minor: 0x0106 prints as 1.06.
  PutFormatted(ins, "BIOS:%d.%02d", BiosVersion >> 8, BiosVersion & 0xFF);
  PutFormatted(ins, " Ver:%d.%02d", ProgramVersionMajor, ProgramVersionMinor);
  PutCentred(ins, 1, TextPair{"Цифровой рефлектометр"_cp, "Digital reflectometer"});
}

void InformationScreen(Instrument& ins) {
  SetHelpContext(ins, 340);
  // A nonzero flag leaves only the version lines, with no menu through which to reach the contact
  // pages.
  if (ins.HeaderPage.HideInformation != 0) {
    ShowVersionLines(ins);
    WaitForF(ins, 255);
    return;
  }
  for (;;) {
    ShowVersionLines(ins);
    switch (ListMenu(ins, menus::InformationMenu, menus::InformationLayout)) {
      case 0:
      case 1:
      case 4: ShowContactPage(ins, MakerPage); break;
      case 2: return;
      case 3: RepresentativesMenu(ins); break;
      default: break;
    }
  }
}

void RepresentativesMenu(Instrument& ins) {
  for (;;) {
    ClearScreen(ins);
    switch (ListMenu(ins, menus::RepresentativesMenu, menus::RepresentativesLayout)) {
      case 0: RussiaRepresentativesMenu(ins); break;
      case 1: return;
      case 2: ShowContactPage(ins, UkraineDealerPage); break;
      case 3: ShowContactPage(ins, BelarusDealerPage); break;
      default: break;
    }
  }
}

void RussiaRepresentativesMenu(Instrument& ins) {
  for (;;) {
    ClearScreen(ins);
    const uint8_t chosen = ListMenu(ins, menus::RussiaRepresentativesMenu, menus::RussiaRepresentativesLayout);
    // Choices 0 to 5 index the page table directly, so menu order and table order must agree.
    if (chosen >= 6) return;
    ShowContactPage(ins, RussiaDealerPages[chosen]);
  }
}

}  // namespace varek
