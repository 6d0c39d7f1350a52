/*
 * Works out where the tool's files live on Linux. FromProcess reads XDG_DATA_HOME and HOME, and
 * asks the password database for the real user's home when HOME is unset or empty. ToolDataFolder
 * turns that environment into a folder ending in '/', and MacroLibraryPath prefers a given path
 * prefix over that folder.
 */
#include "macros/library_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace orvane {

namespace {
constexpr std::string_view kToolFolder = "orvane-config/";

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string HomeFromPasswordDatabase() {
  // sysconf gives -1 when the system sets no size limit, so a 16384-byte buffer is used then.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}
}  // namespace

DataFolderEnvironment DataFolderEnvironment::FromProcess() {
  DataFolderEnvironment environment;
  if (const char* v = std::getenv("XDG_DATA_HOME")) environment.xdgDataHome = v;
  if (const char* v = std::getenv("HOME"); v && *v) environment.home = v;
  else environment.home = HomeFromPasswordDatabase();
  return environment;
}

std::string ToolDataFolder(const DataFolderEnvironment& environment) {
  // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  if (!environment.xdgDataHome.empty() && environment.xdgDataHome.front() == '/')
    return WithSlash(environment.xdgDataHome) + std::string(kToolFolder);
  // With no home at all the folder is relative to the working directory:
  // "./.local/share/orvane-config/".
  const std::string home = environment.home.empty() ? std::string(".") : environment.home;
  return WithSlash(home) + ".local/share/" + std::string(kToolFolder);
}

std::string MacroLibraryPath(std::string_view orgPath, const DataFolderEnvironment& environment) {
  if (!orgPath.empty()) return std::string(orgPath) + std::string(kMacroLibraryFileName);
  return ToolDataFolder(environment) + std::string(kMacroLibraryFileName);
}

}  // namespace orvane
