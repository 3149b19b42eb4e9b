// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DefaultHeader.h"

#include <cstring>
#include <memory>

#include "core/Instrument.h"
#include "io/Clock.h"
#include "io/Panel.h"
#include "settings/Defaults.h"
#include "storage/ParameterCapture.h"

namespace varek {

// The defaults are those LoadDefaults gives a fresh instrument, taken from one of its own so that
// the live parameters stay untouched.
void LoadDefaultHeader(HeaderPageData& header) {
  VirtualClock clock;
  Panel panel(clock);
  auto fresh = std::make_unique<Instrument>(panel);
  LoadDefaults(*fresh);
  const uint8_t lastPage = header.LastPage;
  header = HeaderPageData{};
  header.LastPage = lastPage;
  header.UserSet = header.FactorySet = CaptureParameterSet(*fresh);
  header.UserSetExtension = header.FactorySetExtension = CaptureSetExtension(*fresh);
  CaptureCommonFields(*fresh, header);
  std::memset(header.SerialNumber, ' ', kNameLength);
}

}  // namespace varek
