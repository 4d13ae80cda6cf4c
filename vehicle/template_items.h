#pragma once
// Short makers of dialog template items for the contract windows' templates:
// a label, an entry field, a push button and a group box, positioned in
// dialog units.
#include "gui/resource.h"

namespace vehicle::items {

constexpr int kEditH = 12, kLabelH = 10, kButtonW = 54, kButtonH = 14;

// A label; `y` is the row of the entry field beside it.
inline gui::TemplateItem Label(int id, const char* name, const char* text, int x, int y, int width,
                               unsigned style = 0) {
    return {.id = id, .kind = gui::ControlKind::FixedText, .name = name, .text = text, .x = x, .y = y + 2,
            .width = width, .height = kLabelH, .style = style};
}

inline gui::TemplateItem Entry(int id, const char* name, int x, int y, int width, const char* fieldSpec,
                               const char* helpContext, const char* caption, const char* picture = "",
                               unsigned style = 0) {
    return {.id = id, .kind = gui::ControlKind::SingleLineEdit, .name = name, .x = x, .y = y, .width = width,
            .height = kEditH, .style = style, .fieldSpec = fieldSpec, .picture = picture,
            .helpContext = helpContext, .caption = caption};
}

inline gui::TemplateItem Button(int id, const char* name, const char* text, int x, int y) {
    return {.id = id, .kind = gui::ControlKind::PushButton, .name = name, .text = text, .x = x, .y = y,
            .width = kButtonW, .height = kButtonH};
}

inline gui::TemplateItem Group(int id, const char* name, const char* text, int x, int y, int width, int height) {
    return {.id = id, .kind = gui::ControlKind::GroupBox, .name = name, .text = text, .x = x, .y = y,
            .width = width, .height = height};
}

}  // namespace vehicle::items
