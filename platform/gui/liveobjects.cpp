/*
 * Lists the open windows and their captions for a dump. Deletions that Qt has queued run first,
 * then the windows are gathered and sorted, and each gives two entries until the capacity is
 * reached.
 */
#include "gui/liveobjects.h"

#include "gui/window.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace gui {

std::vector<LiveObject> LiveObjects(size_t capacity, unsigned) {
    // A destructor run by the delivery below could call here again; the flag makes that inner call
    // skip the step.
    static bool collecting = false;
    if (!collecting && QCoreApplication::instance()) {
        collecting = true;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        collecting = false;
    }
    std::vector<WINDOW*> windows;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* w : QApplication::allWidgets()) {
            WINDOW* window = WINDOW::FromWidget(w);
            if (window && window->Handle() == w && !window->IsClosed()) windows.push_back(window);
        }
    }
    std::sort(windows.begin(), windows.end(), [](WINDOW* a, WINDOW* b) {
        // Windows of the same name are ordered by address, so repeated calls agree.
        return a->Name() != b->Name() ? a->Name() < b->Name() : a < b;
    });
    std::vector<LiveObject> out;
    for (WINDOW* w : windows) {
        if (out.size() >= capacity) break;
        const auto self = reinterpret_cast<uintptr_t>(w);
        out.push_back({2, 6, self, sizeof(WINDOW), reinterpret_cast<uintptr_t>(w->Owner()), w->Name()});
        // Tested again between the two entries: a capacity of 3 gives a window, its caption and a
        // second window.
        if (out.size() >= capacity) break;
        std::string caption = w->Caption();
        // The caption lives with the window's frame.
        out.push_back({2, 7, reinterpret_cast<uintptr_t>(w->Handle()), caption.size() + 1, self, caption});
    }
    return out;
}

}  // namespace gui
