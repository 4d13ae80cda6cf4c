// The edit controls' classes, registered by name when the program starts.
#include "controls/bitmap_button.h"
#include "controls/calcsle.h"
#include "controls/calendar_widget.h"
#include "controls/datesle.h"
#include "controls/filesle.h"
#include "controls/inlinecalcsle.h"
#include "controls/popupcalc.h"
#include "controls/rightsle.h"
#include "controls/timersle.h"

#include "gui/controlclasses.h"
#include "gui/registry.h"

namespace controls {
namespace {

// Constructing each of these objects registers its class, so they do their work during static
// initialization and are not used afterwards. The registry has to be usable by then, whatever
// order the source files are initialized in. When linked from a static library, this object file
// must be pulled in explicitly, since nothing refers to these constants.
const gui::ControlClassRegistration<RIGHTSLE> rightSle("RIGHTSLE");
const gui::ControlClassRegistration<CALCSLE> calcSle("CALCSLE");
const gui::ControlClassRegistration<PBCALCSLE> pbCalcSle("PBCALCSLE");
const gui::ControlClassRegistration<INLINECALCSLE> inlineCalcSle("INLINECALCSLE");
const gui::ControlClassRegistration<PBINLINECALCSLE> pbInlineCalcSle("PBINLINECALCSLE");
const gui::ControlClassRegistration<WMBITMAPBUTTON> bitmapButton("WMBITMAPBUTTON");
const gui::ControlClassRegistration<PECALENDAR> calendar("PECALENDAR");
const gui::ControlClassRegistration<DATESLE> dateSle("DATESLE");
const gui::ControlClassRegistration<FILESLE> fileSle("FILESLE");
const gui::ControlClassRegistration<PBFILESLE> pbFileSle("PBFILESLE");
const gui::ControlClassRegistration<FOLDERSLE> folderSle("FOLDERSLE");
const gui::ControlClassRegistration<PBFOLDERSLE> pbFolderSle("PBFOLDERSLE");
const gui::ControlClassRegistration<SEARCHSLE> searchSle("SEARCHSLE");
const gui::ControlClassRegistration<TIMERSLE> timerSle("TIMERSLE");

// A side button made by name serves no field until one takes it.
const bool sleButton = (gui::RegisterControlClass(
                            "SLEBUTTON", gui::ControlClass{[](gui::WINDOW* owner, int id, gui::POINT at,
                                                              gui::DIMENSION size) -> gui::CONTROL* {
                                // Registered by hand because this constructor takes a fifth
                                // argument, the field it serves. The second, empty member of the
                                // ControlClass gives no function for that slot.
                                return new SLEBUTTON(owner, id, at, size, nullptr);
                            },
                                                              {}}),
                        true);

// The comma operator drops the call's own result and yields true, which lets a plain function call
// run as the initializer of a constant.
const bool popupCalc = (gui::RegisterWindowClass("POPUPCALC",
                                                 [](gui::WINDOW* owner) -> gui::WINDOW* {
                                                     // A NIL start value counts as empty, so no number
                                                     // and no "Error" is shown. The constructor does the
                                                     // whole set-up, so the fixed-decimals setting is off
                                                     // from here until the dialog closes.
                                                     return new POPUPCALC(owner, rt::Value());
                                                 }),
                        true);

}  // namespace
}  // namespace controls
