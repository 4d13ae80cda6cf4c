// Browse windows over the dealer table at 1,000 and 1,000,000 dealers:
// Edit > Dealer opened and drawn, Ctrl+End (and back with Ctrl+Home) in its
// grid, and the dealer search list at 1,000 and 100,000 dealers made and
// drawn. The goals are ratios within one run: the window and Ctrl+End at
// 1,000,000 within 2x of 1,000; resident memory with the window open
// ("rss_MB") at 1,000,000 within 30 MB of that at 1,000; the search list at
// 100,000 within 0.5 s, and the memory after it closed ("kept_MB", against
// before it opened) back near 0. The dealer table's open alone is measured
// too, for its share of the window's figures.
#include "frame/dealers/search_window.h"
#include "frame/forms/browse_form.h"

#include "program_folders.h"

#include "gui/databrowser.h"
#include "gui/registry.h"

#include "rdd/dbserver.h"
#include "runtime/settings.h"
#include "tables/name.h"
#include "tables/tables.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace {

double ResidentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The dealer table of a new folder: `dealers` rows, its indexes built.
void FillDealers(long dealers) {
    {
        rdd::DBSERVER t("NAME", false);
        for (long i = 1; i <= dealers; ++i) {
            t.Append();
            const std::string n = std::to_string(i);
            t.FieldPut("ID_NO", rt::Value(long((i * 7919) % 100000)));
            t.FieldPut("NAME", rt::Value("DEALER " + n));
            t.FieldPut("ADDRESS", rt::Value(n + " MAIN STREET"));
            t.FieldPut("CSZ", rt::Value("SPRINGFIELD IL 62701"));
            t.FieldPut("PHONE", rt::Value("217-555-0100"));
            t.FieldPut("CNA", rt::Value("C" + n));
            t.FieldPut("ETCH_ID", rt::Value("X" + n));
        }
        t.Commit();
    }
    {
        tables::NAME t(rt::Value(), rt::Value(false));
        if (t.Status() || !t.Reindex()) std::abort();
    }
    // What making the rows and their index took goes back to the system,
    // so that the resident figures are the windows' and not the set-up's.
    malloc_trim(0);
}

// A folder per number of dealers.
benchfolders::ProgramFolders<long>& Folders() {
    static benchfolders::ProgramFolders<long> folders("browse-bench", FillDealers);
    return folders;
}

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

forms::BROWSEWINDOW* OpenEditDealer() {
    auto* w = dynamic_cast<forms::BROWSEWINDOW*>(gui::FindWindowClass("EDIT_DEALER")(nullptr));
    if (!w) std::abort();
    w->Show();
    w->Handle()->repaint();
    return w;
}

void Close(gui::WINDOW* w) {
    w->Destroy();
    Settle();
}

void BM_EditDealerOpenAndDraw(benchmark::State& state) {
    Folders().Enter(state.range(0));
    double rss = 0;
    for (auto _ : state) {
        gui::WINDOW* w = OpenEditDealer();
        state.PauseTiming();
        rss = ResidentMB();
        Close(w);
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_EditDealerOpenAndDraw)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The table object the window opens, alone: its share of the figures above.
void BM_DealerTableOpen(benchmark::State& state) {
    Folders().Enter(state.range(0));
    for (auto _ : state) {
        tables::NAME t;
        if (t.Status()) state.SkipWithError("the dealer table did not open");
    }
}
BENCHMARK(BM_DealerTableOpen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

void SendKey(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(to, &release);
}

void BM_EditDealerCtrlEnd(benchmark::State& state) {
    Folders().Enter(state.range(0));
    forms::BROWSEWINDOW* w = OpenEditDealer();
    QTableView* view = w->Browser()->View();
    view->setFocus();
    for (auto _ : state) {
        SendKey(view, Qt::Key_End, Qt::ControlModifier);
        view->viewport()->repaint();
        state.PauseTiming();
        SendKey(view, Qt::Key_Home, Qt::ControlModifier);
        view->viewport()->repaint();
        state.ResumeTiming();
    }
    Close(w);
}
BENCHMARK(BM_EditDealerCtrlEnd)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// From Enter on Search to the list drawn: the list made, filled and sized.
void BM_SearchDealerList(benchmark::State& state) {
    Folders().Enter(state.range(0));
    Settle();
    const double before = ResidentMB();
    for (auto _ : state) {
        auto* list = new dealers::SEARCHDEALER(nullptr);
        list->Handle()->show();
        list->Handle()->repaint();
        state.PauseTiming();
        list->Handle()->hide();
        delete list;
        Settle();
        state.ResumeTiming();
    }
    state.counters["kept_MB"] = ResidentMB() - before;
}
BENCHMARK(BM_SearchDealerList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
