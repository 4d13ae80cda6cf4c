#pragma once
// Pictures of the dealer windows over a few sample dealers: the dealer
// search list, the dealer add window and the dealer edit window.
#include <QString>

namespace gui {
class SHELLWINDOW;
class WINDOW;
}

namespace screenshots {

class SampleFolder;

bool SaveDealerWindows(gui::SHELLWINDOW* shell, const QString& folder);

// The sample dealers (number 1 is BAYSIDE AUTO SALES, etch account BAY01)
// in the folder's dealer table.
void AddSampleDealers(SampleFolder& folder);
// The shell with the child window of that class open in it, after `fill`.
bool SaveChild(gui::SHELLWINDOW* shell, const char* className, const QString& folder, const QString& name,
               void (*fill)(gui::WINDOW&));

}  // namespace screenshots
