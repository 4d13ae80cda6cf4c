/*
 * Holds dialogs, menus, accelerators, bitmaps and icons by name, in one store for the whole
 * program. Names are put in upper case both when added and when looked up, so letter case does not
 * matter. Dialogs, menus and accelerators are handed out as pointers into the store, while bitmaps
 * and icons are stored as functions and made on request.
 */
#include "gui/resource.h"

#include "runtime/value.h"

#include <map>

namespace gui {

// The first match wins. The pointer leads into items, so it holds only until that vector changes.
const TemplateItem* DialogTemplate::Item(int id) const {
    for (const auto& i : items)
        if (i.id == id) return &i;
    return nullptr;
}

const TemplateItem* DialogTemplate::Item(std::string_view n) const {
    // Items without a name are passed over, so an empty name finds nothing.
    for (const auto& i : items)
        if (!i.name.empty() && rt::EqualsNoCase(i.name, n)) return &i;
    return nullptr;
}

MenuItemResource MenuSeparator() {
    MenuItemResource r;
    r.separator = true;
    return r;
}

MenuItemResource MenuItem(int id, std::string caption) { return {id, std::move(caption), {}, false}; }

MenuItemResource MenuPopup(int id, std::string caption, std::vector<MenuItemResource> items) {
    return {id, std::move(caption), std::move(items), false};
}

struct Resources::Store {
    std::map<std::string, DialogTemplate> dialogs;
    std::map<std::string, MenuResource> menus;
    std::map<std::string, AcceleratorResource> accelerators;
    std::map<std::string, BitmapMaker> bitmaps;
    std::map<std::string, IconMaker> icons;
};

Resources& Resources::Instance() {
    static Resources r;
    return r;
}

Resources::Store& Resources::store() const {
    // A function static, so it is ready for resources added while other statics are being built.
    static Store s;
    return s;
}

void Resources::Add(DialogTemplate t) {
    // The key is taken before the move, which may leave the name empty. A resource added again
    // under the same name overwrites the entry in place, so pointers handed out earlier then show
    // the new content.
    auto key = rt::Upper(t.name);
    store().dialogs[key] = std::move(t);
}
void Resources::Add(MenuResource m) {
    auto key = rt::Upper(m.name);
    store().menus[key] = std::move(m);
}
void Resources::Add(AcceleratorResource a) {
    auto key = rt::Upper(a.name);
    store().accelerators[key] = std::move(a);
}
void Resources::AddBitmap(std::string name, BitmapMaker maker) {
    store().bitmaps[rt::Upper(name)] = std::move(maker);
}
void Resources::AddIcon(std::string name, IconMaker maker) {
    store().icons[rt::Upper(name)] = std::move(maker);
}

// Gives nullptr for an unknown name. Map entries do not move when others are added, so the pointer
// stays good as the store grows.
template <class Map>
static auto* Find(const Map& m, std::string_view name) {
    auto it = m.find(rt::Upper(name));
    return it == m.end() ? nullptr : &it->second;
}

const DialogTemplate* Resources::Dialog(std::string_view name) const { return Find(store().dialogs, name); }
const MenuResource* Resources::Menu(std::string_view name) const { return Find(store().menus, name); }
const AcceleratorResource* Resources::Accelerator(std::string_view name) const {
    return Find(store().accelerators, name);
}
QImage Resources::Bitmap(std::string_view name) const {
    auto* m = Find(store().bitmaps, name);
    // The maker runs at each request and nothing is cached here; an unknown name gives a null
    // image.
    return m ? (*m)() : QImage();
}
QIcon Resources::Icon(std::string_view name) const {
    auto* m = Find(store().icons, name);
    return m ? (*m)() : QIcon();
}

std::vector<std::string> Resources::DialogNames() const {
    std::vector<std::string> names;
    // The names come as their templates spell them, but in the order of their upper-case keys.
    for (const auto& [k, v] : store().dialogs) names.push_back(v.name);
    return names;
}

}  // namespace gui
