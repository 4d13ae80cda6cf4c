#pragma once
// The form view of a table that has no dialog template: one label (the
// field's name) and one entry named like the field per field, in a column,
// in the file's field order. Logic fields get a check box; a read-only
// table gives read-only entries.
#include "gui/resource.h"

#include <memory>
#include <string>

namespace rdd {
class DBSERVER;
}

namespace gui {

std::shared_ptr<const DialogTemplate> FieldFormTemplate(std::string name, const rdd::DBSERVER& table);

}  // namespace gui
