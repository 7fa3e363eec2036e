// The name comparison: ASCII folding, whole UTF-8 characters, malformed bytes exact; the
// same results in a child of another locale and in one without any locale files.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/name_compare.h"
#include "name_cases.h"
#include "tests/support/row_label.h"
#include "tests/support/test_namespaces.h"
#include "tests/support/utf8_cases.h"

namespace {

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(NameCase)

class NameCompareTest : public testing::TestWithParam<NameCase> {};

TEST_P(NameCompareTest, ComparesAsExpected) {
  const NameCase& c = GetParam();
  EXPECT_EQ(NamesMatch(c.name.c_str(), c.target), c.equal) << c.label;
}


INSTANTIATE_TEST_SUITE_P(Rows, NameCompareTest, testing::ValuesIn(kNameCases),
                         RowLabel());

// ---- the UTF-8 table (tests/support/utf8_cases.h)

class NameCompareUtf8 : public testing::TestWithParam<Utf8Case> {};

// A well-formed character is compared whole, folded: it meets its other letter case. The
// bytes of a malformed sequence are compared exactly: under a disguise, no case is folded.
TEST_P(NameCompareUtf8, FoldsCharactersAndComparesOtherBytesExactly) {
  const Utf8Case& k = GetParam();
  const bool wellFormed = k.code != kNoCharacter;
  for (const std::string& around : {std::string(), std::string("x")}) {
    const std::string name = around + k.bytes + around;
    EXPECT_TRUE(NamesMatch(name.c_str(), name)) << "itself, around '" << around << "'";
    if (k.twin.empty()) continue;
    const std::string twin = around + k.twin + around;
    EXPECT_EQ(NamesMatch(name.c_str(), twin), wellFormed) << "the twin, around '" << around << "'";
    EXPECT_EQ(NamesMatch(twin.c_str(), name), wellFormed) << "the twin typed, around '" << around << "'";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, NameCompareUtf8, testing::ValuesIn(kUtf8Cases), RowLabel());

// ---- the same table in a child process

// The environment a child runs the table in.
struct ChildCase {
  const char* label;       // row name
  const char* lang;        // its LANG and LC_ALL
  bool noLocaleFiles;      // an empty /usr/lib/locale (a private mount namespace)
};

TOLVANE_ROW_PRINTS_ITS_LABEL(ChildCase)

// Exit codes of a child that could not set itself up.
constexpr int kNoNamespace = 90, kNoPrivateRoot = 91, kNoEmptyLocaleDir = 92, kNoExec = 93;

// Runs the probe in a child as `c` says; its output, and its exit status in `status`.
std::string RunProbe(const ChildCase& c, int& status) {
  std::string lang = std::string("LANG=") + c.lang, all = std::string("LC_ALL=") + c.lang;
  char* env[] = {lang.data(), all.data(), nullptr};
  char probe[] = TOLVANE_NAME_COMPARE_PROBE;
  char* argv[] = {probe, nullptr};
  int out[2];
  if (pipe(out) != 0) return "";
  pid_t pid = fork();
  if (pid == 0) {
    // child: only calls that are safe after a fork
    if (c.noLocaleFiles) {
      if (unshare(CLONE_NEWNS) != 0) _exit(kNoNamespace);
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(kNoPrivateRoot);
      if (mount("tmpfs", "/usr/lib/locale", "tmpfs", 0, "size=64k") != 0) _exit(kNoEmptyLocaleDir);
    }
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execve(probe, argv, env);
    _exit(kNoExec);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, size_t(n));
  }
  close(out[0]);
  waitpid(pid, &status, 0);
  return text;
}

class NameCompareChildTest : public testing::TestWithParam<ChildCase> {};

TEST_P(NameCompareChildTest, SameResultsAsTheTable) {
  const ChildCase& c = GetParam();
  int status = -1;
  std::istringstream lines(RunProbe(c, status));
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  TOLVANE_REQUIRE_ROOT(code < kNoNamespace || code > kNoEmptyLocaleDir,
                       "a private mount namespace with an empty /usr/lib/locale (exit " +
                           std::to_string(code) + ")");
  ASSERT_EQ(code, 0) << "the probe did not run";
  std::string locale;
  std::getline(lines, locale);
  if (c.noLocaleFiles) {
    ASSERT_EQ(locale, "C.UTF-8 absent") << "the child still had the locale files";
  }
  std::string line;
  for (const NameCase& row : kNameCases) {
    ASSERT_TRUE(std::getline(lines, line)) << "the probe stopped before " << row.label;
    EXPECT_EQ(line == "1", row.equal) << row.label << " (" << locale << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, NameCompareChildTest,
    testing::Values(ChildCase{"LangC", "C", false},
                    ChildCase{"LangEnUsUtf8", "en_US.UTF-8", false},
                    ChildCase{"LangCUtf8", "C.UTF-8", false},
                    ChildCase{"NoLocaleFiles", "C.UTF-8", true}),
    RowLabel());

}  // namespace
