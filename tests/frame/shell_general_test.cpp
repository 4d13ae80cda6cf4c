// The general shell pieces: opening a table file in the general browse
// window, its views, tool bar, close and print; the two general menus with
// their accelerators and tool bars; printer set-up, icons, the placeholder.
#include "programfolder.h"
#include "private_print_service.h"

#include "frame/app.h"
#include "frame/shell.h"
#include "frame/shellmenus.h"
#include "frame/stddatawindow.h"

#include "gui/controls.h"
#include "gui/cp1252.h"
#include "gui/databrowser.h"
#include "gui/messages.h"
#include "gui/toolbar.h"
#include "rdd/dbserver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using frametest::Settle;

// Gives each test a shown shell and a Name table holding two rows. The tests lean on that: record
// 1 is ADAMS AUTO with ID_NO 3, the last row is ZENITH MOTORS with ID_NO 9, and a fresh browse
// table has two rows. Files are named both relatively and through Path(), so the working directory
// must be the program folder.
class ShellGeneralTest : public frametest::ProgramFolder {
protected:
    // The rows are added in this order before any browse window opens; swapping them, or adding
    // one ahead, breaks the tests that lock, delete or read record 1 by number.
    void SetUp() override {
        shell = new frame::STANDARDSHELLWINDOW(&app);
        shell->Show();
        AddDealer(3, "ADAMS AUTO");
        AddDealer(9, "ZENITH MOTORS");
    }
    // The handlers set by the tests capture their locals by reference. Emptying the hook here
    // keeps a later set-up from calling one whose variables are gone.
    void TearDown() override { gui::seams::SetPrintSetupHandler(nullptr); }
    // Goes through all child windows of the shell and keeps the visible browse windows, in the
    // order ChildWindows gives them. Tests read back() as the window opened last. A closed window
    // that is still a child but hidden is not counted.
    std::vector<frame::STDDATAWINDOW*> Browsers() {
        std::vector<frame::STDDATAWINDOW*> out;
        for (gui::WINDOW* w : shell->ChildWindows())
            if (auto* b = dynamic_cast<frame::STDDATAWINDOW*>(w); b && b->IsVisible()) out.push_back(b);
        return out;
    }
    // Opens Name.dbf for writing, the false being the read-only switch, and returns the last
    // visible browse window, or null when there is none, so callers check it first. If the open
    // failed while an older browse window was up, that older one would come back.
    frame::STDDATAWINDOW* OpenNames() {
        shell->DOOPENFILE(Path() + "/Name.dbf", false);
        Settle();
        auto b = Browsers();
        return b.empty() ? nullptr : b.back();
    }
    // Looks the bar up anew on each call, so it follows the window's present menu. The window must
    // have a menu with a tool bar, as both pointers are dereferenced unchecked.
    static gui::TOOLBAR& Bar(frame::STDDATAWINDOW* w) { return *w->Menu()->ToolBar(); }
    frame::APP app;
    frame::STANDARDSHELLWINDOW* shell = nullptr;
};

// Two refusals are told apart here. A name that does not end in .dbf, in whichever case, is turned
// down with "File Open Error"; a name that passes but yields no table gets "Information". The call
// returns the shell in every case.
TEST_F(ShellGeneralTest, OnlyNamesEndingInDbfOpen) {
    {
        // The inner block closes the stream, so the text is on disk before the file is opened as a
        // table.
        std::ofstream junk("junk.dbf");
        junk << "this is no table";
    }
    fs::copy_file("Name.dbf", "my\\table.dbf");  // "\" is a character of the name here
    struct Case {
        std::string name;
        bool opens;
        const char* box;  // the box's caption, "" for none
    };
    // "DBF" fails because the dot is missing, and "NAME" fails although a DBSERVER accepts that
    // bare name in the tests below: the shell wants the extension written out.
    const Case cases[] = {
        {Path() + "/Name.dbf", true, ""},
        {"ETCH.DBF", true, ""},
        {"Plans.Dbf", true, ""},
        {"my\\table.dbf", true, ""},
        {Path() + "/my\\table.dbf", true, ""},
        {"Name.DBT", false, "File Open Error"},
        {"NAME", false, "File Open Error"},
        {"DBF", false, "File Open Error"},
        {"junk.dbf", false, "Information"},
        {"Missing.dbf", false, "Information"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes pile up over the run, so they are cleared for each case; otherwise the count below
        // would include those of earlier names.
        boxes.Clear();
        EXPECT_EQ(&shell->DOOPENFILE(c.name, false), shell);
        Settle();
        const auto open = Browsers();
        EXPECT_EQ(open.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(open.front()->Caption(), "Browse Database: " + c.name);
            EXPECT_EQ(open.front()->Server()->Status(), nullptr);
        }
        // *c.box is the first character of the caption: "" gives the ending zero and expects no
        // box, while "Information" gives 'I' and expects one. It is an ASSERT because front() is
        // read further down.
        ASSERT_EQ(boxes.Shown().size(), *c.box ? 1u : 0u);
        if (!*c.box) {
            // Only a case that opened a window needs this. Without it the second good name would
            // find two browse windows instead of one.
            shell->DestroyChildWindows();
            Settle();
            continue;
        }
        const gui::MessageBoxRequest& box = boxes.Shown().front();
        EXPECT_EQ(box.caption, c.box);
        if (std::string(c.box) == "File Open Error") {
            EXPECT_EQ(box.text, "Cannot open " + c.name + " - Not a DBF file");
            EXPECT_EQ(box.buttons, std::vector<int>{gui::IDOK});
            EXPECT_EQ(box.icon, gui::BoxIcon::None);
        } else {
            EXPECT_FALSE(box.text.empty());
        }
    }
}

// When a table object is passed, the file name argument does not count: "ignored.dbf" does not
// exist and the caption shows the table's own name. The entry is read-only because the table was
// opened so, although the window's own read-only argument is false.
TEST_F(ShellGeneralTest, ATableObjectGivenIsShownUnderItsName) {
    auto table = std::make_shared<rdd::DBSERVER>("NAME", true, true);
    auto* w = new frame::STDDATAWINDOW(shell, "ignored.dbf", false, table);
    w->Show();
    Settle();
    EXPECT_EQ(w->Caption(), "Browse Database: Name");
    EXPECT_EQ(w->Server(), table.get());
    EXPECT_TRUE(static_cast<gui::SINGLELINEEDIT*>(w->Control("NAME"))->IsReadOnly());
}

// Drives File Open by its event name, with scripted answers in place of the dialog. Each answer is
// queued before the event that uses it, and an empty file name stands for Cancel.
TEST_F(ShellGeneralTest, FileOpenAsksForAFileAndCancelDoesNothing) {
    gui::testing::ScriptedFileDialogs dialogs;
    dialogs.Answer("");
    shell->DispatchEvent("FILEOPEN");
    Settle();
    EXPECT_TRUE(Browsers().empty());
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown().front().filters, std::vector<std::string>{"*.dbf"});

    EXPECT_TRUE(dialogs.Shown().front().readOnlyBox);

    dialogs.Answer(Path() + "/Name.dbf");
    shell->DispatchEvent("FILEOPEN");
    Settle();
    ASSERT_EQ(Browsers().size(), 1u);
    EXPECT_EQ(Browsers().front()->Caption(), "Browse Database: " + Path() + "/Name.dbf");
    EXPECT_FALSE(Browsers().front()->Server()->ReadOnly());

    // The read-only box ticked: the table opens read-only.
    dialogs.Answer(Path() + "/ETCH.DBF", true);
    shell->DispatchEvent("FILEOPEN");
    Settle();
    // The first browse window is still open, so the read-only one is the second and back() picks
    // it.
    ASSERT_EQ(Browsers().size(), 2u);
    EXPECT_TRUE(Browsers().back()->Server()->ReadOnly());
    EXPECT_TRUE(static_cast<gui::SINGLELINEEDIT*>(Browsers().back()->Control("LNAME"))->IsReadOnly());
}

// Follows one window through form, table, form, table and form again, first by keys and then by
// buttons. 17708 is the Form command and 17709 the Table command; after each switch exactly one of
// the two buttons must be pressed, matching View().
TEST_F(ShellGeneralTest, FormAndTableViewsByKeyWithTheToolBarShowingWhich) {
    // Keyboard focus is reported only for a widget in the active window, so the hasFocus checks
    // would fail if the clicks came before activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell->Handle()));
    frame::STDDATAWINDOW* w = OpenNames();
    ASSERT_NE(w, nullptr);
    // The form: a label and an entry per field, the first row shown.
    EXPECT_EQ(w->View(), gui::DATAWINDOW::ViewMode::Form);
    // Only the first ten characters are compared, the length of "ADAMS AUTO", because field text
    // can carry trailing blanks; elsewhere the same text goes through Trim.
    EXPECT_EQ(w->Control("NAME")->TextValue().substr(0, 10), "ADAMS AUTO");
    EXPECT_EQ(rt::Trim(w->Control("ETCH_ID")->TextValue()), "");
    EXPECT_TRUE(Bar(w).IsPressed(17708));
    EXPECT_FALSE(Bar(w).IsPressed(17709));

    // A click into a filled field, the new name typed over it, Tab to the
    // next field: the row holds what was typed.
    QWidget* name = w->Control("NAME")->Handle();
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_TRUE(name->hasFocus());
    // Selecting all first makes the typed text replace the old name instead of being inserted into
    // it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "ADAMS & SONS");
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_TRUE(w->Control("ADDRESS")->Handle()->hasFocus());
    EXPECT_EQ(rt::Trim(w->Server()->FieldGet("NAME").AsText()), "ADAMS & SONS");
    // Tab moved the focus to ADDRESS; the click brings it back to NAME so that F2 goes to a field
    // that has it, as it would for a user.
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_F2);
    Settle();
    EXPECT_EQ(w->View(), gui::DATAWINDOW::ViewMode::Browse);
    EXPECT_FALSE(Bar(w).IsPressed(17708));
    EXPECT_TRUE(Bar(w).IsPressed(17709));
    ASSERT_NE(w->Browser(), nullptr);
    EXPECT_EQ(w->Browser()->RowCount(), 2);
    EXPECT_EQ(w->Browser()->ColumnCount(), 10);

    // The form field no longer serves after the switch, so the key goes to whatever widget has the
    // focus in the table view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(w->View(), gui::DATAWINDOW::ViewMode::Form);
    EXPECT_TRUE(Bar(w).IsPressed(17708));
    EXPECT_FALSE(Bar(w).IsPressed(17709));

    // The tool bar's buttons do the same, and move through the rows.
    QToolBar* bar = Bar(w).Handle();
    // widgetForAction finds the button that shows the command, so the test clicks the real button
    // rather than triggering the action behind it.
    QTest::mouseClick(bar->widgetForAction(Bar(w).Action(17709)), Qt::LeftButton);
    Settle();
    EXPECT_EQ(w->View(), gui::DATAWINDOW::ViewMode::Browse);
    EXPECT_TRUE(Bar(w).IsPressed(17709));
    EXPECT_FALSE(Bar(w).IsPressed(17708));
    QTest::mouseClick(bar->widgetForAction(Bar(w).Action(17706)), Qt::LeftButton);  // Go Bottom
    Settle();
    EXPECT_EQ(w->Server()->FieldGet("NAME").AsText().substr(0, 13), "ZENITH MOTORS");
    // Go Bottom is a command and not a state, so its button must not stay down as the two view
    // buttons do.
    EXPECT_FALSE(Bar(w).IsPressed(17706));
    QTest::mouseClick(bar->widgetForAction(Bar(w).Action(17708)), Qt::LeftButton);
    Settle();
    EXPECT_EQ(w->View(), gui::DATAWINDOW::ViewMode::Form);
    // The form shows the row reached in the table view, so the switch keeps the record position.
    EXPECT_EQ(w->Control("NAME")->TextValue().substr(0, 13), "ZENITH MOTORS");
    EXPECT_TRUE(boxes.Shown().empty());
}

// An exclusive open serves as the probe: it fails with a non-null Status while the browse window
// has the table, and succeeds once the window is closed.
TEST_F(ShellGeneralTest, CloseReleasesTheTable) {
    frame::STDDATAWINDOW* w = OpenNames();
    ASSERT_NE(w, nullptr);
    {
        // The block ends the first probe before the window closes, so the second open is judged
        // against the window alone.
        rdd::DBSERVER exclusive("NAME", false);
        EXPECT_NE(exclusive.Status(), nullptr);  // the browse window holds it
    }
    w->Menu()->Action(17687)->trigger();  // File > Close
    Settle();
    EXPECT_TRUE(Browsers().empty());
    rdd::DBSERVER exclusive("NAME", false);
    EXPECT_EQ(exclusive.Status(), nullptr);
}

// The edit is typed as a user would, and leaving the field is what tries to write it. With the row
// locked by another process, the refusal must show one box and put the old name back in both the
// entry and the record.
TEST_F(ShellGeneralTest, AChangeToARowLockedElsewhereIsRefusedAloud) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell->Handle()));
    frame::STDDATAWINDOW* w = OpenNames();
    ASSERT_NE(w, nullptr);
    // The callback opens the table shared and reports through held whether the lock on record 1
    // was won; Holding checks that result. The pointer lets the test choose when the lock ends.
    auto lock = std::make_unique<frametest::HeldElsewhere>([](const frametest::HeldElsewhere::Held& held) {
        rdd::DBSERVER other("NAME", true);
        held(other.RLock(1));
    });
    ASSERT_TRUE(lock->Holding());
    QWidget* name = w->Control("NAME")->Handle();
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "OTHER NAME");
    QTest::keyClick(name, Qt::Key_Tab);
    // The events must run while the lock is still held. Releasing it earlier could let the write
    // through and no box would appear.
    Settle();
    lock.reset();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown().front().caption, "Information");
    EXPECT_FALSE(boxes.Shown().front().text.empty());
    EXPECT_EQ(rt::Trim(w->Control("NAME")->TextValue()), "ADAMS AUTO");
    EXPECT_EQ(rt::Trim(w->Server()->FieldGet("NAME").AsText()), "ADAMS AUTO");
}

TEST_F(ShellGeneralTest, ACellOfARowDeletedElsewhereIsNotWrittenAndSaysSo) {
    frame::STDDATAWINDOW* w = OpenNames();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->VIEWTABLE());
    {
        // At another workstation.
        frametest::HeldElsewhere deleted([](const frametest::HeldElsewhere::Held& held) {
            rdd::DBSERVER other("NAME", true);
            // The && chain stops at the first step that fails and reports false. Unlock comes last
            // so that the deletion, and not a leftover lock, is what the edit below meets.
            held(other.GoTo(1) && other.Delete() && other.Commit() && other.Unlock());
        });
        ASSERT_TRUE(deleted.Holding());
    }
    gui::DATABROWSER* grid = w->Browser();
    QAbstractItemModel* m = grid->View()->model();
    // FieldPos counts from 1 and model columns from 0, hence the minus one: field 1 is column 0.
    // Model row 0 is record 1, the one just deleted. setData must answer false for a refused
    // write.
    EXPECT_FALSE(m->setData(m->index(0, w->Server()->FieldPos("NAME") - 1), "OTHER NAME", Qt::EditRole));
    Settle();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown().front().caption, "Error");
    EXPECT_EQ(boxes.Shown().front().text, grid->WriteRefusal());
    // The refused edit also drops the deleted row from the grid, leaving one of the two.
    EXPECT_EQ(grid->RowCount(), 1);
    // A separate read-only open reads what the table itself holds. GoTo(1) still reaches the
    // deleted record, whose name must be unchanged.
    rdd::DBSERVER check("NAME", true, true);
    ASSERT_TRUE(check.GoTo(1));
    EXPECT_EQ(rt::Trim(check.FieldGet("NAME").AsText()), "ADAMS AUTO");
}

// Insert Record and Delete Record clicked in the Edit menu, each refused
// by the table: the box says why and the table is as it was.
TEST_F(ShellGeneralTest, ARefusedInsertOrDeleteIsSaidAloud) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell->Handle()));
    // Opens the Edit popup (17695) and clicks the middle of the wanted item. The popup must be on
    // screen first, since the click is aimed by the item's place in it. A failed ASSERT in here
    // leaves only the lambda, so the caller's own checks still run.
    auto click = [&](frame::STDDATAWINDOW* w, int command) {
        QMenu* edit = w->Menu()->Action(17695)->menu();
        ASSERT_NE(edit, nullptr);
        edit->popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(w->Menu()->Action(command)).center());
        Settle();
    };

    // Delete Record on a row that another process has locked.
    frame::STDDATAWINDOW* w = OpenNames();
    ASSERT_NE(w, nullptr);
    {
        frametest::HeldElsewhere lock([](const frametest::HeldElsewhere::Held& held) {
            rdd::DBSERVER other("NAME", true);
            held(other.RLock(1));
        });
        ASSERT_TRUE(lock.Holding());
        // Delete Record is clicked while the lock object is alive; its block ends only after the
        // box and the row have been checked.
        click(w, 17701);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].caption, "Information");
        EXPECT_EQ(boxes.Shown()[0].text, "Record 1 of Name.dbf is in use by another user");
        EXPECT_FALSE(w->Server()->Deleted());
    }
    EXPECT_EQ(w->Server()->RecNo(), 1);
    // Closing the window first means the rows are then read from the table with no browse window
    // on it, and that the read-only window opened later is the only one.
    w->Menu()->Action(17687)->trigger();  // File > Close
    Settle();
    {
        rdd::DBSERVER names("NAME", true, true);
        // Walks all rows, as a wrong deletion could have hit another row than the current one. The
        // record number is printed for a row that fails.
        for (names.GoTop(); !names.Eof(); names.SkipNext()) EXPECT_FALSE(names.Deleted()) << names.RecNo();
    }

    // Insert Record on a table opened read-only.
    boxes.Clear();
    shell->DOOPENFILE(Path() + "/Name.dbf", true);
    Settle();
    ASSERT_EQ(Browsers().size(), 1u);
    w = Browsers().back();
    click(w, 17700);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Information");
    EXPECT_EQ(boxes.Shown()[0].text, "Name.dbf is open read-only");
    EXPECT_EQ(w->Server()->RecCount(), 2);
    EXPECT_EQ(w->Server()->RecNo(), 1);  // still on the row it was on
    EXPECT_EQ(rt::Trim(w->Control("NAME")->TextValue()), "ADAMS AUTO");
}

// The text of a PDF file, as pdftotext reads it.
std::string PdfText(const std::string& pdf) {
    const std::string txt = pdf + ".txt";
    const std::string command = "pdftotext -layout '" + pdf + "' '" + txt + "'";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(txt);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ShellGeneralTest, PrintWritesTheRowsToThePdfChosenInTheSetUp) {
    const std::string pdf = Path() + "/names.pdf";
    int setups = 0;
    // Stands in for the set-up dialog: it gets the printer to change, and returning true accepts
    // the change. Giving a QPrinter an output file name ending in .pdf makes it write a PDF there.
    gui::seams::SetPrintSetupHandler([&](QPrinter& p) {
        ++setups;
        p.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    shell->FILEPRINTERSETUP();
    EXPECT_EQ(setups, 1);
    frame::STDDATAWINDOW* w = OpenNames();
    ASSERT_NE(w, nullptr);
    w->Menu()->Action(17689)->trigger();  // File > Print
    Settle();
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Browse Database: " + Path() + "/Name.dbf"), std::string::npos) << text;
    for (const char* shown : {"ID_NO", "ETCH_ID", "ADAMS AUTO", "ZENITH MOTORS"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // Row order is checked by position in the text. npos is the largest value, so a missing ZENITH
    // MOTORS would pass this line alone; the loop above rules that out.
    EXPECT_LT(text.find("ADAMS AUTO"), text.find("ZENITH MOTORS"));

    // A file that cannot be written is reported.
    gui::seams::SetPrintSetupHandler([&](QPrinter& p) {
        // The folder "missing" is never created, so the file cannot be opened for writing. The
        // set-up must run again before printing, as the handler only takes effect through it.
        p.setOutputFileName(QString::fromStdString(Path() + "/missing/names.pdf"));
        return true;
    });
    shell->DispatchEvent("FILEPRINTERSETUP");
    w->DispatchEvent("FILEPRINT");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown().front().text, "The print could not be written to " + Path() + "/missing/names.pdf");
}

// With a printer of the print service: the set-up dialog lists it, chosen
// as the default, and Print hands it the rows as one job.
TEST_F(ShellGeneralTest, PrintGoesToThePrinterChosenInTheSetUpDialog) {
    testsupport::PrivatePrintService service;
    ASSERT_TRUE(service.Running()) << service.Error();
    // Comes before the set-up, so that the dialog lists the printers of the private service and
    // not those of the machine.
    service.UseHere();
    QStringList listed;
    QString current;
    // FILEPRINTERSETUP does not return until its dialog closes, so the answer is armed beforehand
    // and runs inside the dialog's event loop. It notes what the dialog shows and then accepts it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // The printer box is recognised by its contents: it is the combo box that lists the queue.
        // If no box does, listed and current stay empty and the checks below fail.
        for (QComboBox* box : dialog->findChildren<QComboBox*>())
            if (box->findText(QString::fromStdString(service.Queue())) >= 0) {
                for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
                current = box->currentText();
            }
        dialog->accept();
    });
    shell->FILEPRINTERSETUP();
    EXPECT_TRUE(listed.contains(QString::fromStdString(service.Queue()))) << listed.join(",").toStdString();
    EXPECT_EQ(current.toStdString(), service.Queue());
    EXPECT_EQ(shell->PrintingDevice().PrinterName(), service.Queue());

    frame::STDDATAWINDOW* w = OpenNames();
    ASSERT_NE(w, nullptr);
    w->Menu()->Action(17689)->trigger();  // File > Print
    Settle();
    EXPECT_TRUE(boxes.Shown().empty());
    const std::vector<std::string> jobs = service.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    // A job is given as a file path that pdftotext can read, so the printed page is checked in the
    // same way as a PDF file.
    const std::string text = PdfText(jobs[0]);
    for (const char* shown : {"ID_NO", "ADAMS AUTO", "ZENITH MOTORS"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

// Without a printer that takes it, the print is the PDF file, and a box
// says why and where it is.
struct NoPrinterCase {
    // Becomes the last part of the test name, so it may hold only letters and digits and must
    // differ between cases.
    const char* what;
    bool service;  // a print service runs (without a default printer, or refusing)
    testsupport::PrivatePrintService::Options options;
    const char* why;
};

// Takes the shell and the two rows from the general fixture and adds the case as a parameter.
class ShellNoPrinterTest : public ShellGeneralTest, public ::testing::WithParamInterface<NoPrinterCase> {};

TEST_P(ShellNoPrinterTest, PrintIsThePdfFileAndABoxSaysWhere) {
    const NoPrinterCase& c = GetParam();
    std::unique_ptr<testsupport::PrivatePrintService> service;
    if (c.service) {
        service = std::make_unique<testsupport::PrivatePrintService>(c.options);
        ASSERT_TRUE(service->Running()) << service->Error();
        service->UseHere();
    } else {
        // Points printing at a service that does not exist, so a print service running on the test
        // machine cannot take the job.
        testsupport::PrivatePrintService::UseHere(testsupport::PrivatePrintService::Missing());
    }
    frame::STDDATAWINDOW* w = OpenNames();
    ASSERT_NE(w, nullptr);
    w->Menu()->Action(17689)->trigger();  // File > Print
    Settle();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::string text = boxes.Shown()[0].text;
    const std::string lead = "The print did not go to a printer: " + std::string(c.why) + ". It is saved in ";
    // rfind with start 0 can match only at the very beginning, so this is a "starts with" test.
    // For NoPrintService the lead reads "The print did not go to a printer: the print service is
    // not running. It is saved in ", and whatever follows it is taken as the path of the PDF.
    ASSERT_EQ(text.rfind(lead, 0), 0u) << text;
    const std::string pdf = text.substr(lead.size());
    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    EXPECT_NE(PdfText(pdf).find("ZENITH MOTORS"), std::string::npos);
    std::error_code ec;
    // The program chose this path, not the test, so both the PDF and the text file made from it
    // are removed here. The error code form keeps a failed removal from throwing.
    fs::remove(pdf, ec);
    fs::remove(pdf + ".txt", ec);
    if (service) {
        // A running service must have received nothing, or the rows would have been both printed
        // and saved.
        EXPECT_TRUE(service->Jobs().empty());
    }
}

// The designated options change one setting and leave the others at their defaults, so each case
// fails for one reason only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellNoPrinterTest,
    ::testing::Values(NoPrinterCase{"NoPrintService", false, {}, "the print service is not running"},
                      NoPrinterCase{"NoDefaultPrinter", true, {.isDefault = false},
                                    "no printer is set up as the default printer"},
                      NoPrinterCase{"PrinterNotAccepting", true, {.accepting = false},
                                    "the printer Quennet-Test is not accepting jobs"}),
    [](const auto& info) { return std::string(info.param.what); });

// A table of more than six fields prints across the page, and the
// portrait page chosen in the set-up stays for the prints after.
TEST_F(ShellGeneralTest, AWideTablePrintsLandscapeAndThePrinterStaysAsSetUp) {
    std::vector<rdd::DbField> fields;
    // Makes F1 to F10, character fields six wide. Ten is above the limit of six fields, so the
    // page must turn. The table has no rows, which is enough here because only the page shape is
    // checked.
    for (int i = 1; i <= 10; ++i) fields.push_back({"F" + std::to_string(i), 'C', 6, 0});
    ASSERT_TRUE(rdd::DBSERVER::Create(Path() + "/WIDE.DBF", fields));
    const std::string pdf = Path() + "/wide.pdf";
    gui::seams::SetPrintSetupHandler([&](QPrinter& p) {
        p.setOutputFileName(QString::fromStdString(pdf));
        // Portrait is set explicitly, so the landscape page below can come only from the width of
        // the table.
        p.setPageOrientation(QPageLayout::Portrait);
        return true;
    });
    shell->FILEPRINTERSETUP();
    shell->DOOPENFILE(Path() + "/WIDE.DBF", false);
    Settle();
    ASSERT_EQ(Browsers().size(), 1u);
    Browsers().back()->Menu()->Action(17689)->trigger();  // File > Print
    Settle();
    EXPECT_TRUE(boxes.Shown().empty());
    // The landscape page belongs to that one print; the shell's printer must still hold what the
    // set-up chose.
    EXPECT_EQ(shell->PrintingDevice().Printer().pageLayout().orientation(), QPageLayout::Portrait);
    // The page of the print itself lies across: wider than high.
    FILE* info = popen(("pdfinfo '" + pdf + "'").c_str(), "r");
    ASSERT_NE(info, nullptr);
    std::string text;
    // fgets returns at most 255 characters at a time; joining the pieces puts longer lines
    // together again.
    for (char line[256]; fgets(line, sizeof line, info);) text += line;
    pclose(info);
    double width = 0, height = 0;
    const size_t at = text.find("Page size:");
    ASSERT_NE(at, std::string::npos) << text;
    // sscanf gives 2 only when both numbers were read. An A4 page lying across reads about 842 x
    // 595, so width exceeds height.
    ASSERT_EQ(std::sscanf(text.c_str() + at, "Page size: %lf x %lf", &width, &height), 2) << text;
    EXPECT_GT(width, height);
}

TEST_F(ShellGeneralTest, PlaceholderAndIconArrangement) {
    EXPECT_EQ(&shell->UNDERCONSTRUCTION(), shell);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown().front().caption, "Information");
    EXPECT_EQ(boxes.Shown().front().text, "Under Construction");

    frame::STDDATAWINDOW* a = OpenNames();
    frame::STDDATAWINDOW* b = OpenNames();
    // OpenNames returns the last visible browse window, so if the second open failed it would hand
    // back the first again; a != b catches that.
    ASSERT_TRUE(a && b && a != b);
    auto* subA = static_cast<QMdiSubWindow*>(a->Handle());
    auto* subB = static_cast<QMdiSubWindow*>(b->Handle());
    subA->showMinimized();
    subB->showMinimized();
    Settle();
    shell->DispatchEvent("WINDOWICON");
    Settle();
    const int bottom = shell->MdiArea()->viewport()->height();
    // QRect::bottom() is top + height - 1. In a viewport 600 high, an icon on the lower edge has
    // bottom 599, and adding one gives 600.
    EXPECT_EQ(subA->geometry().bottom() + 1, bottom);
    EXPECT_EQ(subB->geometry().bottom() + 1, bottom);
    EXPECT_FALSE(subA->geometry().intersects(subB->geometry()));
}

// The general menus as specified: every item with its id, caption, event,
// description and help context.
struct ItemRow {
    int id;
    const char* caption;
    const char* event;
    const char* description;
    const char* helpContext;
};

// Popup headings are rows too, each followed by its items. The order counts, because CheckMenu
// compares the ids as one sequence.
const ItemRow kEmptyItems[] = {
    {16693, "&File", "FILE", "", "File"},
    {32001, "&Open...\tCtrl+O", "FILEOPEN", "Open a file", "File_Open"},
    {16696, "P&rint Setup...", "FILEPRINTERSETUP", "Setup printer options", "File_Printer_Setup"},
    {16698, "&Send...", "MAILDLG", "Send Mail via MS Exchange", ""},
    {16700, "E&xit\tAlt+F4", "FILEEXIT", "End of application", "File_Exit"},
    {16701, "&Help", "HELP", "", ""},
    {16702, "&Index\tF1", "HELPINDEX", "Index of help", "Help_Index"},
    {16703, "&Using Help", "HELPUSINGHELP", "How to use help", "Help_UsingHelp"},
    {32031, "&About...", "HELPABOUT", "About application", ""},
};

// Open and About have the same ids as in the empty menu, 32001 and 32031, while the other commands
// have numbers of their own.
const ItemRow kStandardItems[] = {
    {17685, "&File", "FILE", "", "File"},
    {32001, "&Open...\tCtrl+O", "FILEOPEN", "Open a file", "File_Open"},
    {17687, "&Close", "FILECLOSE", "Close current child window", "File_Close"},
    {17689, "&Print", "FILEPRINT", "Print the active window", ""},
    {17690, "P&rint Setup...", "FILEPRINTERSETUP", "Setup printer options", "File_Printer_Setup"},
    {17692, "&Send...", "MAILDLG", "Send Mail via MS Exchange", ""},
    {17694, "E&xit\tAlt+F4", "FILEEXIT", "End of application", "File_Exit"},
    {17695, "&Edit", "EDIT", "Edit information", "Edit"},
    {17696, "Cu&t\tCtrl+X", "CUT", "Cut to clipboard", "Cut"},
    {17697, "&Copy\tCtrl+C", "COPY", "Copy to clipboard", "Copy"},
    {17698, "&Paste\tCtrl+V", "PASTE", "Paste from clipboard", "Paste"},
    {17700, "&Insert Record", "APPEND", "Insert a new record", "Append"},
    {17701, "&Delete Record", "DELETE", "Delete this record", "Delete"},
    {17703, "G&o To Top\tCtrl+Home", "GOTOP", "Go to first record", "GoTop"},
    {17704, "Pre&vious", "SKIPPREVIOUS", "Go to previous record", "SkipPrevious"},
    {17705, "&Next", "SKIPNEXT", "Go to next record", "SkipNext"},
    {17706, "Go To &Bottom\tCtrl+End", "GOBOTTOM", "Go to last record", "GoBottom"},
    {17707, "&View", "VIEW", "", ""},
    {17708, "&Form\tShift+F2", "VIEWFORM", "View a single record as a form", "ViewForm"},
    {17709, "&Table\tF2", "VIEWTABLE", "View several records in a table", "ViewTable"},
    {17710, "&Window", "WINDOW", "Arrange child windows", ""},
    {17711, "&Cascade", "WINDOWCASCADE", "Arrange child windows in a cascade", "WindowCascade"},
    {17712, "&Tile", "WINDOWTILE", "Arrange child windows tiled", "WindowTile"},
    {17713, "Close A&ll", "CLOSEALLCHILDREN", "Close all child windows", "WindowCloseAll"},
    {17714, "&Help", "HELP", "", ""},
    {17715, "&Index\tF1", "HELPINDEX", "Index of help", "Help_Index"},
    {17716, "&Context Help\tCtrl+F1", "HELPCONTEXT", "Context sensitive help", "Help_ContextHelp"},
    {17717, "&Using Help", "HELPUSINGHELP", "How to use help", "Help_UsingHelp"},
    {32031, "&About...", "HELPABOUT", "About application", ""},
};

// One expected accelerator: a letter or a VK_ code, the modifier flags, and the command it gives.
// Flags 0 means the bare key, so F2 and Shift+F2 are separate rows with different commands.
struct KeyRow {
    int key;
    unsigned flags;
    int command;
};

const KeyRow kEmptyKeys[] = {{'O', gui::AccelFlag::Control, 32001}, {gui::VK_F4, gui::AccelFlag::Alt, 16700},
                             {gui::VK_F1, 0, 16702}};
const KeyRow kStandardKeys[] = {
    {'O', gui::AccelFlag::Control, 32001},        {gui::VK_F4, gui::AccelFlag::Alt, 17694},
    {'X', gui::AccelFlag::Control, 17696},        {'C', gui::AccelFlag::Control, 17697},
    {'V', gui::AccelFlag::Control, 17698},        {gui::VK_HOME, gui::AccelFlag::Control, 17703},
    {gui::VK_END, gui::AccelFlag::Control, 17706}, {gui::VK_F2, gui::AccelFlag::Shift, 17708},
    {gui::VK_F2, 0, 17709},                        {gui::VK_F1, 0, 17715},
    {gui::VK_F1, gui::AccelFlag::Control, 17716},
};

const gui::TOOLBAR::Button kEmptyButtons[] = {{2, 32001, "Open File"}, {120, 32031, "Help"}};
// Buttons from left to right. An entry of zeros with an empty tip is a gap between groups.
const gui::TOOLBAR::Button kStandardButtons[] = {
    {3, 17687, "Close File"}, {0, 0, ""},          {101, 17696, "Cut"},         {31, 17697, "Copy"},
    {102, 17698, "Paste"},    {0, 0, ""},          {129, 17703, "Go Top"},      {127, 17704, "Previous Record"},
    {128, 17705, "Next Record"}, {130, 17706, "Go Bottom"}, {0, 0, ""},        {132, 17708, "Form View"},
    {131, 17709, "Browse View"},
};

// Compares a menu, its accelerators and its tool bar with the expected tables. A failed ASSERT
// returns from this function only, so the calling test goes on to its own checks.
void CheckMenu(gui::MENU& menu, std::span<const ItemRow> items, std::span<const KeyRow> keys,
               std::span<const gui::TOOLBAR::Button> buttons, int popups) {
    // Items in menu order: the expected rows, with separators not counted.
    std::vector<int> ids;
    for (const ItemRow& r : items) ids.push_back(r.id);
    EXPECT_EQ(menu.ItemIds(), ids);
    for (const ItemRow& r : items) {
        SCOPED_TRACE(r.id);
        QAction* a = menu.Action(r.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(gui::FromQt(a->text()), r.caption);
        EXPECT_EQ(gui::FromQt(a->objectName()), r.event);
        EXPECT_TRUE(a->isEnabled());
        const gui::HYPERLABEL* label = menu.ItemLabel(r.id);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Name(), r.event);
        EXPECT_EQ(label->Caption(), r.caption);
        EXPECT_EQ(label->Description(), r.description);
        EXPECT_EQ(label->HelpContext(), r.helpContext);
    }
    EXPECT_EQ(menu.Bar()->actions().size(), popups);
    const gui::ACCELERATOR& accelerator = *menu.AcceleratorTable();
    // Equal counts together with the lookups below leave no room for an extra accelerator.
    EXPECT_EQ(accelerator.Entries().size(), keys.size());
    for (const KeyRow& k : keys) EXPECT_EQ(accelerator.Command(k.key, k.flags), k.command) << k.command;
    // Every accelerator's command is an item of the menu.
    for (const gui::AcceleratorEntry& e : accelerator.Entries()) EXPECT_TRUE(menu.HasItem(e.command));
    const gui::TOOLBAR& bar = *menu.ToolBar();
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(bar.Buttons().size(), buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.Buttons()[i].image, buttons[i].image);
        EXPECT_EQ(bar.Buttons()[i].command, buttons[i].command);
        EXPECT_EQ(bar.Buttons()[i].tip, buttons[i].tip);
        // A gap has no command, so there is no picture or tool tip action to look up.
        if (buttons[i].command == 0) continue;
        EXPECT_FALSE(gui::StockImage(buttons[i].image).isNull());
        EXPECT_EQ(gui::FromQt(bar.Action(buttons[i].command)->toolTip()), buttons[i].tip);
    }
    EXPECT_TRUE(bar.Flat());
    EXPECT_EQ(bar.Handle()->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(ShellGeneralTest, TheEmptyShellMenu) {
    frame::EMPTYSHELLMENU menu(shell);
    CheckMenu(menu, kEmptyItems, kEmptyKeys, kEmptyButtons, 2);
    // Separators stand where the resource has them.
    EXPECT_EQ(menu.Action(16693)->menu()->actions().size(), 7);
    EXPECT_TRUE(menu.Action(16693)->menu()->actions().at(1)->isSeparator());
}

TEST_F(ShellGeneralTest, TheStandardShellMenuOfTheBrowseWindow) {
    frame::STDDATAWINDOW* w = OpenNames();
    ASSERT_NE(w, nullptr);
    CheckMenu(*w->Menu(), kStandardItems, kStandardKeys, kStandardButtons, 5);
    // File has six items and three separators, which makes nine; Edit has nine items and two
    // separators, which makes eleven.
    EXPECT_EQ(w->Menu()->Action(17685)->menu()->actions().size(), 9);
    EXPECT_EQ(w->Menu()->Action(17695)->menu()->actions().size(), 11);
    // Its Window submenu lists the shell's child windows.
    w->Menu()->UpdateWindowList();
    int listed = 0;
    for (QAction* item : w->Menu()->Action(17710)->menu()->actions())
        listed += item->text().endsWith(QStringLiteral("Name.dbf"));
    EXPECT_EQ(listed, 1);
    // Shown in the window, above its form.
    EXPECT_TRUE(w->Menu()->Bar()->isVisible());
    EXPECT_TRUE(w->Menu()->ToolBar()->Handle()->isVisible());
    // A menu given again replaces the bars; no stale one stays behind.
    w->Menu(std::make_unique<frame::STANDARDSHELLMENU>(w));
    Settle();
    EXPECT_EQ(w->Handle()->findChildren<QMenuBar*>().size(), 1);
    EXPECT_EQ(w->Handle()->findChildren<QToolBar*>().size(), 1);
    // Triggering a command through the new menu shows that it is connected to the window and not
    // merely displayed.
    w->Menu()->Action(17709)->trigger();
    Settle();
    EXPECT_EQ(w->View(), gui::DATAWINDOW::ViewMode::Browse);
}

// Triggers items of one menu that are carried out in different places: by the browse window, by
// the shell and by a dialog class.
TEST_F(ShellGeneralTest, TheBrowseWindowsMenuReachesTheShellAndTheLibrary) {
    frame::STDDATAWINDOW* w = OpenNames();
    ASSERT_NE(w, nullptr);
    gui::MENU& menu = *w->Menu();
    menu.Action(17705)->trigger();  // Next
    Settle();
    EXPECT_EQ(w->Server()->FieldGet("ID_NO"), rt::Value(9L));
    menu.Action(17703)->trigger();  // Go To Top
    Settle();
    EXPECT_EQ(w->Server()->FieldGet("ID_NO"), rt::Value(3L));
    menu.Action(17700)->trigger();  // Insert Record
    Settle();
    // Two rows from SetUp plus the inserted one. The window is then on the new row, so Delete
    // Record below marks that one and not a dealer.
    EXPECT_EQ(w->Server()->RecCount(), 3);
    menu.Action(17701)->trigger();  // Delete Record
    Settle();
    EXPECT_TRUE(w->Server()->Deleted());

    // The shell's own methods: the open dialog, the set-up.
    gui::testing::ScriptedFileDialogs dialogs;
    dialogs.Answer("");
    menu.Action(32001)->trigger();
    Settle();
    EXPECT_EQ(dialogs.Shown().size(), 1u);
    int setups = 0;
    // The comma expression counts the call and then returns false, which cancels the set-up.
    gui::seams::SetPrintSetupHandler([&](QPrinter&) { return ++setups, false; });
    menu.Action(17690)->trigger();
    EXPECT_EQ(setups, 1);
    // A window class: the mail dialog, over the browse window.
    QString modal;
    // The mail dialog is modal, so the closing key is prepared before the item is triggered. The
    // object name is noted before Escape ends the dialog; if no dialog came up, modal stays empty
    // and the check fails.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        modal = box ? box->objectName() : QString();
        if (box) QTest::keyClick(box, Qt::Key_Escape);
    });
    menu.Action(17692)->trigger();  // Send...
    Settle();
    EXPECT_EQ(modal, "MAILDLG");
    EXPECT_EQ(Browsers().size(), 1u);

    // Comes last, because w and its menu must not be used after their window is closed.
    menu.Action(17713)->trigger();  // Close All
    Settle();
    EXPECT_TRUE(Browsers().empty());
}

}  // namespace
