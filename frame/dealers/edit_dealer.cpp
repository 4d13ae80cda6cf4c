// The dealer edit window: every dealer in a grid, in dealer-number order,
// for correction in place and deletion with Ctrl+D. The dealer number is
// neither shown nor editable.
#include "frame/dealers/etch_account.h"
#include "frame/forms/browse_form.h"

namespace dealers {
namespace {

const forms::BrowseForm kEditDealer{
    .className = "EDIT_DEALER",
    .templateName = "Edit_Dealer",
    .caption = "DataWindow Caption",
    .tableClass = "NAME",
    .enterMovesToNextField = false,
    .columns =
        {
            {"NAME", 31, "Name:"},
            {"ADDRESS", 30, "Address:"},
            {"CSZ", 24, "Csz:"},
            {"PHONE", 20, "Phone:"},
            {"CNA", 12, "CNA No"},
            {"ETCH_ID", 13, "Etch ID#", "",
             [](const rt::Value& account) { return EtchAccountRefusal(account.ToString()); }},
        },
};

const forms::BrowseRegistration registration(kEditDealer);

}  // namespace
}  // namespace dealers
