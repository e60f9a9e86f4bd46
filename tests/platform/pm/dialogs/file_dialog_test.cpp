// The standard file dialog: splitting the starting name, matching
// patterns without case, listing a directory tree; and the dialog itself,
// scripted inside its modal loop, opening a file, walking into a directory,
// cancelling and refusing a name that does not fit szFullFile.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/core/input.h"
#include "support/pm_fixture.h"
#include "internal/file_dialog_paths.h"
#include "platform/pm/pm_filedlg.h"

using namespace pmcontrols;

using namespace pmdialogs;

namespace {

// a.txt, B.TXT, notes.dat, sub/c.Txt, sub/deeper/ in a fresh directory.
class TempTree {
 public:
  TempTree() {
    char tmpl[] = "/tmp/filedlg-XXXXXX";
    root = mkdtemp(tmpl);
    for (const char* f : {"a.txt", "B.TXT", "notes.dat", "sub/c.Txt"}) {
      if (std::string(f).rfind("sub/", 0) == 0) Mkdir("sub");
      Touch(f);
    }
    Mkdir("sub/deeper");
  }
  ~TempTree() { std::system(("rm -rf '" + root + "'").c_str()); }
  const std::string& Root() const { return root; }
  void Mkdir(const std::string& rel) { ::mkdir((root + "/" + rel).c_str(), 0700); }
  void Touch(const std::string& rel) {
    int fd = ::open((root + "/" + rel).c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd >= 0) ::close(fd);
  }

 private:
  std::string root;
};

TEST(FileDialogPaths, SplitsTheStartingName) {
  TempTree t;
  struct Case {
    std::string request, directory, pattern, name;
  };
  const Case cases[] = {
      {t.Root() + "/*.TXT", t.Root(), "*.TXT", ""},
      {t.Root() + "/sub", t.Root() + "/sub", "*", ""},  // a directory named alone
      {t.Root() + "/sub/", t.Root() + "/sub", "*", ""},
      {t.Root() + "/a.txt", t.Root(), "*", "a.txt"},
      {"*.TXT", t.Root(), "*.TXT", ""},               // relative to the current directory
      {"sub/../*.dat", t.Root(), "*.dat", ""},
      {"", t.Root(), "*", ""},
  };
  for (const auto& c : cases) {
    DirectoryAndPattern f = SplitDirectoryAndPattern(c.request, t.Root());
    EXPECT_EQ(f.directory, c.directory) << c.request;
    EXPECT_EQ(f.pattern, c.pattern) << c.request;
    EXPECT_EQ(f.name, c.name) << c.request;
  }
  EXPECT_EQ(JoinPath("/a/b", "../../../c//d/./e"), "/c/d/e");
  EXPECT_EQ(JoinPath("/a", "/abs"), "/abs");
}

TEST(FileDialogPaths, PatternsIgnoreCaseAndListingsSort) {
  EXPECT_TRUE(PatternMatches("*.TXT", "a.txt"));
  EXPECT_TRUE(PatternMatches("*.txt", "B.TXT"));
  EXPECT_TRUE(PatternMatches("?.Txt", "c.tXT"));
  EXPECT_FALSE(PatternMatches("*.TXT", "a.txt.bak"));
  EXPECT_FALSE(PatternMatches("*", ".hidden"));
  EXPECT_TRUE(PatternMatches("*\\*", "a\\b"));  // a backslash is part of the name
  EXPECT_FALSE(PatternMatches("a\\b", "ab"));
  TempTree t;
  DirectoryListing l = ListDirectory(t.Root(), "*.TXT");
  ASSERT_TRUE(l.readable);
  EXPECT_EQ(l.directories, (std::vector<std::string>{"..", "sub"}));
  EXPECT_EQ(l.files, (std::vector<std::string>{"a.txt", "B.TXT"}));
  EXPECT_EQ(ListDirectory("/", "*").directories.front() == "..", false);
  EXPECT_FALSE(ListDirectory(t.Root() + "/missing", "*").readable);
}

// Runs steps inside the dialog's modal loop: each step is one posted
// message to a helper window, sent round the queue a few times first, so
// the dialog has processed what a step did (and what that posted in turn)
// before the next one runs.
std::vector<std::function<void(HWND)>>& Steps() {
  static std::vector<std::function<void(HWND)>> steps;
  return steps;
}
size_t nextStep = 0;

HWND TheDialog() {
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  while (focus && WinQueryWindow(focus, QW_PARENT) != HWND_DESKTOP) focus = WinQueryWindow(focus, QW_PARENT);
  return focus;
}

// Each step runs on a timer, which comes only when the queue holds nothing
// else: the messages and keys of the step before have all been handled. The
// timer is due at once: on the null display an empty queue with no timer due
// ends the modal loop, so a timer still counting down would end the dialog
// in a fast build before its steps ran.
MRESULT ScriptProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_TIMER) {
    if (nextStep < Steps().size()) {
      Steps()[nextStep++](TheDialog());
    } else {
      WinStopTimer(0, hwnd, 1);
    }
    return nullptr;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

std::vector<std::string> ListItems(HWND dlg, USHORT id) {
  HWND lb = WinWindowFromID(dlg, id);
  std::vector<std::string> v;
  LONG n = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(lb, LM_QUERYITEMCOUNT, nullptr, nullptr)));
  for (LONG i = 0; i < n; ++i) {
    char buf[300] = {};
    WinSendMsg(lb, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(i), sizeof buf), buf);
    v.push_back(buf);
  }
  return v;
}

std::string Text(HWND dlg, USHORT id) {
  char buf[300] = {};
  WinQueryDlgItemText(dlg, id, sizeof buf, buf);
  return buf;
}

class FileDialogTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(RegisterBuiltInClasses(hab));
    ASSERT_TRUE(WinRegisterClass(hab, "Script", ScriptProc, 0, 0));
    owner = Frame(0, 0, 80, 25);
    script = WinCreateWindow(HWND_OBJECT, "Script", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
    Steps().clear();
    nextStep = 0;
  }
  void TearDown() override {
    Steps().clear();
    PmTest::TearDown();
  }
  FILEDLG Data(const std::string& request) {
    FILEDLG fd{};
    fd.cbSize = sizeof(FILEDLG);
    fd.fl = FDS_CENTER | FDS_HELPBUTTON | FDS_OPEN_DIALOG;
    fd.pszTitle = const_cast<PSZ>("Open...");
    std::strncpy(fd.szFullFile, request.c_str(), sizeof fd.szFullFile - 1);
    return fd;
  }
  HWND Run(FILEDLG* fd) {
    WinStartTimer(hab, script, 1, 0);
    return WinFileDlg(HWND_DESKTOP, owner, fd);
  }
  static void TypeName(HWND dlg, const char* name) {
    WinSetDlgItemText(dlg, DID_FILENAME_ED, name);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, DID_FILENAME_ED));
    pmcore::InjectKey(0, VK_NEWLINE, 0);  // Enter: the default button, OK
  }
  HWND owner = 0, script = 0;
};

TEST_F(FileDialogTest, WalksIntoADirectoryAndOpensAFile) {
  TempTree t;
  FILEDLG fd = Data(t.Root() + "/*.TXT");
  std::vector<std::string> dirs, files, subFiles;
  std::string shown, field, title;
  Steps() = {
      [&](HWND dlg) {
        dirs = ListItems(dlg, DID_DIRECTORY_LB);
        files = ListItems(dlg, DID_FILES_LB);
        shown = Text(dlg, DID_CURRENTDIR_TXT);
        field = Text(dlg, DID_FILENAME_ED);
        char buf[32] = {};
        WinQueryWindowText(dlg, sizeof buf, buf);
        title = buf;
        TypeName(dlg, "sub");
      },
      [&](HWND dlg) {
        subFiles = ListItems(dlg, DID_FILES_LB);
        shown = Text(dlg, DID_CURRENTDIR_TXT);
        TypeName(dlg, "c.Txt");
      },
  };
  HWND dlg = Run(&fd);
  EXPECT_NE(dlg, 0u);
  EXPECT_EQ(title, "Open...");
  EXPECT_EQ(dirs, (std::vector<std::string>{"..", "sub"}));
  EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "B.TXT"}));  // *.TXT matches a.txt
  EXPECT_EQ(field, "*.TXT");
  EXPECT_EQ(subFiles, (std::vector<std::string>{"c.Txt"}));
  EXPECT_EQ(shown, t.Root() + "/sub");
  EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
  EXPECT_STREQ(fd.szFullFile, (t.Root() + "/sub/c.Txt").c_str());
  EXPECT_FALSE(WinIsWindow(hab, dlg));
}

TEST_F(FileDialogTest, CancelChangesNothing) {
  TempTree t;
  FILEDLG fd = Data(t.Root() + "/*.TXT");
  FILEDLG before = fd;
  Steps() = {[&](HWND dlg) {
               // Picking a file and walking up do not touch the data yet.
               WinSendDlgItemMsg(dlg, DID_FILES_LB, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
               WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_HELP_PB), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
             },
             [&](HWND) { pmcore::InjectKey(0, VK_ESC, 0); }};
  Run(&fd);
  EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
  EXPECT_EQ(std::memcmp(fd.szFullFile, before.szFullFile, sizeof fd.szFullFile), 0);
}

TEST_F(FileDialogTest, ANameThatDoesNotFitIsNotWritten) {
  TempTree t;
  FILEDLG fd = Data(t.Root() + "/*.TXT");
  FILEDLG before = fd;
  std::string longName(250, 'x');  // with the directory, longer than the field
  bool stillOpen = false;
  Steps() = {[&](HWND dlg) { TypeName(dlg, longName.c_str()); },
             [&](HWND dlg) {
               stillOpen = WinIsWindowVisible(dlg) != FALSE;
               pmcore::InjectKey(0, VK_ESC, 0);
             }};
  Run(&fd);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
  EXPECT_EQ(std::memcmp(fd.szFullFile, before.szFullFile, sizeof fd.szFullFile), 0);
}

TEST_F(FileDialogTest, RefusesARecordTooSmall) {
  FILEDLG fd = Data("*.TXT");
  fd.cbSize = 16;
  EXPECT_EQ(WinFileDlg(HWND_DESKTOP, owner, &fd), 0u);
  EXPECT_EQ(fd.lSRC, FDS_ERR_INVALID_VERSION);
}

}  // namespace
