#include "cli/cli_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace orvane::testing {

Outcome RunOrvanectl(const std::string& args, const std::string& before) {
  const std::string command = before + std::string(ORVANECTL_PATH) + " " + args + " 2>&1";
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

::testing::AssertionResult Told(const Outcome& run, int status, const std::string& says) {
  if (run.status != status)
    return ::testing::AssertionFailure() << "status " << run.status << ", not " << status << "\n" << run.out;
  if (!Has(run.out, says)) return ::testing::AssertionFailure() << "does not say '" << says << "'\n" << run.out;
  return ::testing::AssertionSuccess();
}

FileBytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const FileBytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

FileBytes BytesAt(const std::string& path, std::size_t at, std::size_t n) {
  const FileBytes bytes = ReadBytes(path);
  if (bytes.size() < at + n) return {};
  return {bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n)};
}

std::vector<std::string> TraceReports(const std::vector<std::string>& trace,
                                      std::initializer_list<const char*> commands) {
  std::vector<std::string> out;
  for (const std::string& line : trace)
    for (const char* command : commands)
      if (line.rfind(command, 0) == 0) out.push_back(line);
  return out;
}

void PatchImage(const std::string& path, std::size_t at, unsigned char value) {
  FileBytes image = ReadBytes(path);
  ASSERT_EQ(image.size(), 2048u);
  image[at] = value;
  const std::size_t first = at < 164 ? 0 : 164, checksum = at < 164 ? 163 : 191;
  unsigned sum = 0;
  for (std::size_t i = first; i < checksum; ++i) sum += image[i];
  image[checksum] = static_cast<unsigned char>((sum & 0xFF) ^ 0x5A);
  WriteBytes(path, image);
}

void RunChanges(const std::string& options, const std::string& sim, std::span<const ChangeCase> cases) {
  for (const ChangeCase& c : cases) {
    const Outcome run = RunOrvanectl(options + " " + c.args);
    ASSERT_EQ(run.status, 0) << c.args << "\n" << run.out;
    EXPECT_TRUE(Has(run.out, c.says)) << c.args << "\n" << run.out;
    EXPECT_EQ(BytesAt(sim, c.at, c.bytes.size()), c.bytes) << c.args;
  }
}

void OrvanectlFolderTest::SetUp() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  dir = std::filesystem::temp_directory_path() /
        ("orvanectl-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
  std::filesystem::create_directories(dir);
}

void OrvanectlFolderTest::TearDown() { std::filesystem::remove_all(dir); }

}  // namespace orvane::testing
