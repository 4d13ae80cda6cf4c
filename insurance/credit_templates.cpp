// Dialog templates of the credit life windows: the policy and cancellation
// add windows and the credit life edit window.
#include "gui/resource.h"

namespace insurance {
namespace {

using gui::ControlKind;
namespace IS = gui::ItemStyle;
// The three aliases keep a control row short enough to read as a table. Each template numbers its
// controls from 100 upwards, so an id is unique within one dialog but not across them: 100 is the
// label SC_NAME in Add_Credit and the edit MNAME in Add_Cancel. The form descriptions refer to
// controls by name, so a row can be renumbered without touching them, but not renamed.
constexpr auto Label = ControlKind::FixedText;
// The name of an edit is its link to the form. The add windows put M before the table field, as
// CreditLifeForm does when it joins "M" and "CLPREM" into "MCLPREM"; the edit window uses the bare
// field name. The fieldSpec has no M in either case, so MCLPREM and CLPREM both carry
// ZARVO_CLPREM. A name changed here alone leaves the form's strings pointing at no control.
constexpr auto Edit = ControlKind::SingleLineEdit;
// A button is tied to its action by name as well: the closeMethod of the form must be the name of
// the cancel button in the template. The two add windows differ here, PBCANCEL for policies and
// PRCANCEL for cancellations, which is why CreditLifeForm takes that name as a parameter. The edit
// window declares no button in its template.
constexpr auto Button = ControlKind::PushButton;

// The object exists for its constructor, which hands the template over during static
// initialization; kAddCredit then refers to it by the string "Add_Credit", so both spellings must
// agree. The variable shares its name with the form registration in credit_life.cpp, and the
// unnamed namespace keeps the two apart at link time. The picture 99999.99 gives a premium five
// places before the point and two after, so 1250.50 fits and 100000.00 does not. Members in a row
// must stay in declaration order, as C++20 requires of designated initializers.
const gui::Registration addCredit(gui::DialogTemplate{
    "Add_Credit", "", 278, 131, 0, "MS Sans Serif", 8,
    {
        {.id = 100, .kind = Label, .name = "SC_NAME", .text = "Name:", .x = 12, .y = 30, .width = 23, .height = 13},
        {.id = 101, .kind = Edit, .name = "MNAME", .x = 45, .y = 30, .width = 101, .height = 13,
         .fieldSpec = "ZARVO_NAME", .picture = "@!", .helpContext = "Zarvo_NAME", .caption = "Name:"},
        {.id = 102, .kind = Edit, .name = "MPOL_NO", .x = 45, .y = 48, .width = 55, .height = 12,
         .fieldSpec = "ZARVO_POL_NO", .picture = "@!", .helpContext = "Zarvo_POL_NO", .caption = "Pol No:"},
        {.id = 103, .kind = Edit, .name = "MCLPREM", .x = 46, .y = 65, .width = 45, .height = 13,
         .fieldSpec = "ZARVO_CLPREM", .picture = "99999.99", .helpContext = "Zarvo_CLPREM", .caption = "Clprem:"},
        {.id = 104, .kind = Edit, .name = "MAHPREM", .x = 45, .y = 84, .width = 45, .height = 13,
         .fieldSpec = "ZARVO_AHPREM", .picture = "99999.99", .helpContext = "Zarvo_AHPREM", .caption = "Ahprem:"},
        {.id = 105, .kind = Label, .name = "SC_CLPREM", .text = "Clprem:", .x = 12, .y = 65, .width = 25, .height = 12},
        {.id = 106, .kind = Label, .name = "SC_AHPREM", .text = "Ahprem:", .x = 13, .y = 84, .width = 28, .height = 12},
        {.id = 107, .kind = Label, .name = "SC_POL_NO", .text = "Pol No:", .x = 12, .y = 48, .width = 25, .height = 12},
        {.id = 108, .kind = Label, .name = "SC_DLR_ID", .text = "Dlr Id:", .x = 13, .y = 14, .width = 21, .height = 13,
         .style = IS::Hidden},
        {.id = 109, .kind = Edit, .name = "DLR_ID", .x = 44, .y = 14, .width = 32, .height = 13, .style = IS::Hidden,
         .fieldSpec = "ZARVO_DLR_ID", .helpContext = "Zarvo_DLR_ID", .caption = "Dlr Id:"},
        {.id = 110, .kind = Button, .name = "PBACCEPT", .text = "Accept", .x = 46, .y = 107, .width = 54, .height = 12},
        {.id = 111, .kind = Button, .name = "PBCANCEL", .text = "Cancel", .x = 143, .y = 108, .width = 53, .height = 12},
    }});

// This has the same build as the policy window, but the premium edits are MCCLPREM and MCAHPREM,
// the names CreditLifeForm makes from CCLPREM and CAHPREM. The two premium labels run from x 16 to
// 54 (16 + 38), while the edits start at 56 and 55, so a label can grow by one unit at most before
// it touches MCAHPREM. Sizes are in dialog units, which scale with the font, so a change of face
// or point size moves the whole layout and may wrap the labels again.
const gui::Registration addCancel(gui::DialogTemplate{
    "Add_Cancel", "", 279, 124, 0, "MS Sans Serif", 8,
    {
        {.id = 100, .kind = Edit, .name = "MNAME", .x = 56, .y = 18, .width = 102, .height = 12,
         .fieldSpec = "ZARVO_NAME", .picture = "@!", .helpContext = "Zarvo_NAME", .caption = "Name:"},
        {.id = 101, .kind = Edit, .name = "MPOL_NO", .x = 56, .y = 35, .width = 54, .height = 12,
         .fieldSpec = "ZARVO_POL_NO", .picture = "@!", .helpContext = "Zarvo_POL_NO", .caption = "Pol No:"},
        // Wide enough for their text on one line in the fonts at hand.
        {.id = 102, .kind = Label, .name = "SC_CCLPREM", .text = "CL prem:", .x = 16, .y = 52, .width = 38,
         .height = 13},
        {.id = 103, .kind = Label, .name = "SC_CAHPREM", .text = "AH prem:", .x = 16, .y = 71, .width = 38,
         .height = 12},
        {.id = 104, .kind = Label, .name = "SC_NAME", .text = "Name:", .x = 16, .y = 17, .width = 23, .height = 13},
        {.id = 105, .kind = Label, .name = "SC_POL_NO", .text = "Pol No:", .x = 16, .y = 35, .width = 26, .height = 11},
        {.id = 106, .kind = Edit, .name = "MCCLPREM", .x = 56, .y = 52, .width = 45, .height = 13,
         .fieldSpec = "ZARVO_CCLPREM", .picture = "99999.99", .helpContext = "Zarvo_CCLPREM", .caption = "Cclprem:"},
        {.id = 107, .kind = Edit, .name = "MCAHPREM", .x = 55, .y = 72, .width = 45, .height = 12,
         .fieldSpec = "ZARVO_CAHPREM", .picture = "99999.99", .helpContext = "Zarvo_CAHPREM", .caption = "Cahprem:"},
        {.id = 108, .kind = Label, .name = "SC_DLR_ID", .text = "Dlr Id:", .x = 17, .y = 3, .width = 21, .height = 11,
         .style = IS::Hidden},
        {.id = 109, .kind = Edit, .name = "DLR_ID", .x = 56, .y = 2, .width = 32, .height = 12, .style = IS::Hidden,
         .fieldSpec = "ZARVO_DLR_ID", .helpContext = "Zarvo_DLR_ID", .caption = "Dlr Id:"},
        {.id = 110, .kind = Button, .name = "PBACCEPT", .text = "Accept", .x = 55, .y = 97, .width = 53, .height = 13},
        {.id = 111, .kind = Button, .name = "PRCANCEL", .text = "Cancel", .x = 146, .y = 98, .width = 53, .height = 12},
    }});

// The two unbound edits CCLPREM1 and CCLPREM2 share one rectangle over the
// cancellation edits; their names are no fields of the table.
const gui::Registration editCredit(gui::DialogTemplate{
    "EditCredit", "", 385, 196, 0, "MS Sans Serif", 8,
    {
        {.id = 100, .kind = Label, .name = "SC_CLPREM", .text = "Clprem:", .x = 13, .y = 14, .width = 25, .height = 13},
        {.id = 101, .kind = Label, .name = "SC_AHPREM", .text = "Ahprem:", .x = 13, .y = 29, .width = 28, .height = 12},
        {.id = 102, .kind = Label, .name = "SC_CCLPREM", .text = "Cclprem:", .x = 13, .y = 44, .width = 29,
         .height = 12},
        {.id = 103, .kind = Label, .name = "SC_CAHPREM", .text = "Cahprem:", .x = 13, .y = 59, .width = 32,
         .height = 12},
        {.id = 104, .kind = Label, .name = "SC_NAME", .text = "Name:", .x = 13, .y = 73, .width = 23, .height = 13},
        {.id = 105, .kind = Label, .name = "SC_POL_NO", .text = "Pol No:", .x = 13, .y = 88, .width = 25, .height = 12},
        {.id = 106, .kind = Edit, .name = "CLPREM", .x = 56, .y = 14, .width = 45, .height = 13,
         .fieldSpec = "ZARVO_CLPREM", .helpContext = "Zarvo_CLPREM", .caption = "Cl Prem:"},
        {.id = 107, .kind = Edit, .name = "AHPREM", .x = 56, .y = 29, .width = 45, .height = 12,
         .fieldSpec = "ZARVO_AHPREM", .helpContext = "Zarvo_AHPREM", .caption = "Ah Prem:"},
        {.id = 108, .kind = Edit, .name = "CCLPREM", .x = 56, .y = 44, .width = 45, .height = 12,
         .fieldSpec = "ZARVO_CCLPREM", .helpContext = "Zarvo_CCLPREM", .caption = "CL Cancel"},
        {.id = 109, .kind = Edit, .name = "CAHPREM", .x = 56, .y = 59, .width = 45, .height = 12,
         .fieldSpec = "ZARVO_CAHPREM", .helpContext = "Zarvo_CAHPREM", .caption = "AH Cancel"},
        {.id = 110, .kind = Edit, .name = "NAME", .x = 56, .y = 73, .width = 101, .height = 13,
         .fieldSpec = "ZARVO_NAME", .helpContext = "Zarvo_NAME", .caption = "Name:"},
        {.id = 111, .kind = Edit, .name = "POL_NO", .x = 56, .y = 88, .width = 54, .height = 12,
         .fieldSpec = "ZARVO_POL_NO", .helpContext = "Zarvo_POL_NO", .caption = "Pol No:"},
        {.id = 112, .kind = Edit, .name = "CCLPREM1", .x = 60, .y = 48, .width = 45, .height = 12,
         .fieldSpec = "ZARVO_CCLPREM", .helpContext = "Zarvo_CCLPREM", .caption = "CL Cancel"},
        {.id = 113, .kind = Edit, .name = "CCLPREM2", .x = 60, .y = 48, .width = 45, .height = 12,
         .fieldSpec = "ZARVO_CCLPREM", .helpContext = "Zarvo_CCLPREM", .caption = "CL Cancel"},
    }});

}  // namespace
}  // namespace insurance
