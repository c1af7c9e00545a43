#pragma once
// Start-up of the default hardware: the program-wide store, the model's entry that
// hands defaults to new boards, and loading the store from the program defaults.

#include <string>
#include <vector>

namespace kastro {

// Makes the store (until the main window owns it) and fills the model's
// DodajPotrosni entry.
void RegisterDefaultHardware();

// The program-defaults reader's hardware step: the older per-type files and the
// JSON file's name, both relative to the System folder.
void LoadDefaultHardware(const std::vector<std::string>& perTypeFiles, const std::string& definitionsFile);
// Writes the store to its file in the System folder; throws std::runtime_error when
// the file cannot be written.
void SaveDefaultHardware();

} // namespace kastro
