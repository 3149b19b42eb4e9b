#pragma once
// The user's settings key of the program, through QSettings in the platform's native format: the
// registry key HKEY_CURRENT_USER\Software\<organization> on Windows, the file
// <organization>.conf in the user's configuration folder elsewhere.
#include <QString>

namespace varek {

struct RegistryValue {
  bool keyOpened = false;   // the key exists for this user
  bool readFailed = false;  // the value exists but is not a string, or the key cannot be parsed
  QString text;             // the value; empty when it is missing or the read failed
};

// Opens the key without creating it and reads the string value `name` (a missing value reads as
// the empty string, also when the key did not open).
RegistryValue ReadUserValue(const QString& organization, const QString& name);

// Creates the key if needed and writes the string value; true = failed.
bool WriteUserValue(const QString& organization, const QString& name, const QString& text);

}  // namespace varek
