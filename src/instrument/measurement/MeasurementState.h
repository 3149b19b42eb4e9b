#pragma once
// The measurement state: parameters, display modes, traces and the line model.
#include <cstdint>

namespace varek {

struct MeasurementState {
};

}  // namespace varek
