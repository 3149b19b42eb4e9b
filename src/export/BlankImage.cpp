#include "BlankImage.h"

#include <fstream>
#include <memory>

#include "core/Instrument.h"
#include "io/Clock.h"
#include "io/Panel.h"
#include "settings/DefaultHeader.h"
#include "storage/EepromFile.h"
#include "storage/Flash.h"
#include "storage/StoredLayout.h"

namespace varek {

bool WriteBlankImage(const std::string& path, uint8_t lastPage, bool english) {
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string zeros(size_t{kPageSize} * (lastPage + 1u), '\0');
    if (!file.write(zeros.data(), static_cast<std::streamsize>(zeros.size())) || (file.close(), !file)) return true;
  }
  VirtualClock clock;
  Panel panel{clock};
  PathEepromFile file(path);
  auto ins = std::make_unique<Instrument>(panel);
  ins->FileLayer = &file;
  LoadDefaultHeader(ins->HeaderPage);
  ins->HeaderPage.Language = english ? 1 : 0;
  return FormatDisk(*ins, lastPage);
}

}  // namespace varek
