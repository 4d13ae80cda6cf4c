#pragma once
// Fields that open a chooser on a double-click (in the field, from its side
// button, or by Ctrl+Enter): FILESLE the open-file dialog, FOLDERSLE the
// folder dialog, each putting the choice into the field; SEARCHSLE calls its
// owner's search method (by default "sleSearch") with the field and its
// text. PBFILESLE and PBFOLDERSLE add a folder button, SEARCHSLE has a
// magnifier button. A read-only field opens no chooser and calls nothing.
#include "controls/rightsle.h"

#include <functional>

namespace controls {

class FILESLE : public RIGHTSLE {
public:
    FILESLE(gui::WINDOW* owner, const gui::TemplateItem& item) : RIGHTSLE(owner, item) {}
    FILESLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size) : RIGHTSLE(owner, id, at, size) {}

    std::string XFILTER;      // "*.txt;*.csv"; empty: every file
    std::string XFILTERDESC;  // the words that describe the filter
    std::string SINITDIR;     // the folder the dialog starts in while the field is empty
    std::string STITLE;       // the dialog's caption; empty keeps the dialog's own

    long DISPATCH(const gui::Event& e) override;
    void SHOWFILEDIALOG();
};

class PBFILESLE : public FILESLE {
public:
    PBFILESLE(gui::WINDOW* owner, const gui::TemplateItem& item);
    PBFILESLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);

private:
    void MakeFolderButton();
};

class FOLDERSLE : public RIGHTSLE {
public:
    FOLDERSLE(gui::WINDOW* owner, const gui::TemplateItem& item) : RIGHTSLE(owner, item) {}
    FOLDERSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size) : RIGHTSLE(owner, id, at, size) {}

    std::string XSTARTFOLDER;  // where the dialog opens; set at each opening
    std::string XTITLE = "Enter Folder";

    long DISPATCH(const gui::Event& e) override;
    void SHOWFOLDERDIALOG();
};

class PBFOLDERSLE : public FOLDERSLE {
public:
    PBFOLDERSLE(gui::WINDOW* owner, const gui::TemplateItem& item);
    PBFOLDERSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);

private:
    void MakeFolderButton();
};

// The owner window's search method, by name.
using SearchMethod = std::function<void(RIGHTSLE& field, const std::string& text)>;

// A window that offers search methods to its SEARCHSLE fields.
class SearchOwner {
public:
    virtual ~SearchOwner() = default;
    // The method of that name (letter case aside), or an empty one.
    virtual SearchMethod FindSearchMethod(std::string_view name) = 0;
};

class SEARCHSLE : public RIGHTSLE {
public:
    SEARCHSLE(gui::WINDOW* owner, const gui::TemplateItem& item);
    SEARCHSLE(gui::WINDOW* owner, int id, gui::POINT at, gui::DIMENSION size);
    long DISPATCH(const gui::Event& e) override;

private:
    void Setup();
};

}  // namespace controls
