#pragma once
// Resources as data: dialog templates, menus, accelerator tables, bitmaps and
// icons, kept in one process-wide registry under their names (letter case
// aside). The library builds windows, controls, menus and pictures from them.
// A resource file registers its data with a static Registration object.
#include <QIcon>
#include <QImage>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

enum class ControlKind {
    FixedText,      // FIXEDTEXT
    PushButton,     // PUSHBUTTON
    SingleLineEdit, // SINGLELINEEDIT
    GroupBox,       // GROUPBOX
    ComboBoxEx,     // COMBOBOXEX
    SysLink,        // SYSLINK
    Picture,        // a static picture: the bitmap resource named by the item's text
    ListView,       // DATALISTVIEW
    CheckBox,       // CHECKBOX
    RichEdit,       // RICHEDIT: formatted text
    Custom,         // CUSTOMCONTROL: a surface its control class paints
};

// Style bits of a template item.
namespace ItemStyle {
constexpr unsigned Left = 0x0000;
constexpr unsigned Center = 0x0001;
constexpr unsigned Right = 0x0002;
constexpr unsigned AlignMask = 0x0003;
constexpr unsigned NoWrap = 0x0004;     // fixed text on one line
constexpr unsigned Sunken = 0x0008;     // sunken edge
constexpr unsigned Default = 0x0010;    // the default push button
constexpr unsigned ReadOnly = 0x0020;
constexpr unsigned Hidden = 0x0040;     // not visible at start
constexpr unsigned Disabled = 0x0080;
constexpr unsigned Upper = 0x0100;      // edit turns letters to capitals
constexpr unsigned NoPrefix = 0x0200;   // "&" shown as itself
constexpr unsigned Border = 0x0400;
constexpr unsigned Bold = 0x0800;       // text in the bold face of the dialog font
constexpr unsigned White = 0x1000;      // white background
constexpr unsigned NoTabStop = 0x2000;
constexpr unsigned DropDown = 0x4000;   // combo box with an edit field to type into
}  // namespace ItemStyle

// One control of a dialog template. Position and size are dialog units.
struct TemplateItem {
    int id = 0;
    ControlKind kind = ControlKind::FixedText;
    std::string name;         // the control's name ("" for template-only pictures)
    std::string text;         // caption or initial text; for pictures the bitmap name
    int x = 0, y = 0, width = 0, height = 0;
    unsigned style = 0;
    std::string fieldSpec;    // field-spec class carried by an entry control
    std::string picture;      // edit picture ("@!", "99999.99" ...)
    std::string description;  // hyperlabel description, shown as tooltip
    std::string helpContext;
    std::string caption;      // hyperlabel caption when it differs from the text
    int fontSize = 0;         // points; 0 = the dialog's font
    std::string controlClass; // a registered control class built instead of the kind's own
};

// Window style bits of a dialog template.
namespace WindowStyle {
constexpr unsigned Caption = 0x0001;     // title bar
constexpr unsigned SysMenu = 0x0002;     // system menu (close box)
constexpr unsigned ModalFrame = 0x0004;
constexpr unsigned Popup = 0x0008;       // a top-level window without a frame unless Caption
constexpr unsigned Centered = 0x0010;    // centred on the screen
constexpr unsigned White = 0x0020;       // white background
constexpr unsigned Sizable = 0x0040;     // a frame the user can size, with minimise and maximise boxes
}  // namespace WindowStyle

struct DialogTemplate {
    std::string name;
    std::string caption;
    int width = 0, height = 0;  // dialog units
    unsigned style = 0;
    std::string fontName = "MS Shell Dlg";
    int fontSize = 8;
    std::vector<TemplateItem> items;

    const TemplateItem* Item(int id) const;
    const TemplateItem* Item(std::string_view name) const;
};

struct MenuItemResource {
    int id = 0;
    std::string caption;                  // "\t" separates the shortcut text
    std::vector<MenuItemResource> items;  // a submenu when not empty
    bool separator = false;
};
MenuItemResource MenuSeparator();
MenuItemResource MenuItem(int id, std::string caption);
MenuItemResource MenuPopup(int id, std::string caption, std::vector<MenuItemResource> items);

struct MenuResource {
    std::string name;
    std::vector<MenuItemResource> items;  // the bar's submenus
};

// Key modifiers of an accelerator entry.
namespace AccelFlag {
constexpr unsigned Alt = 1;
constexpr unsigned Control = 2;
constexpr unsigned Shift = 4;
}  // namespace AccelFlag

struct AcceleratorEntry {
    int virtualKey = 0;  // Windows virtual-key code: 'A'..'Z', '0'..'9', VK_F1 ...
    unsigned flags = 0;  // AccelFlag bits
    int command = 0;
};

struct AcceleratorResource {
    std::string name;
    std::vector<AcceleratorEntry> entries;
};

constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F4 = 0x73;

using BitmapMaker = std::function<QImage()>;
using IconMaker = std::function<QIcon()>;

class Resources {
public:
    static Resources& Instance();

    void Add(DialogTemplate t);
    void Add(MenuResource m);
    void Add(AcceleratorResource a);
    void AddBitmap(std::string name, BitmapMaker maker);
    void AddIcon(std::string name, IconMaker maker);

    const DialogTemplate* Dialog(std::string_view name) const;
    const MenuResource* Menu(std::string_view name) const;
    const AcceleratorResource* Accelerator(std::string_view name) const;
    QImage Bitmap(std::string_view name) const;  // null image when unknown
    QIcon Icon(std::string_view name) const;     // null icon when unknown

    std::vector<std::string> DialogNames() const;

private:
    Resources() = default;
    struct Store;
    Store& store() const;
};

// Static registration of resource data from a resource file.
struct Registration {
    explicit Registration(DialogTemplate t) { Resources::Instance().Add(std::move(t)); }
    explicit Registration(MenuResource m) { Resources::Instance().Add(std::move(m)); }
    explicit Registration(AcceleratorResource a) { Resources::Instance().Add(std::move(a)); }
    Registration(std::string bitmapName, BitmapMaker maker) {
        Resources::Instance().AddBitmap(std::move(bitmapName), std::move(maker));
    }
    Registration(std::string iconName, IconMaker maker) {
        Resources::Instance().AddIcon(std::move(iconName), std::move(maker));
    }
};

}  // namespace gui
