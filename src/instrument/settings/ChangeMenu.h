// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Change menu of INITIAL PARAMETERS: the right-hand status parameter, the pulse adjustments, the
// power-on mode, saving the user set and, in service mode, the factory menu.
namespace varek {

struct Instrument;

void ChangeMenu(Instrument& ins);
// Range, VOP, zoom or gain after the distance on the status line.
void RightParameterMenu(Instrument& ins);

}  // namespace varek
