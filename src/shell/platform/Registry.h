// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Single values in the user's settings of the program (platform/SettingsKey.h), read without
// creating them.
#include <QString>

namespace varek {

struct RegistryValue {
  bool keyOpened = false;   // the key exists for this user
  bool readFailed = false;  // the value exists but is not a string, or the key cannot be parsed
  QString text;             // the value; empty when it is missing or the read failed
};

// Opens the key without creating it and reads the string value `name` (a missing value reads as
// the empty string, also when the key did not open).
RegistryValue ReadUserValue(const QString& name);

// Creates the key if needed and writes the string value; true = failed.
bool WriteUserValue(const QString& name, const QString& text);

}  // namespace varek
