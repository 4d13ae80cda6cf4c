// The road of etch contracts through the program, as a clerk walks it:
// the dealer chosen in the selection dialog, three contracts entered in the
// etch add window (one of them refused by each entry check in turn), one
// corrected in the etch edit window and found again by code and by name and
// VIN, one deleted, then Reports > "AFI Etch": the transfer file and the
// report runtime started in the tables' folder.
#include "etch_fixture.h"

#include "frame/app.h"
#include "frame/inifile.h"
#include "frame/dealers/dealer_selection.h"
#include "frame/dealers/search_window.h"
#include "frame/session.h"
#include "vehicle/addetch.h"
#include "vehicle/editetch.h"

#include "gui/controls.h"
#include "gui/listview.h"
#include "runtime/profile.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace vehicletest {
namespace {

constexpr int kSelectDealer = 24883, kNewEtch = 24857, kEditEtch = 24872, kAfiEtch = 24893;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the stub report runtime wrote: its folder and its arguments.
std::string WaitForFile(const fs::path& file) {
    for (int i = 0; i < 500 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int i = 0; i < 100 && Bytes(file).find('\n', Bytes(file).find('\n') + 1) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Bytes(file);
}

class EtchRoad : public EtchTest {
protected:
    EtchRoad() {
        rt::SetTodayForTesting(rt::Date::FromYmd(2006, 3, 7));
        AddDealer(20, "THIRD CARS", "33");
        AddContracts("ETCH", 2, 20);  // the batch of the dealer chosen before
        frame::CURRENT_DLR_ID = 20;
        Shell(&app_);
        // The report runtime: a stub in the tables' folder that notes where
        // it was started and with what.
        std::ofstream("QZTRUN.exe") << "#!/bin/sh\npwd > started.txt\necho \"$@\" >> started.txt\n";
        ::chmod("QZTRUN.exe", 0755);
    }

    // Edit, "Select Dealer for Session": the search list, the dealer's row, Accept.
    void SelectDealer(const std::string& number) {
        Shell()->MenuCommand(kSelectDealer);
        auto* selection = ChildOfShell<dealers::DEALERSELECTION>();
        ASSERT_NE(selection, nullptr);
        QTimer::singleShot(0, [&] {
            auto* list = dynamic_cast<dealers::SEARCHDEALER*>(gui::WINDOW::FromWidget(QApplication::activeModalWidget()));
            ASSERT_NE(list, nullptr);
            QTreeView* tree = list->List()->List();
            for (int r = 0; r < tree->model()->rowCount(); ++r)
                if (rt::Trim(tree->model()->index(r, 0).data().toString().toStdString()) == number)
                    list->List()->SelectItem(r);
            QTest::keyClick(tree, Qt::Key_Return);
        });
        Click(*selection, "PBSEARCH");
        Click(*selection, "PBACCEPT");
    }
    // Accept, and the one error box it showed with the focus it left.
    std::string AcceptRefused(vehicle::ADDETCH& w) {
        boxes_.Clear();
        Click(w, "PBACCEPT");
        if (boxes_.Shown().size() != 1) return "(" + std::to_string(boxes_.Shown().size()) + " boxes)";
        return boxes_.Shown()[0].text + " @" + Focused(w);
    }

    frame::APP app_;
};

// A second workstation starts while the first has the batch's tables open:
// it takes the batch's dealer instead of taking the tables for empty.
TEST_F(EtchRoad, AStartWhileAnotherProcessHoldsTheContractTablesTakesTheBatchsDealer) {
    frametest::Holder holder("ETCH", true, [](rdd::DBSERVER& t) { return t.GoTop() && t.RLock(); });
    ASSERT_TRUE(holder.Holding());
    frametest::Holder zarvo("ZARVO", true, [](rdd::DBSERVER&) { return true; });
    ASSERT_TRUE(zarvo.Holding());
    frame::CURRENT_DLR_ID = 0;
    EXPECT_FALSE(app_.ISTABLESEMPTY());
    EXPECT_EQ(frame::CURRENT_DLR_ID, 20);
    EXPECT_EQ(rt::RTrim(app_.GETDEALERNAME()), "THIRD CARS");
}

TEST_F(EtchRoad, FromTheAddWindowToTheTransferFileAndTheReport) {
    // The dealer.
    SelectDealer("12");
    ASSERT_EQ(frame::CURRENT_DLR_ID, kBayside);
    EXPECT_EQ(rt::RTrim(Shell()->Caption()), "Zarvo for Windows - BAYSIDE AUTO");
    EXPECT_EQ(FileRows("ETCH"), 0);

    // Three contracts; the second is refused by each entry check in turn
    // while the clerk fills it in.
    Shell()->MenuCommand(kNewEtch);
    auto* add = ChildOfShell<vehicle::ADDETCH>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(Text(*add, "MDEALER"), "BAYSIDE AUTO");
    Type(*add, "MAPP_DTE", "03/06/2006");
    Type(*add, "MLNAME", "smith");
    Type(*add, "METCH_CDE", "E-1001");
    Type(*add, "MVIN", "abc123");
    Type(*add, "MTERM", "5");
    Type(*add, "MAMT_DUE", "199.00");
    Click(*add, "PBACCEPT");
    EXPECT_TRUE(boxes_.Shown().empty());

    Type(*add, "MAPP_DTE", "");
    EXPECT_EQ(AcceptRefused(*add), "Must enter a Date! @MAPP_DTE");
    Type(*add, "MAPP_DTE", "03/06/2006");
    EXPECT_EQ(AcceptRefused(*add), "Customer Name needs to be filled in! @MLNAME");
    Type(*add, "MLNAME", "jones");
    EXPECT_EQ(AcceptRefused(*add), "You must enter an Etch Code @METCH_CDE");
    Type(*add, "METCH_CDE", "E-1002");
    EXPECT_EQ(AcceptRefused(*add), "You must enter an VIN Number @MVIN");
    Type(*add, "MVIN", "def456");
    Type(*add, "MTERM", "0");
    EXPECT_EQ(AcceptRefused(*add), "You must enter a TERM Number @MTERM");
    Type(*add, "MTERM", "5");
    Type(*add, "MAMT_DUE", "0");
    EXPECT_EQ(AcceptRefused(*add), "Amount Due Can't be Zero @MAMT_DUE");
    Type(*add, "MAMT_DUE", "199.00");
    boxes_.Clear();
    Click(*add, "PBACCEPT");
    EXPECT_TRUE(boxes_.Shown().empty());

    Type(*add, "MLNAME", "brown");
    Type(*add, "METCH_CDE", "E-1003");
    Type(*add, "MVIN", "ghi789");
    Click(*add, "PBACCEPT");
    EXPECT_TRUE(boxes_.Shown().empty());
    Click(*add, "PBDONE");
    Settle();

    const EtchRow entered{.dealer = kBayside, .account = "AB12", .fname = "AB12_372006", .status = "A",
                          .date = rt::Date::FromYmd(2006, 3, 6), .amount = 199, .term = 5};
    auto contract = [&](const char* name, const char* vin, const char* code) {
        EtchRow r = entered;
        r.lname = name, r.vin = vin, r.code = code;
        return r;
    };
    std::vector<EtchRow> expected = {contract("SMITH", "ABC123", "E-1001"), contract("JONES", "DEF456", "E-1002"),
                                     contract("BROWN", "GHI789", "E-1003")};
    ASSERT_EQ(EtchRows(), expected);

    // The VIN of the second contract was mistyped: browse to it and correct it.
    Shell()->MenuCommand(kEditEtch);
    auto* edit = ChildOfShell<vehicle::EDITETCH>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(rt::RTrim(Text(*edit, "MLNAME")), "SMITH");
    Click(*edit, "PBGOTONEXT");
    Click(*edit, "PBEDIT");
    Type(*edit, "MVIN", "def457");
    Click(*edit, "PBACCEPT");
    EXPECT_TRUE(boxes_.Shown().empty());
    expected[1].vin = "DEF457";
    EXPECT_EQ(EtchRows(), expected);

    // Found again by name and VIN, and the third by its code.
    Click(*edit, "PBTOP");
    Click(*edit, "PDFINDVIN");
    Type(*edit, "MLNAME", "JONES");
    Type(*edit, "MVIN", "DEF457");
    Click(*edit, "PBSEARCH");
    EXPECT_EQ(rt::RTrim(Text(*edit, "MLNAME")), "JONES");
    Click(*edit, "PBFINDBYCODE");
    Type(*edit, "METCH_CDE", "E-1003");
    Click(*edit, "PBSEARCH");
    EXPECT_EQ(rt::RTrim(Text(*edit, "MLNAME")), "BROWN");
    EXPECT_TRUE(boxes_.Shown().empty());

    // That one is deleted; the one before it is shown.
    boxes_.Answer(gui::IDYES);
    Click(*edit, "PBDELETE");
    EXPECT_EQ(Texts(boxes_.Shown()),
              std::vector<std::string>{"This will delete This Contract. Do you want to continue?"});
    EXPECT_EQ(rt::RTrim(Text(*edit, "MLNAME")), "JONES");
    expected[2].deleted = true;
    EXPECT_EQ(EtchRows(), expected);
    Click(*edit, "PBDONE");
    Settle();

    // Reports, "AFI Etch".
    boxes_.Clear();
    Shell()->MenuCommand(kAfiEtch);
    Settle();
    const fs::path folder = folder_.Path();
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"AB12 _372006 transfer file created"});
    ASSERT_TRUE(fs::exists(folder / "AB12_372006.dbf"));
    EXPECT_EQ(Bytes(folder / "AB12_372006.dbf"), Bytes(folder / "ETCH.DBF"));
    EXPECT_EQ(WaitForFile(folder / "started.txt"), fs::path(folder_.Path()).parent_path().string() + "\nQZT_CTRL.dbf 1 /B\n");
    EXPECT_EQ(frame::CURRENT_ETCH_ID, "AB12 ");
}

}  // namespace
}  // namespace vehicletest

#ifdef QZTRUN_PROGRAM
#include "private_print_service.h"

namespace vehicletest {
namespace {

// Text of a PDF file, read back with poppler's pdftotext.
std::string PdfText(const fs::path& pdf) {
    std::string out;
    if (FILE* p = popen(("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

TEST_F(EtchRoad, FromTheAddWindowToTheProvidersReport) {
    const fs::path folder = folder_.Path();
    // The office printer: a print service of the test's own.
    testsupport::PrivatePrintService printer;
    ASSERT_TRUE(printer.Running()) << printer.Error();
    // "qzt.ini" as the start-up writes it, and the real report runtime,
    // started through a script that notes its arguments.
    rt::SetWindowsFolderForTesting((folder / "config/quennet/").string());
    frame::WRITEINIINFO("qzt.ini", "Defaults", "DataDir", frame::WorkFolder());
    rt::SetWindowsFolderForTesting("");
    std::ofstream("QZTRUN.exe", std::ios::trunc) << "#!/bin/sh\necho \"$@\" > started.txt\n"
                                                 << printer.Environment() << "XDG_CONFIG_HOME='"
                                                 << (folder / "config").string() << "' exec '" << QZTRUN_PROGRAM
                                                 << "' \"$@\" 2> runtime-errors.txt\n";

    SelectDealer("12");
    ASSERT_EQ(frame::CURRENT_DLR_ID, kBayside);
    Shell()->MenuCommand(kNewEtch);
    auto* add = ChildOfShell<vehicle::ADDETCH>();
    ASSERT_NE(add, nullptr);
    struct Entry {
        const char *name, *code, *vin, *amount;
    };
    for (const Entry& e : {Entry{"smith", "E-1001", "abc123", "199.00"}, Entry{"jones", "E-1002", "def456", "199.00"},
                           Entry{"brown", "E-1003", "ghi789", "250.50"}}) {
        Type(*add, "MAPP_DTE", "03/06/2006");
        Type(*add, "MLNAME", e.name);
        Type(*add, "METCH_CDE", e.code);
        Type(*add, "MVIN", e.vin);
        Type(*add, "MTERM", "5");
        Type(*add, "MAMT_DUE", e.amount);
        Click(*add, "PBACCEPT");
    }
    EXPECT_TRUE(boxes_.Shown().empty());
    Click(*add, "PBDONE");
    Settle();

    Shell()->MenuCommand(kAfiEtch);
    Settle();
    EXPECT_EQ(Texts(boxes_.Shown()), std::vector<std::string>{"AB12 _372006 transfer file created"});
    EXPECT_TRUE(fs::exists(folder / "AB12_372006.dbf"));

    // Within a few seconds the report lies in the data folder's "reports".
    fs::path pdf;
    for (int i = 0; i < 500 && pdf.empty(); ++i) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder / "reports", ec))
            if (e.path().extension() == ".pdf") pdf = e.path();
        if (pdf.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(pdf.empty()) << Bytes(folder / "runtime-errors.txt");
    EXPECT_EQ(Bytes(folder / "started.txt"), "QZT_CTRL.dbf 1 /B\n");
    EXPECT_EQ(pdf.filename().string().rfind("01 AFI Etch ", 0), 0u) << pdf;
    const std::string text = PdfText(pdf);
    for (const char* expected : {"AFI Etch", "Dealer 12", "BAYSIDE AUTO", "SMITH", "JONES", "BROWN", "E-1002", "250.50",
                                 "648.50", "Total, 3 contracts", "Page 1 of 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // One job reached the printer: the record's pages.
    const std::vector<std::string> jobs = printer.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u) << Bytes(folder / "runtime-errors.txt");
    const std::string printed = PdfText(jobs[0]);
    for (const char* expected : {"SMITH", "JONES", "BROWN", "648.50", "Total, 3 contracts"})
        EXPECT_NE(printed.find(expected), std::string::npos) << expected << " in\n" << printed;
    EXPECT_EQ(Bytes(folder / "runtime-errors.txt"), "");
}

}  // namespace
}  // namespace vehicletest
#endif
