/*
 * Builds a dialog template in memory from a table's field list. One pass over the fields sets down
 * a label and an entry for each, while a running y and the furthest right edge become the dialog's
 * size at the end. CreateFieldForm hands the result to Create under the window's own name.
 */
#include "gui/fieldform.h"

#include "gui/datawindow.h"

#include "rdd/dbserver.h"

#include <algorithm>

namespace gui {

namespace {
// Dialog units: a character of the dialog font is about 4 wide.
constexpr int kMargin = 6, kGap = 4, kRow = 14, kHeight = 12, kCharWidth = 4;
constexpr int kCapitalWidth = 6;  // field names are in capitals
constexpr int kWidestEntry = 60;  // characters; longer fields scroll in their entry

// Clamped at both ends: a length of 0 gives 1, a length of 200 gives 60.
int Characters(const rdd::DbField& f) {
    switch (f.type) {
    case 'D': return 10;
    case 'L': return 1;
    default: return std::clamp(f.length, 1, kWidestEntry);
    }
}
}  // namespace

std::shared_ptr<const DialogTemplate> FieldFormTemplate(std::string name, const rdd::DBSERVER& table) {
    auto t = std::make_shared<DialogTemplate>();
    t->name = std::move(name);
    t->fontName = "MS Shell Dlg";
    t->fontSize = 8;
    const std::vector<rdd::DbField>& fields = table.Fields();
    // At least 4, so that a label column remains with short names or no fields. A longest name of
    // 8 gives labels 8 * 6 + 4 = 52 wide and entries at x 6 + 52 + 4 = 62.
    size_t longestName = 4;
    for (const auto& f : fields) longestName = std::max(longestName, f.name.size());
    const int labelWidth = int(longestName) * kCapitalWidth + kGap;
    const int entryX = kMargin + labelWidth + kGap;
    // The width to start from, kept when no entry reaches further. Numbers run on from 100, so
    // labels get the even ones and entries the odd ones.
    int width = entryX + 40, y = kMargin, id = 100;
    for (const auto& f : fields) {
        TemplateItem label;
        label.id = id++;
        label.kind = ControlKind::FixedText;
        label.text = f.name;
        label.x = kMargin;
        label.y = y + 2;
        label.width = labelWidth;
        label.height = kHeight - 2;
        label.style = ItemStyle::Right | ItemStyle::NoPrefix | ItemStyle::NoWrap;
        t->items.push_back(label);

        TemplateItem entry;
        entry.id = id++;
        entry.kind = f.type == 'L' ? ControlKind::CheckBox : ControlKind::SingleLineEdit;
        entry.name = f.name;
        entry.x = entryX;
        entry.y = y;
        // A check box is square; a date's entry is 10 * 4 + 8 = 48 wide.
        entry.width = f.type == 'L' ? kHeight : Characters(f) * kCharWidth + 8;
        entry.height = kHeight;
        if (table.ReadOnly()) entry.style |= ItemStyle::ReadOnly;
        t->items.push_back(entry);
        width = std::max(width, entry.x + entry.width + kMargin);
        y += kRow;
    }
    t->width = width;
    // Two fields leave y at 6 + 2 * 14 = 34, which makes the height 40.
    t->height = y + kMargin;
    return t;
}

void DATAWINDOW::CreateFieldForm(const rdd::DBSERVER& table) { Create(FieldFormTemplate(Name(), table)); }

}  // namespace gui
