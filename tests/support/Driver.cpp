// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Driver.h"

#include <stdexcept>
#include <string>

namespace varek::test {

// Throws when a driver call returned true, naming the step that failed; on false the test simply
// goes on.
void Driver::Check(bool failed, const char* after) {
  if (failed)
    throw std::runtime_error(std::string("the instrument did not come back to Yield after ") + after +
                             " (it hangs or runs without waiting)");
}

}  // namespace varek::test
