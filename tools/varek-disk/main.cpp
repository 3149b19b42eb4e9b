// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "DiskCommands.h"

// Passes the arguments after the program's name to RunDiskTool and returns its code.
int main(int argc, char** argv) {
  return varek::RunDiskTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
