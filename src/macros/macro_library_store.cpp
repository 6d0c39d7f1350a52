/*
 * Holds the PC macro library in memory together with the file it is kept in. CheckPCMacro has to
 * run first: it fills library_ from the file or from the built-in default, and it clears writable_
 * when an existing file cannot be read. Every change goes through Commit and then Write, so the
 * file and library_ change together or not at all. Imports read a prefix of another file and then
 * go through Commit as well. Exports write a derived file name and touch neither library_ nor the
 * library file.
 */
#include "macros/macro_library_store.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "image/builtin_data.h"
#include "image/file_io.h"
#include "image/profile_file_names.h"

namespace orvane {

namespace {
// Resource name of the built-in library that is used when no library file exists yet.
constexpr std::string_view kDefaultLibrary = "PCMacroData";
}  // namespace

std::string ExportFileName(const std::string& chosen) { return ProfileFileName(chosen); }

LibraryLoad MacroLibraryStore::CheckPCMacro() {
  namespace fs = std::filesystem;
  // Cleared first so that LastError describes only this load.
  error_.clear();
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path_, ec);
  // A missing file is not an error here, even when `ec` reports it; only other failures leave the
  // file untouched and block later writes.
  if (ec && status.type() != fs::file_type::not_found) {
    error_ = "The macro library '" + path_ + "' could not be read (" + ec.message() +
             "); it is left as it is and the library starts empty.";
    writable_ = false;
    return LibraryLoad::kUnreadable;
  }
  if (fs::exists(status)) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!ReadFilePrefix(path_, kLibraryFileSize, bytes, why)) {
      error_ = "The macro library could not be read (" + why + "); it is left as it is and the library starts empty.";
      writable_ = false;
      return LibraryLoad::kUnreadable;
    }
    library_ = MacroLibrary::FromFileBytes(bytes);
    // A file shorter than kLibraryFileSize still yields the records it holds, but it is reported
    // as kShortFile and is not rewritten here.
    return bytes.size() < kLibraryFileSize ? LibraryLoad::kShortFile : LibraryLoad::kRead;
  }
  library_ = MacroLibrary::FromFileBytes(FactoryResource(kDefaultLibrary));
  const fs::path folder = fs::path(path_).parent_path();
  // With no parent folder in the path (a bare file name), there is nothing to create. The `ec`
  // from is_directory is overwritten by create_directories, so only a failure to create the folder
  // is reported.
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) {
      error_ = "The folder of the macro library '" + folder.string() + "' could not be created: " + ec.message() + ".";
      return LibraryLoad::kCreateFailed;
    }
  }
  // writable_ is still true on this path, so a failed first write leaves the default library in
  // memory, and a later change tries the write again.
  return Write(library_) ? LibraryLoad::kCreated : LibraryLoad::kCreateFailed;
}

bool MacroLibraryStore::Write(const MacroLibrary& library) {
  // Set only by CheckPCMacro, so once an existing file could not be read, every change fails here
  // with kFileError and library_ stays as it is.
  if (!writable_) {
    error_ = "The macro library '" + path_ + "' could not be read, so it is not written over. Nothing was changed.";
    return false;
  }
  std::string why;
  if (WriteFileAtomically(path_, library.FileBytes(), why)) return true;
  error_ = "The macro library '" + path_ + "' could not be written (" + why + "). Nothing was changed.";
  return false;
}

template <typename Change>
LibraryResult MacroLibraryStore::Commit(Change change) {
  error_.clear();
  // The change works on a copy. library_ takes the copy only after the file holds it, so a failed
  // write leaves memory and disk in agreement.
  MacroLibrary changed = library_;
  const LibraryResult result = change(changed);
  // Results other than kDone, such as kExists, return without touching the file.
  if (result != LibraryResult::kDone) return result;
  if (!Write(changed)) return LibraryResult::kFileError;
  library_ = changed;
  return LibraryResult::kDone;
}

LibraryResult MacroLibraryStore::New(std::string_view name) {
  return Commit([&](MacroLibrary& l) { return l.New(name); });
}

LibraryResult MacroLibraryStore::Rename(std::size_t slot, std::string_view name) {
  return Commit([&](MacroLibrary& l) { return l.Rename(slot, name); });
}

LibraryResult MacroLibraryStore::Delete(std::size_t slot) {
  return Commit([&](MacroLibrary& l) { return l.Delete(slot); });
}

LibraryResult MacroLibraryStore::StoreRows(std::size_t slot, std::span<const std::string> rows,
                                           const ReleaseChoice& release) {
  // The slot and the rows are checked before Commit, so neither kNoSuchMacro nor kBadRows writes
  // the file.
  if (slot >= library_.Count()) return LibraryResult::kNoSuchMacro;
  const auto compiled = MacroRowsToBytes(rows, release);
  if (!compiled) return LibraryResult::kBadRows;
  return Commit([&](MacroLibrary& l) { return l.StoreBody(slot, *compiled); });
}

LibraryResult MacroLibraryStore::ImportOne(const std::string& file) {
  error_.clear();
  // A full library is refused before the file is read.
  if (library_.Full()) return LibraryResult::kFull;
  std::vector<std::uint8_t> bytes;
  std::string why;
  // Reads at most one record's worth of bytes. Whether those bytes form a macro is decided by
  // MacroLibrary::ImportOne.
  if (!ReadFilePrefix(file, kMacroRecordSize, bytes, why)) {
    error_ = "The macro was not imported: " + why + ".";
    return LibraryResult::kFileError;
  }
  return Commit([&](MacroLibrary& l) { return l.ImportOne(bytes); });
}

LibraryResult MacroLibraryStore::ImportAll(const std::string& file) {
  error_.clear();
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!ReadFilePrefix(file, kLibraryFileSize, bytes, why)) {
    error_ = "The macros were not imported: " + why + ".";
    return LibraryResult::kFileError;
  }
  return Commit([&](MacroLibrary& l) { return l.ImportAll(bytes); });
}

LibraryResult MacroLibraryStore::ExportOne(std::size_t slot, const std::string& chosen, std::string& written) {
  error_.clear();
  if (slot >= library_.Count()) return LibraryResult::kNoSuchMacro;
  // `written` is set before the write, so the caller gets the name even when the export fails.
  written = ExportFileName(chosen);
  std::string why;
  if (WriteFileAtomically(written, library_.ExportOne(slot), why)) return LibraryResult::kDone;
  error_ = "The macro was not exported to '" + written + "' (" + why + ").";
  return LibraryResult::kFileError;
}

LibraryResult MacroLibraryStore::ExportAll(const std::string& chosen, std::string& written) {
  error_.clear();
  written = ExportFileName(chosen);
  std::string why;
  // Exports the same bytes the library file holds. writable_ is not checked, so exporting works
  // even when the library file was unreadable.
  if (WriteFileAtomically(written, library_.FileBytes(), why)) return LibraryResult::kDone;
  error_ = "The macro library was not exported to '" + written + "' (" + why + ").";
  return LibraryResult::kFileError;
}

}  // namespace orvane
