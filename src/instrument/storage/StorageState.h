#pragma once
// The memory state: the in-memory copies of the image and the file system flags.
#include <cstdint>

namespace varek {

struct StorageState {
};

}  // namespace varek
