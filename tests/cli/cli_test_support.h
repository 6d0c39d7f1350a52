#pragma once
// What the orvanectl tests share: the program run as a user runs it, a folder of each test's
// own, the image and trace files a run leaves, and the table of changes checked in the image.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace orvane::testing {

using FileBytes = std::vector<unsigned char>;

struct Outcome {
  int status = -1;
  std::string out;  // stdout and stderr together
};

// Runs orvanectl with the arguments; `before` goes in front of the program (environment
// settings or a wrapper such as setpriv).
Outcome RunOrvanectl(const std::string& args, const std::string& before = "");

bool Has(const std::string& text, const std::string& part);

// A run that ends with `status` and says `says` among the rest of its output.
struct StatusCase {
  std::string args;
  int status;
  std::string says;
};

// Success when the run ended with `status` and said `says`; else what it did, with its output.
::testing::AssertionResult Told(const Outcome& run, int status, const std::string& says);

FileBytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const FileBytes& bytes);
std::vector<std::string> Lines(const std::string& path);
// `n` bytes of a file from `at` on; empty when the file is shorter.
FileBytes BytesAt(const std::string& path, std::size_t at, std::size_t n);

// The reports of a trace whose line begins with one of `commands` ("S 40 07"), in order.
std::vector<std::string> TraceReports(const std::vector<std::string>& trace,
                                      std::initializer_list<const char*> commands);

// An image file with byte `at` of the vendor or user section changed and its checksum kept sound.
void PatchImage(const std::string& path, std::size_t at, unsigned char value);

// A change run on the simulated mouse: it succeeds, says `says`, and leaves `bytes` in the
// image from `at` on.
struct ChangeCase {
  std::string args;
  std::string says;
  std::size_t at;
  FileBytes bytes;
};

// Runs each change in turn as "orvanectl OPTIONS ARGS", the mouse's image kept in `sim`.
void RunChanges(const std::string& options, const std::string& sim, std::span<const ChangeCase> cases);

// A test with a folder of its own under the temporary folder, removed after it.
class OrvanectlFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  std::filesystem::path dir;
};

}  // namespace orvane::testing
