// Two form windows without a grid, A and B, over one table, each with its
// table object and its bound entries: a save made in B is shown in A as it
// is made, a row deleted there gives its place in A to the next one (else
// the last), and an entry typed in A then is written, also one typed at
// once, before any other event has run.
// What the clerk has typed into A and not yet left is kept, and written
// into the row as B saved it; an entry left by a click on the other window
// is the write of the window it was typed in. Nothing is read again while
// a method of A runs, so that what it goes on to write still finds the row
// as A showed it. A write refused because another process changed the row
// leaves the table's status saying why until the clerk's next operation in
// A; the re-reads A makes of its own accord leave it.
#include "testwindows.h"

#include "otherprocess.h"

#include "rdd/dbserver.h"
#include "runtime/settings.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

using guitest::Settle;
using guitest::TestForm;

// A form window with a method "ASK" that runs what the test gives it.
class AskingForm : public TestForm {
public:
    AskingForm() : TestForm(nullptr, "TestData") { RegisterMethod("ASK", [this] { ask(); }); }
    std::function<void()> ask;
};

class SavedForms : public ::testing::Test {
protected:
    // B, D and F (records 1 to 3) in the order of their names, amounts 1;
    // A and B stand on D, B the active window.
    void SetUp() override {
        gui::testing::EnsureApplication();
        rt::settings().deleted = true;
        ASSERT_TRUE(rdd::DBSERVER::Create("ROWS.DBF", {{"NAME", 'C', 10, 0}, {"AMT", 'N', 8, 2}}));
        {
            rdd::DBSERVER t("ROWS", false);
            for (const char* name : {"B", "D", "F"})
                ASSERT_TRUE(t.Append() && t.FieldPut("NAME", rt::Value(name)) && t.FieldPut("AMT", rt::Value(1)));
            ASSERT_TRUE(t.CreateIndex(rdd::FILESPEC("ROWSNAME.NTX"), "NAME"));
        }
        for (auto* w : {&a, &b}) {
            *w = std::make_unique<AskingForm>();
            (*w)->Use(Open());
            (*w)->Show();
            StandOn(**w, "D");
        }
        ASSERT_TRUE(guitest::Activate(b->Handle()));
    }
    static std::shared_ptr<rdd::DBSERVER> Open() {
        auto t = std::make_shared<rdd::DBSERVER>("ROWS");
        EXPECT_TRUE(t->SetIndex(rdd::FILESPEC("ROWSNAME.NTX")) && t->SetOrder(1));
        return t;
    }
    static void StandOn(TestForm& w, const char* name) {
        ASSERT_TRUE(w.Server()->Seek(rt::Value(name)) && w.Server()->Found()) << name;
        w.Refresh();
    }
    static QLineEdit* Entry(TestForm& w, const char* name) { return w.ControlAs<gui::SINGLELINEEDIT>(name)->Edit(); }
    static std::string Shown(TestForm& w, const char* name = "NAME") { return rt::Trim(w.Control(name)->TextValue()); }
    // Types over an entry and leaves it with Enter: it is written then.
    static void TypeAndEnter(TestForm& w, const char* name, const char* text) {
        Entry(w, name)->selectAll();
        QTest::keyClicks(Entry(w, name), QString::fromLatin1(text));
        QTest::keyClick(Entry(w, name), Qt::Key_Return);
        Settle();
    }
    // The names of the rows, deleted ones too, that hold this amount.
    static std::string RowsHolding(double amount) {
        rdd::DBSERVER t("ROWS", true, true);
        std::string names;
        for (long r = 1; r <= t.RecCount(); ++r)
            if (t.GoTo(r) && t.FieldGet("AMT").AsNumber() == amount) names += rt::RTrim(t.FieldGet("NAME").AsText());
        return names;
    }

    guitest::TempFolder folder;
    rt::SettingsGuard settings;
    std::unique_ptr<AskingForm> a, b;
};

enum class Save { Rename, Delete, DeleteLast };

struct SaveCase {
    const char* name;
    Save save;
    const char* shown;    // in A after B's save
    const char* written;  // the row that A's amount then goes into
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SavedInB : public SavedForms, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavedInB, IsShownInAAndAnEntryTypedThereIsWritten) {
    const SaveCase& c = GetParam();
    switch (c.save) {
    case Save::Rename: TypeAndEnter(*b, "NAME", "E"); break;
    case Save::DeleteLast:
        StandOn(*a, "F");
        StandOn(*b, "F");
        [[fallthrough]];
    case Save::Delete: ASSERT_TRUE(b->Server()->Delete() && b->Server()->Commit()); break;
    }
    Settle();
    EXPECT_EQ(Shown(*a), c.shown) << "after B's save";
    ASSERT_TRUE(guitest::Activate(a->Handle()));
    Settle();
    EXPECT_EQ(Shown(*a), c.shown) << "after A became active";
    TypeAndEnter(*a, "AMT", "9.5");
    EXPECT_EQ(RowsHolding(9.5), c.written);
    EXPECT_EQ(Shown(*a, "AMT"), "9.50");
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedInB,
                         ::testing::Values(SaveCase{"Rename", Save::Rename, "E", "E"},
                                           SaveCase{"Delete", Save::Delete, "F", "F"},
                                           SaveCase{"DeleteLast", Save::DeleteLast, "D", "D"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A in the middle of an entry while B saves the row: A takes the row as
// saved, keeps what the clerk typed and writes it into the row as B left it.
TEST_F(SavedForms, WhatTheClerkTypedAndHasNotLeftIsKeptAndWrittenOverBsSave) {
    // A's amount typed over, the entry not left.
    Entry(*a, "AMT")->selectAll();
    QTest::keyClicks(Entry(*a, "AMT"), "7");
    TypeAndEnter(*b, "NAME", "E");
    EXPECT_EQ(Shown(*a, "AMT"), "7") << "after B's save";
    EXPECT_EQ(Shown(*a), "E") << "after B's save";
    ASSERT_TRUE(guitest::Activate(a->Handle()));
    Settle();
    EXPECT_EQ(Shown(*a, "AMT"), "7") << "after A became active";
    EXPECT_EQ(Shown(*a), "E");
    QTest::keyClick(Entry(*a, "AMT"), Qt::Key_Return);
    Settle();
    EXPECT_EQ(RowsHolding(7), "E");
}

// An entry typed into in A and left by a click on B is written as B
// becomes the active window: the write is A's, and B, told of it, writes
// its own change into the row as A left it.
TEST_F(SavedForms, AnEntryLeftByAClickOnTheOtherWindowIsThatWindowsOwnWrite) {
    ASSERT_TRUE(guitest::Activate(a->Handle()));
    Entry(*a, "AMT")->setFocus();
    Entry(*a, "AMT")->selectAll();
    QTest::keyClicks(Entry(*a, "AMT"), "7");
    ASSERT_TRUE(guitest::Activate(b->Handle()));
    Settle();
    ASSERT_EQ(RowsHolding(7), "D") << "A's entry was not written as it was left";
    EXPECT_EQ(Shown(*b, "AMT"), "7.00");
    TypeAndEnter(*b, "NAME", "E");
    EXPECT_EQ(RowsHolding(7), "E");
}

// The clerk saves in B, comes to A and types on at once, in one batch with
// the switch: A holds the row as B saved it before the keys come, and the
// entry typed is written into it.
TEST_F(SavedForms, KeysTypedIntoAAtOnceAfterBsSaveAreWrittenIntoTheRowAsSaved) {
    Entry(*b, "NAME")->selectAll();
    QTest::keyClicks(Entry(*b, "NAME"), "E");
    QTest::keyClick(Entry(*b, "NAME"), Qt::Key_Return);
    a->Handle()->activateWindow();
    EXPECT_EQ(Shown(*a), "E") << "as B's save was heard";
    Entry(*a, "AMT")->selectAll();
    QTest::keyClicks(Entry(*a, "AMT"), "9.5");
    QTest::keyClick(Entry(*a, "AMT"), Qt::Key_Return);
    EXPECT_EQ(a->Server()->Status(), nullptr) << a->Server()->Status()->Description();
    Settle();
    EXPECT_EQ(RowsHolding(9.5), "E");
    EXPECT_EQ(Shown(*a), "E");
    EXPECT_EQ(Shown(*a, "AMT"), "9.50");
}

// Another workstation renames the row A shows: A's entry is refused and the
// table's status says why. A save of the program heard by A and A becoming
// the active window again read the row again and leave the words; the
// clerk's next write in A replaces them.
TEST_F(SavedForms, ARefusalsWordsOutlastTheReReadsThatFollow) {
    ASSERT_TRUE(guitest::Activate(a->Handle()));
    ASSERT_TRUE(guitest::InAnotherProcess([] {
        auto t = Open();
        return t->Seek(rt::Value("D")) && t->FieldPut("NAME", rt::Value("E")) && t->Commit();
    }));
    TypeAndEnter(*a, "AMT", "9.5");
    ASSERT_EQ(RowsHolding(9.5), "");
    ASSERT_NE(a->Server()->Status(), nullptr);
    const std::string why = a->Server()->Status()->Description();
    EXPECT_NE(why.find("changed or deleted elsewhere"), std::string::npos) << why;
    // B saves another row; the clerk goes to B and comes back to A.
    StandOn(*b, "F");
    TypeAndEnter(*b, "AMT", "3");
    ASSERT_EQ(RowsHolding(3), "F");
    ASSERT_TRUE(guitest::Activate(b->Handle()));
    Settle();
    ASSERT_TRUE(guitest::Activate(a->Handle()));
    Settle();
    EXPECT_EQ(Shown(*a), "E");
    ASSERT_NE(a->Server()->Status(), nullptr) << "the words are gone";
    EXPECT_EQ(a->Server()->Status()->Description(), why);
    TypeAndEnter(*a, "AMT", "9.5");
    EXPECT_EQ(RowsHolding(9.5), "E");
    EXPECT_EQ(a->Server()->Status(), nullptr);
}

TEST_F(SavedForms, NothingIsReadAgainWhileAMethodOfTheWindowRuns) {
    ASSERT_TRUE(guitest::Activate(a->Handle()));
    a->ask = [this] {
        // Another workstation renames the row while A asks a question; the
        // question's box gone, A is the active window again.
        auto other = Open();
        ASSERT_TRUE(other->Seek(rt::Value("D")) && other->FieldPut("NAME", rt::Value("E")) && other->Commit());
        ASSERT_TRUE(guitest::Activate(b->Handle()));
        ASSERT_TRUE(guitest::Activate(a->Handle()));
        Settle();
        EXPECT_EQ(Shown(*a), "D");
    };
    ASSERT_TRUE(a->CallMethod("ASK"));
    EXPECT_EQ(Shown(*a), "D");
    // Written only into the row as A showed it: refused.
    TypeAndEnter(*a, "AMT", "9.5");
    EXPECT_EQ(RowsHolding(9.5), "");
    EXPECT_EQ(Shown(*a), "E");
}

}  // namespace
