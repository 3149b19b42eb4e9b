#pragma once
// varek-disk delete, rename and repair: changes to an image made on the PC, whatever its free space.
#include <ostream>
#include <string>
#include <vector>

namespace varek {

extern const char* const kDeleteHelp;
extern const char* const kRenameHelp;
extern const char* const kRepairHelp;

int Delete(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int Rename(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int Repair(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace varek
