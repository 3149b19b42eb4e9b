// SPDX-License-Identifier: GPL-3.0-or-later
// varek-respack: builds the resource container (format in platform/ResourceFormat.h) from files.
//   varek-respack OUTPUT ID=FILE [ID=FILE ...]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ResourceFormat.h"

namespace {

// Packs files into one container: the magic, the number of resources, a table of id, offset and
// size, then the data in the order of the arguments. The inputs are read before the output is
// opened, so an unreadable one leaves an existing output untouched. ReadResource returns true on
// failure.
struct Resource {
  uint32_t id;
  std::vector<char> data;
};

// Writes the lowest byte first: 0x01020304 becomes 04 03 02 01.
void PutWord(std::vector<char>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

bool ReadResource(const std::string& argument, Resource& resource) {
  const auto equals = argument.find('=');
  if (equals == std::string::npos || equals == 0) return true;
  char* end = nullptr;
  const unsigned long id = std::strtoul(argument.c_str(), &end, 10);
  // The number must end exactly at the equals sign, so "12x=file" is refused. The range check
  // matters where unsigned long is wider than 32 bits.
  if (end != argument.c_str() + equals || id > UINT32_MAX) return true;
  std::ifstream in(argument.substr(equals + 1), std::ios::binary);
  if (!in) return true;
  resource.id = static_cast<uint32_t>(id);
  resource.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  namespace rc = varek::resources;
  if (argc < 3) {
    std::fprintf(stderr, "usage: varek-respack OUTPUT ID=FILE [ID=FILE ...]\n");
    return 2;
  }
  std::vector<Resource> resources;
  for (int i = 2; i < argc; ++i) {
    Resource resource;
    if (ReadResource(argv[i], resource)) {
      std::fprintf(stderr, "varek-respack: cannot read resource '%s'\n", argv[i]);
      return 1;
    }
    resources.push_back(std::move(resource));
  }
  std::vector<char> out(std::begin(rc::kMagic), std::end(rc::kMagic));
  PutWord(out, static_cast<uint32_t>(resources.size()));
  // Offsets count from the start of the file, so the first resource begins right after the whole
  // table and each next one where the previous ends.
  std::size_t offset = rc::kHeaderSize + rc::kEntrySize * resources.size();
  for (const Resource& resource : resources) {
    PutWord(out, resource.id);
    PutWord(out, static_cast<uint32_t>(offset));
    PutWord(out, static_cast<uint32_t>(resource.data.size()));
    offset += resource.data.size();
  }
  for (const Resource& resource : resources) out.insert(out.end(), resource.data.begin(), resource.data.end());
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers it too.
  if (!file) {
    std::fprintf(stderr, "varek-respack: cannot write '%s'\n", argv[1]);
    return 1;
  }
  return 0;
}
