// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moves the calibration PulseFront so that the front of the probe pulse lies at position 0.
#include <cstdint>

#include "measurement/SettledAcquisition.h"

namespace varek {

struct Instrument;

// Looks for the pulse at the shortest range from 4096 units before position 0, averaged over as
// many sweeps as the noise needs, and moves PulseFront so that the last quiet point before its
// front becomes position 0. Everything but PulseFront comes back as it was. Nothing moves when the
// pulse is too weak to judge (normalised amplitude below 4096), does not stand clearly above the
// noise, or shows no quiet point before its front: noise never moves the front.
void PulseFrontCalibration(Instrument& ins, const SearchSampler& sampler = kInstrumentSampler);

}  // namespace varek
