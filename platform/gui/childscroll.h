#pragma once
// What a child window of the shell shows inside its frame: its contents in
// a scroll area that takes no part of its own in the window. While the
// frame holds the whole contents it looks and acts as the contents alone;
// once the frame is smaller (the shell's work area is smaller than the
// form), scroll bars show, and the control that gets the keyboard focus is
// scrolled into view, however the focus came to it.
#include <QScrollArea>

namespace gui {

class ChildScroll : public QScrollArea {
public:
    explicit ChildScroll(QWidget* contents);

    // As large as the contents would be without it.
    QSize sizeHint() const override;

    // Scrolls the control that has the focus inside it into view.
    void ShowFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;  // left to the window
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Reveal(const QWidget* control);
};

}  // namespace gui
