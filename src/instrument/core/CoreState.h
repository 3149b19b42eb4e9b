#pragma once
// The instrument core's own state.
#include <cstdint>

namespace varek {

struct CoreState {
  bool ServiceMode = false;  // fixed at start from the command line; opens the factory and service menus
};

}  // namespace varek
