/*
 * Builds the modal About box: the constructor creates the dialog from its template and ties the
 * button to the closing method, then POSTINIT fills in the version text and adds a contact link.
 */
#include "frame/about.h"

#include "resources/texts.h"

#include "gui/controls.h"
#include "gui/registry.h"

namespace frame {
namespace {
const gui::ClassRegistration<HELPABOUT> registration("HELPABOUT");
}

std::string AboutText() {
    const std::string version = std::string(resources::kVersion) + " (built " + __DATE__ + ")";
    return "\r Zarvo for Windows Application\r\r Version " + version + "\r\r " + resources::kMakerLine;
}

HELPABOUT::HELPABOUT(QObject* owner) : DIALOGWINDOW(owner, true) {
    SetName("HELPABOUT");
    PREINIT();
    Create("HelpAbout");
    Caption("Zarvo for Windows");
    HyperLabel(gui::HYPERLABEL("HELPABOUT", "Zarvo for Windows"));
    RegisterMethod("PUSHBUTTON1", [this] { PUSHBUTTON1(); });
    // Has to follow Create, because POSTINIT looks up ABOUTTEXT and writes to it at once.
    POSTINIT();
}

void HELPABOUT::POSTINIT() {
    Control("ABOUTTEXT")->TextValue(AboutText());
    auto* link = new gui::SYSLINK(this, 201, gui::POINT{10, 5}, gui::DIMENSION{300, 20});
    link->TextValue(resources::kContactLine);
    link->Show();
}

void HELPABOUT::PUSHBUTTON1() { EndDialog(0); }

}  // namespace frame
