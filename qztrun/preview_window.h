#pragma once
// The preview: every page of the report recorded through Tresk and shown
// one at a time in a window, with a window of class "PreviewClass" that
// answers the low-memory dialog's commands 30049 (pause: no further pages
// are recorded, those recorded are shown) and 30043 (terminate: the
// preview ends).
#include "qztrun/report_pages.h"

#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace qztrun {

constexpr uintptr_t kPausePreview = 30049, kTerminatePreview = 30043;

class PreviewWindow : public QWidget {
public:
    PreviewWindow(const ReportDef& def, const ReportHeading& heading, const ReportRows& rows);
    ~PreviewWindow() override;

    bool Recorded() const { return recorded_; }  // false: Tresk refused the pages
    int PageCount() const;
    int CurrentPage() const { return page_; }
    void ShowPage(int index);
    uint32_t CommandWindow() const { return commandWindow_; }
    TreskJob& Job() { return job_; }

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    void Command(uintptr_t id);
    TreskJob job_;
    uint32_t commandWindow_ = 0;
    bool recorded_ = false;
    int page_ = -1;
    QLabel* page_picture_ = nullptr;
    QLabel* where_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
};

// Shows the preview until the clerk closes it. False, with `error` set,
// when the pages could not be recorded.
bool ShowPreview(const ReportDef& def, const ReportHeading& heading, const ReportRows& rows, std::string* error);

}  // namespace qztrun
