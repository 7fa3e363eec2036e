// The main dialog as assistive technology sees it, in process: the accessible tree's
// roles, names and states, the results table's rows and cells after a sweep, and the
// event a new row sends.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <linux/fs.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/fs/base/file_services.h"
#include "platform/gui/controls/accessible_events.h"
#include "platform/gui/window/window_handle.h"
#include "res/resource_ids.h"
#include "temp_drive.h"
#include "tests/support/inode_flags.h"
#include "ui_fixture.h"

namespace {

// Drives the main dialog through the fixture and compares what QAccessible reports with what the
// dialog holds. The tests that sweep lay out a TempDrive and hand it to UseDrives first, then type
// a name and click IDC_SEARCH inside the body given to Run. m_onBox and m_answerConfirm are called
// while a sweep's boxes show, which is how states in mid-sweep are seen. The last test collects
// table events through a plain function and two globals. These two constants are the outcome texts
// expected in the Action column.
constexpr char kDeleted[] = " - deleted";
constexpr char kFailed[] = " - I/O error; not deleted";

// One node of the tree as a screen reader lists it.
struct Node {
  QAccessible::Role role;  // what it is
  std::string name;        // what it is called
};

std::string NameOf(QAccessibleInterface* iface) { return iface->text(QAccessible::Name).toStdString(); }

std::vector<Node> ChildrenOf(QAccessibleInterface* iface) {
  std::vector<Node> nodes;
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    // A null child is left out, so a hole in the tree shows up as a missing line in Describe's
    // text.
    if (child) nodes.push_back({child->role(), NameOf(child)});
  }
  return nodes;
}

// Comparing text spares Node an operator== and makes a failed check print both lists line by line.
std::string Describe(const std::vector<Node>& nodes) {
  std::string text;
  for (const Node& n : nodes) text += std::to_string(int(n.role)) + " '" + n.name + "'\n";
  return text;
}

class Accessibility : public MainDialogTest {
 protected:
  // Qt's accessibility cache owns the interfaces these lookups return, so the tests never delete
  // them.
  QAccessibleInterface* Of(int id) const { return QAccessible::queryAccessibleInterface(Widget(id)); }
  QAccessibleInterface* Window() const { return QAccessible::queryAccessibleInterface(WidgetOf(m_dlg->m_hWnd)); }
  // Null when the control offers no table interface.
  QAccessibleTableInterface* Table() const { return Of(IDC_RESULTS)->tableInterface(); }
  // The user comes back to the window after the boxes of a sweep.
  void Activate() {
    QWidget* window = WidgetOf(m_dlg->m_hWnd);
    window->activateWindow();
    QApplication::setActiveWindow(window);
  }
};

// ---- the tree

TEST_F(Accessibility, TheDialogListsItsShownControlsWithRolesAndNamesInTemplateOrder) {
  Run([&] {
    QAccessibleInterface* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(NameOf(window), "Tolvane");
    // Order counts as much as content, since Describe joins the children as they come. An edit
    // carries the same name as a static text, so only the role tells the two apart.
    const std::vector<Node> expected = {
        {QAccessible::Button, "Close"},
        {QAccessible::StaticText, "Name of the file:"},
        {QAccessible::EditableText, "Name of the file:"},
        {QAccessible::Grouping, "Searching"},
        {QAccessible::Button, "Find and Delete"},
        // "Wipe this file" is hidden: not in the tree
        {QAccessible::StaticText, "..."},
        {QAccessible::EditableText, "Found files :"},
        {QAccessible::CheckBox, "Confirm before deleting"},
        {QAccessible::StaticText, "Found files :"},
        {QAccessible::Table, "Results"},
        {QAccessible::Animation, ""},
        {QAccessible::StaticText, "Results"},
    };
    const std::vector<Node> seen = ChildrenOf(window);
    EXPECT_EQ(Describe(seen), Describe(expected));
    // every child names the dialog as its parent and is found at its own index
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      EXPECT_EQ(child->parent(), window) << i;
      EXPECT_EQ(window->indexOfChild(child), i) << i;
    }
    // Asking for the widget directly still gives an interface for the hidden box; it is only
    // missing from the window's children.
    EXPECT_EQ(window->indexOfChild(Of(IDC_WIPE)), -1) << "the hidden box is a child";
    EXPECT_TRUE(Of(IDC_WIPE)->state().invisible);
  });
}

TEST_F(Accessibility, StatesSayEditableReadOnlyCheckedFocusedAndDisabled) {
  TempDrive c;
  c.Make({"Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  Run([&] {
    EXPECT_TRUE(Of(IDC_FILE_NAME)->state().editable);
    EXPECT_FALSE(Of(IDC_FILE_NAME)->state().readOnly);
    EXPECT_TRUE(Of(IDC_FOUND_COUNT)->state().readOnly);
    EXPECT_FALSE(Of(IDC_FOUND_COUNT)->state().editable);
    EXPECT_TRUE(Of(IDC_CONFIRM)->state().checked);
    EXPECT_TRUE(Of(IDOK)->state().focused);
    EXPECT_FALSE(Of(IDOK)->state().disabled);
    // the edit's text through its text interface
    TypeName("Plan.txt");
    QAccessibleTextInterface* text = Of(IDC_FILE_NAME)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "Plan.txt");
    // mid-sweep, while the question shows: the caption and the disabled inputs
    bool asked = false;
    // Click is followed directly by the checks for the finished sweep, so the state in mid-sweep
    // can only be read from this hook, while the question is open.
    m_onBox = [&](const SeenBox& box) {
      if (box.caption != "Confirm") return;
      asked = true;
      EXPECT_EQ(NameOf(Of(IDC_SEARCH)), "Cancel");
      for (int id : {IDC_CONFIRM, IDC_FILE_NAME, IDOK}) EXPECT_TRUE(Of(id)->state().disabled) << id;
      EXPECT_FALSE(Of(IDC_SEARCH)->state().disabled);
      // The file counts as found while the question about deleting it is still open.
      EXPECT_EQ(Of(IDC_FOUND_COUNT)->textInterface()->text(0, -1).toStdString(), "1");
    };
    Click(IDC_SEARCH);
    // The hook refers to the local `asked`, so it must not outlive this body.
    m_onBox = nullptr;
    // Without this, a sweep that never asked would pass with none of the hook's checks run.
    EXPECT_TRUE(asked);
    EXPECT_EQ(NameOf(Of(IDC_SEARCH)), "Find and Delete");
    EXPECT_FALSE(Of(IDOK)->state().disabled);
  });
}

TEST_F(Accessibility, TheToggleActionChangesWhatTheSweepDoesAsTheTickShows) {
  TempDrive c;
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  m_answerConfirm = [](const std::string&) { return IDNO; };
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_CONFIRM);  // the mouse unticks it
    ASSERT_EQ(m_dlg->m_bConfirm, 0);
    struct Step {
      const char* how;  // who changes the box
      bool ticked;      // what it shows afterwards
    };
    const Step steps[] = {{"toggle", true}, {"toggle", false}, {"toggle", true}, {"mouse", false}};
    for (const Step& step : steps) {
      const std::string how = step.how;
      if (how == "toggle") Of(IDC_CONFIRM)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      else Click(IDC_CONFIRM);
      Drain();
      ASSERT_EQ(Of(IDC_CONFIRM)->state().checked, step.ticked) << how;
      EXPECT_EQ(m_dlg->m_bConfirm, step.ticked ? 1 : 0) << how;
      // a sweep asks exactly when the box shows a tick (No keeps the files)
      c.Make({"Plan.txt", "Work/plan.TXT"});
      m_boxes.clear();
      Click(IDC_SEARCH);
      int questions = 0;
      for (const SeenBox& box : m_boxes) questions += box.caption == "Confirm";
      EXPECT_EQ(questions, step.ticked ? 2 : 0) << how;
      EXPECT_EQ(c.Exists("Plan.txt"), step.ticked) << how;
      Activate();
    }
  });
}

// ---- the results table

TEST_F(Accessibility, TheTableHoldsOneRowPerOutcomeWithPathAndOutcomeCells) {
  TempDrive c;
  // The third name differs in case from the one typed and is still expected to match, which gives
  // three rows.
  c.Make({"Plan.txt", "Work/Plan.txt", "Work/Old/plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  // the file under Work vanishes before its delete: a failed row
  m_answerConfirm = [&](const std::string& path) {
    // The question names the file by its drive path, while the unlink needs the real path under
    // the drive's root. Answering yes then sends the sweep on to a file that is gone.
    if (path == "C:\\Work\\Plan.txt") ::unlink(c.Real("Work/Plan.txt").c_str());
    return IDYES;
  };
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    const std::vector<std::string> rows = Rows();
    // An assertion, because rows[0] to rows[2] are indexed below.
    ASSERT_EQ(rows.size(), 3u);
    QAccessibleTableInterface* table = Table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 2);
    // 3 rows of 2 cells each; the column headings are not counted as children.
    EXPECT_EQ(Of(IDC_RESULTS)->childCount(), 6);
    EXPECT_EQ(table->columnDescription(0).toStdString(), "Name");
    EXPECT_EQ(table->columnDescription(1).toStdString(), "Action");
    int failed = 0;
    for (int row = 0; row < 3; ++row) {
      const std::string path = NameOf(table->cellAt(row, 0));
      const std::string action = NameOf(table->cellAt(row, 1));
      // Rows() gives "path|action|flag", rebuilt here from the cells. A deleted file's row ends in
      // "| - deleted|1", and the vanished one's in "| - I/O error; not deleted|0".
      EXPECT_EQ(path + "|" + action + "|" + (action == kDeleted ? "1" : "0"), rows[std::size_t(row)]);
      failed += action == kFailed;
      EXPECT_EQ(table->cellAt(row, 0)->role(), QAccessible::Cell);
      EXPECT_EQ(table->cellAt(row, 1)->tableCellInterface()->rowIndex(), row);
    }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(NameOf(table->cellAt(0, 0)), rows[0].substr(0, rows[0].find('|')));
    // Row 3 and column 2 are each one past the last, and must give no cell at all.
    EXPECT_EQ(table->cellAt(3, 0), nullptr);
    EXPECT_EQ(table->cellAt(0, 2), nullptr);
  });
}

// A failed row's cells are described by why its delete failed, as the sweep met it; its
// texts stay the outcome's own. Deleted rows have no description.
TEST_F(Accessibility, AFailedRowsCellsAreDescribedByWhyItsDeleteFailed) {
  TempDrive c;
  c.Make({"Plan.txt", "Gone/Plan.txt", "Frozen/Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  // an immutable file refuses even root (setting the flag needs root)
  ScopedInodeFlag frozen(c.Real("Frozen/Plan.txt"), FS_IMMUTABLE_FL);
  if (!frozen.Why().empty() && ::geteuid() == 0) FAIL() << frozen.Why();
  if (!frozen.Why().empty()) GTEST_SKIP() << "not run (needs root): " << frozen.Why();
  m_answerConfirm = [&](const std::string& path) {
    if (path == "C:\\Gone\\Plan.txt") ::unlink(c.Real("Gone/Plan.txt").c_str());
    return IDYES;
  };
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    QAccessibleTableInterface* table = Table();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 3);
    std::map<std::string, std::vector<std::string>> seen;  // path -> action, descriptions
    for (int row = 0; row < 3; ++row) {
      seen[NameOf(table->cellAt(row, 0))] = {
          NameOf(table->cellAt(row, 1)),
          table->cellAt(row, 0)->text(QAccessible::Description).toStdString(),
          table->cellAt(row, 1)->text(QAccessible::Description).toStdString()};
    }
    const std::string gone = "No such file or directory", frozenWhy = "Operation not permitted";
    EXPECT_EQ(seen, (std::map<std::string, std::vector<std::string>>{
                        {"C:\\Plan.txt", {kDeleted, "", ""}},
                        {"C:\\Gone\\Plan.txt", {kFailed, gone, gone}},
                        {"C:\\Frozen\\Plan.txt", {kFailed, frozenWhy, frozenWhy}}}));
  });
}

TEST_F(Accessibility, SelectedAndFocusedRowsShowInTheirCellsStates) {
  TempDrive c;
  c.Make({"Plan.txt", "Work/Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  Run([&] {
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    QAccessibleTableInterface* table = Table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->selectedRowCount(), 0);
    EXPECT_FALSE(table->cellAt(1, 0)->state().selected);
    // Qt reports keyboard focus only in the active window, so the focused checks below depend on
    // this.
    Activate();
    // a click on the second row
    QWidget* list = Widget(IDC_RESULTS);
    RECT r{};
    m_dlg->m_ctlResults.GetItemRect(1, &r, LVIR_BOUNDS);
    // Aims at the middle of the row's height: a top of 20 and a bottom of 40 would give y = 60 / 2
    // + 1 = 31.
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(20, int(r.top + r.bottom) / 2 + 1));
    // Makes sure by the control's own account that the click hit row 1, so a failure further down
    // is about the accessible view and not the mouse position.
    ASSERT_EQ(m_dlg->m_ctlResults.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
    for (int column = 0; column < 2; ++column) {
      EXPECT_TRUE(table->cellAt(1, column)->state().selected) << column;
      EXPECT_TRUE(table->cellAt(1, column)->state().focused) << column;
      EXPECT_FALSE(table->cellAt(0, column)->state().selected) << column;
    }
    // Both cells of the row say focused, but the focus child is the first one. Comparing pointers
    // also requires cellAt to return the same object for the same cell each time.
    EXPECT_EQ(Of(IDC_RESULTS)->focusChild(), table->cellAt(1, 0));
    // Selection goes by whole rows, so one row counts as 2 cells.
    EXPECT_EQ(table->selectedCellCount(), 2);
    // the focus leaves the list: still selected, no longer focused
    ::SetFocus(::GetDlgItem(m_dlg->m_hWnd, IDOK));
    EXPECT_TRUE(table->cellAt(1, 0)->state().selected);
    EXPECT_FALSE(table->cellAt(1, 0)->state().focused);
  });
}

// ---- events

std::vector<QAccessibleTableModelChangeEvent::ModelChangeType>* g_changes = nullptr;
std::vector<int>* g_firstRows = nullptr;

// The observer is a bare function pointer and cannot capture, hence the globals. Only g_changes is
// tested for null, so g_firstRows has to be set and cleared together with it.
void RecordEvent(QAccessibleEvent* event) {
  if (event->type() != QAccessible::TableModelChanged || !g_changes) return;
  // The type test above is what makes this cast valid.
  auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
  g_changes->push_back(change->modelChangeType());
  g_firstRows->push_back(change->firstRow());
}

TEST_F(Accessibility, EachNewRowSendsARowsInsertedEventAtTheTopAndTheCellsFollow) {
  TempDrive c;
  c.Make({"Plan.txt", "Work/Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  std::vector<QAccessibleTableModelChangeEvent::ModelChangeType> changes;
  std::vector<int> firstRows;
  g_changes = &changes;
  g_firstRows = &firstRows;
  // Installed before Run so that the reset at the start of the sweep is recorded too.
  SetAccessibleEventObserver(&RecordEvent);
  Run([&] {
    QAccessibleTableInterface* table = Table();
    std::vector<std::string> topPaths;  // the top cell's text as each question shows
    m_onBox = [&](const SeenBox& box) {
      // Runs once per question: at the first the table is still empty and "" is noted, at the
      // second the first file's row is on top.
      if (box.caption == "Confirm") topPaths.push_back(table->rowCount() ? NameOf(table->cellAt(0, 0)) : "");
    };
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
    m_onBox = nullptr;
    ASSERT_EQ(topPaths.size(), 2u);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // a cell handed out before the second row names that row's path afterwards
    EXPECT_EQ(topPaths[0], "");
    // The path seen on top at the second question has since been pushed down to row 1 by the
    // second file's row.
    EXPECT_EQ(topPaths[1] + "|" + kDeleted + "|1", rows[1]);
    EXPECT_EQ(NameOf(table->cellAt(0, 0)) + "|" + kDeleted + "|1", rows[0]);
  });
  // An ASSERT that fails in the body leaves only the lambda, so this cleanup still runs. It must,
  // because the globals point at locals of this test.
  SetAccessibleEventObserver(nullptr);
  g_changes = nullptr;
  g_firstRows = nullptr;
  using Change = QAccessibleTableModelChangeEvent;
  // the press clears the list, then each outcome goes in on top
  EXPECT_EQ(changes, (std::vector<Change::ModelChangeType>{Change::ModelReset, Change::RowsInserted,
                                                           Change::RowsInserted}));
  // The reset carries no row, hence -1; both inserts are at row 0, since each new row goes in at
  // the top.
  EXPECT_EQ(firstRows, (std::vector<int>{-1, 0, 0}));
}

}  // namespace
