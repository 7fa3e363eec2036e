// The walk's rules: the removal test, entries too long to hold, symlinks never followed,
// and typed names compared literally.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/sweep_fixture.h"
#include "tests/support/row_label.h"

namespace {

using Lines = std::vector<std::string>;

// --- removal test ------------------------------------------------------------------------

struct RemovalCase {
  const char* label;    // row name
  const char* typed;    // the typed text
  const char* dir;      // the directory watched (tree path)
  bool        removed;  // expected: gone after the sweep
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(RemovalCase)

class RemovalTest : public SweepFixture, public testing::WithParamInterface<RemovalCase> {};

// Every row sweeps the same tree, so a wrong removal shows either in the watched directory or in
// the neighbours checked below.
TEST_P(RemovalTest, RemovesOnlyAnEmptyDirectoryNamedByItsExactFullPath) {
  const RemovalCase& c = GetParam();
  // A trailing slash makes an empty directory; Full gets a file so that it can't be removed.
  m_tree.Make({"Work/Old/", "Work/Full/keep.txt", "Top/", "Work/Old2/"});

  Sweep(c.typed);

  EXPECT_EQ(!m_tree.Exists(c.dir), c.removed);
  EXPECT_TRUE(m_tree.Exists("Work/Full/keep.txt"));
  EXPECT_TRUE(m_tree.Exists("Work/Old2"));
  EXPECT_EQ(m_host.Lines("found"), Lines{});  // no name holds a backslash: nothing counted
  EXPECT_EQ(m_host.Lines("row"), Lines{});
}

// Unlike entry names, the path is compared with its case: c:\work\old leaves Old alone. C:\Top is
// empty and exactly typed but stays, because a top-level directory gets no removal test.
const RemovalCase kRemovalCases[] = {
    {"ExactPath", R"(C:\Work\Old)", "Work/Old", true},
    {"OtherCase", R"(c:\work\old)", "Work/Old", false},
    {"TrailingBackslash", R"(C:\Work\Old\)", "Work/Old", false},
    {"TopLevel", R"(C:\Top)", "Top", false},
    {"NotEmpty", R"(C:\Work\Full)", "Work/Full", false},
    {"Prefix", R"(C:\Work\Ol)", "Work/Old", false},
};

INSTANTIATE_TEST_SUITE_P(Rows, RemovalTest, testing::ValuesIn(kRemovalCases),
                         RowLabel());

class WalkRulesTest : public SweepFixture {};

TEST_F(WalkRulesTest, RemovalComesAfterTheDirectorysWalk) {
  // The walk of Old shows its entry first; the removal test then finds Old empty.
  m_tree.Make({"Work/Old/gone.txt"});
  // The status text arrives while Old is being listed, so deleting the file here empties Old
  // before its removal test. A test made ahead of the walk would find it full and keep it.
  m_host.m_onStatus = [&](const std::string& text) {
    if (text == R"(C:\Work\Old\gone.txt)") std::remove(m_tree.Real("Work/Old/gone.txt").c_str());
  };
  Sweep(R"(C:\Work\Old)");
  EXPECT_FALSE(m_tree.Exists("Work/Old"));
}

// --- paths near the limit ----------------------------------------------------------------

TEST_F(WalkRulesTest, EntriesThatFitAreExaminedLongerOnesLeftOut) {
  // C:\ + A(100) + \ + B(100) is 204 bytes; an entry name of n bytes gives 205 + n.
  const std::string a(100, 'a'), b(100, 'b');
  const std::string d = a + "/" + b + "/";
  const std::string dPath = "C:\\" + a + "\\" + b + "\\";
  // 205 + 54 = 259 bytes still fits, and 205 + 55 = 260 is one too many.
  const std::string file259(54, 'f'), file260(55, 'g');  // full paths of 259 and 260 bytes
  // A directory's pattern is four bytes longer than its path, so 205 + 50 = 255 gives 259 and
  // fits, while 256 gives 260 and doesn't.
  const std::string dir255(50, 'h'), dir256(51, 'k');    // patterns of 259 and 260 bytes
  const std::string top255(252, 't'), top256(253, 'u');  // top-level, the same limits
  m_tree.Make({d + file259, d + dir255 + "/x", d + dir256 + "/y", top255 + "/in", top256 + "/in"});
  m_tree.Make({d + file260});
  m_host.m_answer = true;

  Sweep(file259);

  Lines statuses = m_host.Lines("status");
  auto shown = [&](const std::string& path) {
    return std::find(statuses.begin(), statuses.end(), path) != statuses.end();
  };
  EXPECT_TRUE(shown(dPath + file259));
  EXPECT_FALSE(shown(dPath + file260));
  EXPECT_TRUE(shown(dPath + dir255));
  EXPECT_TRUE(shown(dPath + dir255 + "\\x"));
  // This path has only 256 bytes and would fit as a file, but a directory whose pattern is too
  // long isn't even shown.
  EXPECT_FALSE(shown(dPath + dir256));
  EXPECT_FALSE(shown(dPath + dir256 + "\\y"));
  // Top-level directories get no status text of their own, so the entry inside tells whether each
  // was walked.
  EXPECT_TRUE(shown("C:\\" + top255 + "\\in"));
  EXPECT_FALSE(shown("C:\\" + top256 + "\\in"));
  EXPECT_EQ(m_host.Lines("row"), Lines{dPath + file259 + "| - deleted|1"});
  EXPECT_TRUE(m_tree.Exists(d + file260));
  for (const std::string& line : statuses) EXPECT_LE(line.size(), 259u) << line;
}

// The path has 3 + 100 + 1 + 100 + 1 + 50 = 255 bytes, the longest whose pattern fits, so the
// directory is both walked and tested for removal.
TEST_F(WalkRulesTest, LongestWalkedDirectoryCanBeRemoved) {
  const std::string a(100, 'a'), b(100, 'b'), dir255(50, 'h');
  m_tree.Make({a + "/" + b + "/" + dir255 + "/"});
  Sweep("C:\\" + a + "\\" + b + "\\" + dir255);
  EXPECT_FALSE(m_tree.Exists(a + "/" + b + "/" + dir255));
}

TEST_F(WalkRulesTest, DeepestTreeThatFitsIsWalkedWholeAndEveryListingReleased) {
  // C: then 126 levels of "\a" is 254 bytes, the deepest directory whose pattern fits; its
  // own subdirectories cannot be listed. "e" beside the deepest "a" is removable.
  std::string rel;
  std::string path = "C:";
  // Stops one level short, at 2 + 125 * 2 = 252 bytes, so that the deepest "a" and its neighbour
  // "e" can both be added at 254.
  for (int level = 0; level < 125; ++level) {
    rel += "a/";
    path += "\\a";
  }
  // The first plan has a path of 254 + 5 = 259 bytes and just fits. The second lies in a directory
  // of 256 bytes, whose pattern would need 260.
  m_tree.Make({rel + "a/plan", rel + "a/a/plan", rel + "e/"});
  m_state.m_bConfirm = 0;
  Sweep("nothing");  // opens the drive's root, which the layer then keeps
  // Taken after the first sweep, so the root descriptor that stays open is in both counts and a
  // difference at the end means a listing left open.
  const int fdsBefore = OpenFdCount();

  Sweep("plan");
  Sweep(path + "\\e");

  EXPECT_EQ(m_host.Lines("row"), Lines{path + "\\a\\plan| - deleted|1"});
  EXPECT_TRUE(m_tree.Exists(rel + "a/a/plan"));  // below a directory whose pattern cannot fit
  EXPECT_FALSE(m_tree.Exists(rel + "e"));
  EXPECT_EQ(OpenFdCount(), fdsBefore);
}

// --- symlinks ----------------------------------------------------------------------------

TEST_F(WalkRulesTest, MatchingSymlinkIsDeletedItsTargetKept) {
  TempTree outside;
  outside.Make({"Plan.txt"});
  m_tree.Make({"Work/"});
  m_tree.Symlink("Work/Plan.txt", outside.Real("Plan.txt"));
  // The root and the walk below it handle matches separately, so a link is placed in each. This
  // one also differs in case from the typed name.
  m_tree.Symlink("plan.txt", outside.Real("Plan.txt"));
  m_state.m_bConfirm = 0;

  Sweep("Plan.txt");

  EXPECT_EQ(m_host.Lines("row"),
            (Lines{R"(C:\plan.txt| - deleted|1)", R"(C:\Work\Plan.txt| - deleted|1)"}));
  EXPECT_FALSE(m_tree.Exists("Work/Plan.txt"));
  EXPECT_FALSE(m_tree.Exists("plan.txt"));
  EXPECT_TRUE(outside.Exists("Plan.txt"));
}

TEST_F(WalkRulesTest, SymlinkedDirectoryIsNeverWalked) {
  TempTree outside;
  outside.Make({"Plan.txt", "Empty/"});
  m_tree.Make({"Work/Sub/"});
  m_tree.Symlink("Work/Link", outside.Root());
  // The link points back to Work, so following it would list Work again inside itself.
  m_tree.Symlink("Work/Sub/Loop", "..");
  m_tree.Symlink("TopLink", outside.Root());
  m_state.m_bConfirm = 0;

  Sweep("Plan.txt");
  // Empty really is an empty directory, reachable by this path only through Link; it would be
  // removed if the walk went through the link.
  Sweep(R"(C:\Work\Link\Empty)");

  // Sorted because listing order depends on the file system. Each text appears twice, once for
  // each sweep, and TopLink appears by its bare name as a root file does.
  Lines statuses = m_host.Lines("status");
  std::sort(statuses.begin(), statuses.end());
  EXPECT_EQ(statuses, (Lines{R"(C:\Work\Link)", R"(C:\Work\Link)", R"(C:\Work\Sub)",
                             R"(C:\Work\Sub)", R"(C:\Work\Sub\Loop)", R"(C:\Work\Sub\Loop)",
                             "TopLink", "TopLink"}));
  EXPECT_TRUE(outside.Exists("Plan.txt"));
  EXPECT_TRUE(outside.Exists("Empty"));
}

TEST_F(WalkRulesTest, DirectorySwappedForASymlinkBeforeTheDeleteTouchesNothingOutside) {
  TempTree outside;
  outside.Make({"Plan.txt"});
  m_tree.Make({"Work/Sub/Plan.txt"});
  m_host.m_answer = true;
  // Runs between the match and its delete: the path that was asked about now leads through a link
  // to a different Plan.txt. The delete must fail rather than follow it, which gives the row with
  // flag 0.
  m_host.m_onAsk = [&](const std::string&) {
    ASSERT_EQ(std::rename(m_tree.Real("Work/Sub").c_str(), m_tree.Real("Moved").c_str()), 0);
    m_tree.Symlink("Work/Sub", outside.Root());
  };

  Sweep("Plan.txt");

  EXPECT_EQ(m_host.Lines("row"), Lines{R"(C:\Work\Sub\Plan.txt| - I/O error; not deleted|0)"});
  EXPECT_TRUE(outside.Exists("Plan.txt"));
  EXPECT_TRUE(m_tree.Exists("Moved/Plan.txt"));
}

TEST_F(WalkRulesTest, DirectoryReplacedByAFileIsPassedOver) {
  m_tree.Make({"Work/Sub/a", "Work/Sub/Deep/b", "Work/Sub2/c"});
  // Entries of Sub are all shown before the walk descends, so Deep turns into a plain file after
  // the listing has begun but before it would be entered. The sweep must then carry on to Sub2.
  m_host.m_onStatus = [&](const std::string& text) {
    if (text != R"(C:\Work\Sub\a)") return;
    std::remove(m_tree.Real("Work/Sub/Deep/b").c_str());
    std::remove(m_tree.Real("Work/Sub/Deep").c_str());
    m_tree.Make({"Work/Sub/Deep"});
  };

  Sweep("b");

  Lines statuses = m_host.Lines("status");
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), R"(C:\Work\Sub\Deep\b)"), 0);
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), R"(C:\Work\Sub2\c)"), 1);
  EXPECT_EQ(m_host.Lines("found"), Lines{});
}

// --- typed names -------------------------------------------------------------------------

struct TypedCase {
  const char*              label;    // row name
  std::vector<std::string> names;    // files made in Work/
  std::string              typed;    // the typed text
  std::vector<std::string> deleted;  // names expected deleted, in any order
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(TypedCase)

class TypedNameTest : public SweepFixture, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedNameTest, ComparedLiterally) {
  const TypedCase& c = GetParam();
  std::vector<std::string> paths;
  for (const std::string& name : c.names) paths.push_back("Work/" + name);
  m_tree.Make(paths);
  m_state.m_bConfirm = 0;

  Sweep(c.typed);

  // Collected in the order of c.names and compared element by element, so a row that expects
  // several names must list them in that order.
  std::vector<std::string> deleted;
  for (const std::string& name : c.names)
    if (!m_tree.Exists("Work/" + name)) deleted.push_back(name);
  EXPECT_EQ(deleted, c.deleted);
  EXPECT_EQ(m_host.Lines("row").size(), c.deleted.size());
  EXPECT_EQ(m_state.m_nFound, static_cast<std::int32_t>(c.deleted.size()));
}

// Wildcard characters match only themselves: *.TXT deletes the file named *.txt and keeps a.txt.
// Case is folded beyond ASCII too, so the bytes C3 A4 match C3 84, while bytes that aren't valid
// UTF-8 must be equal. Some literals are split because a hex escape would otherwise swallow a
// following B or b as another digit. An empty text, "." and ".." match nothing.
const TypedCase kTypedCases[] = {
    {"Wildcards", {"a.txt", "*.txt"}, "*.TXT", {"*.txt"}},
    {"QuestionMark", {"a.txt", "a?txt"}, "A?TXT", {"a?txt"}},
    {"Backslash", {"a.txt"}, R"(Work\a.txt)", {}},
    {"BlanksOnly", {"   ", " "}, "   ", {"   "}},
    {"NotUtf8", {"\xFF\xFE.txt", "\xFE\xFF.txt"}, "\xFF\xFE.TXT", {"\xFF\xFE.txt"}},
    {"MultibyteFold", {"\xC3\x84" "BC.txt", "ABC.txt"}, "\xC3\xA4" "bc.txt", {"\xC3\x84" "BC.txt"}},
    {"MalformedExact", {"\xC3" "x", "\xC3" "\x84"}, "\xC3" "X", {"\xC3" "x"}},
    {"Newline", {"a\nb", "a"}, "A\nB", {"a\nb"}},
    {"LeadingDash", {"-rf", "rf"}, "-RF", {"-rf"}},
    {"Empty", {"a"}, "", {}},
    {"DotNames", {".plan", "...", "a"}, "...", {"..."}},
    {"LeadingDot", {".plan", "plan"}, ".PLAN", {".plan"}},
    {"Dot", {"a"}, ".", {}},
    {"DotDot", {"a"}, "..", {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, TypedNameTest, testing::ValuesIn(kTypedCases),
                         RowLabel());

}  // namespace
