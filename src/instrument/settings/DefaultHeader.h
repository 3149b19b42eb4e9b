// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "storage/StorageState.h"

namespace varek {

// The device settings of a new memory: both parameter sets and the common fields at the built-in
// defaults, Russian, a blank serial number, the information pages shown. The memory size (LastPage)
// is kept; every other byte of the page is cleared.
void LoadDefaultHeader(HeaderPageData& header);

}  // namespace varek
