// The main of the benchmarks that run the program's windows: the window
// library set up offscreen as the program sets it up, the field specs of
// the table classes, deleted rows hidden.
#include "gui/app.h"
#include "gui/fieldvalue.h"

#include "runtime/settings.h"
#include "tables/tables.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gui::InitApplication();
    gui::SetFieldSpecFactory([](std::string_view name) { return tables::MakeFieldSpec(name); });
    rt::SetDeleted(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path("/");
    return 0;
}
