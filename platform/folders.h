// The program's folders, all below one root (VEXU_HOME) so that tests can isolate everything:
//   VEXU_HOME/             the data root (Template/, Forms/, Publish/, Clipart/, Bullets/, ...)
//   VEXU_HOME/program/     the program's folder; the settings file and placeholder pictures lie here
//   VEXU_HOME/system/      the Windows folder, where files named without a folder live
// VEXU_HOME defaults to $XDG_DATA_HOME/vexu (normally ~/.local/share/vexu).
#pragma once

#include <string>

std::string VexuHome();       // with trailing "/"
std::string ProgramFolder();  // VEXU_HOME/program/
std::string ProgramPath();    // VEXU_HOME/program/vexu: "the program's path"
std::string WindowsFolder();  // VEXU_HOME/system/
// Makes the folders and, on first start (no program folder yet), fills VEXU_HOME from the shipped
// data folder. False with a reason when a folder cannot be made.
bool PrepareFolders(const std::string& shipped_data, std::string* error = nullptr);
// The folder of the running program's executable, with trailing "/".
std::string ExecutableFolder();
// The shipped data folder: in a build tree the folder that the file "vexu-shipped-data" at the top
// of the build folder names (the source tree's data/), else the installed <prefix>/share/vexu/
// beside the program's bin/ folder.
std::string ShippedDataFolder();
