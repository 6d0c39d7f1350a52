#pragma once
// Where the tool keeps its own files on Linux. The program's folder is not writable there, so
// the files the window keeps beside the program live in the user's data folder:
// $XDG_DATA_HOME/orvane-config/ (~/.local/share/orvane-config/ when XDG_DATA_HOME is unset,
// empty or not an absolute path). The layout table's Path still wins for the macro library.

#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::string_view kMacroLibraryFileName = "Tamsel-Macro.bin";

struct DataFolderEnvironment {
  std::string xdgDataHome;  // $XDG_DATA_HOME
  std::string home;         // $HOME, or the user's home folder from the password database
  static DataFolderEnvironment FromProcess();
};

// The tool's data folder, ending in '/'.
std::string ToolDataFolder(const DataFolderEnvironment& environment);

// The PC macro library file: [org] Path followed by "Tamsel-Macro.bin" when Path is set (Path
// is a prefix used exactly as written, so it ends with a separator), otherwise the file in the
// tool's data folder.
std::string MacroLibraryPath(std::string_view orgPath, const DataFolderEnvironment& environment);

}  // namespace orvane
