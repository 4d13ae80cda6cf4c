/*
 * Compares the Qt version compiled against with the one loaded, and reports a difference in words
 * that name both, so that the caller can stop.
 */
#include "gui/toolkit.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QtGlobal>

#include <cstdio>

namespace gui {

void PrepareToolkit() { qputenv("QT_IM_MODULE", "none"); }

std::string ToolkitMismatch(const std::string& builtWith, const std::string& runsWith) {
    if (builtWith == runsWith) return {};
    return "This program was built with version " + builtWith + " of the Qt toolkit, but version " + runsWith +
           " is installed. It handles the keyboard through the toolkit's internals, which differ between "
           "versions, so it does not start. Build the program again on this machine, or install version " +
           builtWith + " of the toolkit.";
}

bool ToolkitFits(const char* program) {
    // QT_VERSION_STR is fixed when this file is compiled, while qVersion() asks the library loaded
    // now. The strings must be equal, so a different patch number alone is a mismatch.
    const std::string why = ToolkitMismatch(QT_VERSION_STR, qVersion());
    if (why.empty()) return true;
    // Written before the message box, so the reason is on record even where no box can appear.
    std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    // (A message box uses only the toolkit's public interface; without a
    // display no one would see it.)
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox::critical(nullptr, QString::fromUtf8(program), QString::fromStdString(why));
    return false;
}

}  // namespace gui
