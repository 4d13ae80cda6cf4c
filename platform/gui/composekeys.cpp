/*
 * Turns runs of key presses, such as a dead key and a letter, into one text by the locale's
 * compose table. Press feeds each key to libxkbcommon's compose state, and the status after it
 * decides the outcome; without that state every key passes.
 */
#include "gui/composekeys.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

namespace gui {
namespace {

const char* Locale() {
    // An empty variable counts as unset: LC_ALL="" and no LC_CTYPE leave the choice to LANG.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "C";
}

}  // namespace

ComposeKeys::ComposeKeys() {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context_) return;
    table_ = xkb_compose_table_new_from_locale(context_, Locale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (!table_) table_ = xkb_compose_table_new_from_locale(context_, "C", XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (table_) state_ = xkb_compose_state_new(table_, XKB_COMPOSE_STATE_NO_FLAGS);
}

ComposeKeys::~ComposeKeys() {
    xkb_compose_state_unref(state_);
    xkb_compose_table_unref(table_);
    xkb_context_unref(context_);
}

ComposeKeys::Outcome ComposeKeys::Press(uint32_t keysym, QString* text) {
    if (!state_ || keysym == 0) return Outcome::Pass;
    // An ignored key leaves the sequence as it stands, so Shift can go down between a dead key and
    // its letter.
    if (xkb_compose_state_feed(state_, keysym) == XKB_COMPOSE_FEED_IGNORED) return Outcome::Pass;  // a modifier
    switch (xkb_compose_state_get_status(state_)) {
    case XKB_COMPOSE_COMPOSING: return Outcome::Swallowed;
    case XKB_COMPOSE_CANCELLED: Reset(); return Outcome::Cancelled;
    case XKB_COMPOSE_COMPOSED: {
        char letter[64];
        const int n = xkb_compose_state_get_utf8(state_, letter, sizeof letter);
        Reset();
        // n is the length needed without the closing zero, so 64 or more means the text was cut;
        // *text then stays untouched.
        if (n <= 0 || n >= int(sizeof letter)) return Outcome::Cancelled;
        *text = QString::fromUtf8(letter, n);
        return Outcome::Composed;
    }
    case XKB_COMPOSE_NOTHING: break;
    }
    return Outcome::Pass;
}

void ComposeKeys::Reset() {
    if (state_) xkb_compose_state_reset(state_);
}

bool ComposeKeys::Composing() const {
    return state_ && xkb_compose_state_get_status(state_) == XKB_COMPOSE_COMPOSING;
}

}  // namespace gui
