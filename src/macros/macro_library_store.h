#pragma once
// The PC macro library and its file. The library is read once at start-up (CheckPCMacro) and
// the whole file is rewritten after every change (RefreshPCMacro), replaced atomically.
//
// Every change is made on a copy of the library: only when the file has been written does the
// library take it, so a file that cannot be written leaves the library as it was, and
// LastError() names the file. A library file shorter than 27,200 bytes gives the macros it
// holds and is left as it is until the user changes the library; a library file that exists
// but cannot be read is never written over.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "macros/macro_conversion.h"
#include "macros/macro_library.h"

namespace orvane {

enum class LibraryLoad {
  kRead,          // the whole file was read
  kShortFile,     // the file holds fewer than 27,200 bytes: its records were read
  kCreated,       // there was no file: the empty library was written to it
  kCreateFailed,  // there was no file and it could not be created: the library is empty
  kUnreadable,    // the file could not be read: the library is empty and the file is kept
};

class MacroLibraryStore {
 public:
  explicit MacroLibraryStore(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  const MacroLibrary& Library() const { return library_; }
  // Why the last operation that returned kFileError (or a failed load) failed, naming the file.
  const std::string& LastError() const { return error_; }

  // CheckPCMacro: reads the library file; without one, takes the built-in empty library and
  // writes it, creating the folder.
  LibraryLoad CheckPCMacro();

  // The library's operations (see MacroLibrary), each followed by the file's rewrite.
  LibraryResult New(std::string_view name);
  LibraryResult Rename(std::size_t slot, std::string_view name);
  LibraryResult Delete(std::size_t slot);
  // MacroRowsToBytes into the macro of `slot`, then the rewrite. kBadRows: the rows give no
  // body (see MacroRowsToBytes) and the macro keeps its body.
  LibraryResult StoreRows(std::size_t slot, std::span<const std::string> rows, const ReleaseChoice& release);
  // Import One / Import All from a file; a file that cannot be read is kFileError.
  LibraryResult ImportOne(const std::string& file);
  LibraryResult ImportAll(const std::string& file);
  // Export One / Export All: the file is the chosen name with ".bin" added unless it already
  // ends in ".bin" (ExportFileName); `written` receives it.
  LibraryResult ExportOne(std::size_t slot, const std::string& chosen, std::string& written);
  LibraryResult ExportAll(const std::string& chosen, std::string& written);

 private:
  // Applies `change` to a copy; when it is kDone, writes the copy and takes it on success.
  template <typename Change>
  LibraryResult Commit(Change change);
  bool Write(const MacroLibrary& library);

  std::string path_;
  MacroLibrary library_;
  std::string error_;
  bool writable_ = true;  // false once an existing file could not be read
};

// The file an export writes for the name chosen in the save dialog.
std::string ExportFileName(const std::string& chosen);

}  // namespace orvane
