#pragma once
// Moves the calibration PulseFront so that the front of the probe pulse lies at position 0.
#include <cstdint>

namespace varek {

struct Instrument;

// Searches the pulse at the shortest range from 4096 units before position 0 and moves PulseFront
// so that the last quiet point before its front becomes position 0. Everything but PulseFront comes
// back as it was; a pulse too weak to judge (normalised amplitude below 4096) changes nothing.
void PulseFrontCalibration(Instrument& ins);

}  // namespace varek
