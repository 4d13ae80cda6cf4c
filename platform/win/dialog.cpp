/*
 * Runs modal dialogs whose dialog and controls are Window objects in the handle table.
 * DialogBoxParam builds them, sends WM_INITDIALOG and passes the dialog to a presenter, which
 * turns clicks into state changes and WM_COMMAND messages. EndDialog merely records the result and
 * a flag; presenters test the flag between steps, and DialogBoxParam reads the result before it
 * destroys the window.
 */
#include "win/dialog.h"

#include "win/window_impl.h"

namespace win {
namespace {

// Scripted first, then interactive: the array order is the order of asking. The pointers are not
// owned, so a presenter must outlive its stay in the slot.
DialogPresenter* presenters[2] = {nullptr, nullptr};

Window* controlOf(HWND dialog, int id) {
  Window* d = WindowOf(dialog);
  if (!d) return nullptr;
  for (HWND child : d->children) {
    Window* c = WindowOf(child);
    if (c && c->controlId == id) return c;
  }
  return nullptr;
}

bool isCheckable(ControlKind k) { return k == ControlKind::AutoRadioButton || k == ControlKind::CheckBox; }

}  // namespace

// Multiplies before dividing, and the fraction is dropped: 5 units across give 30 / 4 = 7 pixels.
int DialogUnitsX(int units) { return units * 6 / 4; }
int DialogUnitsY(int units) { return units * 13 / 8; }

intptr_t DialogBoxParam(const DialogTemplate& tmpl, HWND owner, DialogProc proc, intptr_t param) {
  auto d = std::make_unique<Window>();
  d->className = "#32770";
  d->title = tmpl.caption;
  d->parent = owner;
  d->dialogProc = std::move(proc);
  // The right and bottom edges are converted from the sums, so rounding happens once per edge: x 5
  // and width 5 end at 15, where adding two converted values would give 14.
  d->rect = {DialogUnitsX(tmpl.x), DialogUnitsY(tmpl.y), DialogUnitsX(tmpl.x + tmpl.width),
             DialogUnitsY(tmpl.y + tmpl.height)};
  HWND dialog = AddHandle(Kind::Window, std::move(d));
  if (!dialog) return -1;
  for (const ControlTemplate& ct : tmpl.controls) {
    auto c = std::make_unique<Window>();
    c->title = ct.text;
    c->parent = dialog;
    c->controlId = ct.id;
    c->controlKind = ct.kind;
    c->rect = {DialogUnitsX(ct.x), DialogUnitsY(ct.y), DialogUnitsX(ct.x + ct.width),
               DialogUnitsY(ct.y + ct.height)};
    HWND child = AddHandle(Kind::Window, std::move(c));
    // A control that gets no handle is left out and the dialog still runs.
    if (child) WindowOf(dialog)->children.push_back(child);
  }
  // Sent once the controls exist, so the procedure can set them up by id.
  SendMessage(dialog, WM_INITDIALOG, 0, param);
  bool shown = false;
  for (DialogPresenter* p : presenters) {
    // The procedure may already have ended the dialog, during WM_INITDIALOG for instance; then no
    // further presenter is asked.
    if (DialogEnded(dialog)) break;
    if (p && p->Present(dialog, tmpl)) {
      shown = true;
      break;
    }
  }
  if (!shown && !DialogEnded(dialog)) SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  // A procedure that ignores the cancel still gets its dialog closed.
  intptr_t result = DialogEnded(dialog) ? WindowOf(dialog)->result : 0;
  DestroyWindow(dialog);
  return result;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* d = WindowOf(dialog);
  if (!d) return 0;
  for (HWND child : d->children) {
    Window* c = WindowOf(child);
    if (c && c->controlId == id) return child;
  }
  return 0;
}

bool CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  Window* d = WindowOf(dialog);
  if (!d) return false;
  for (HWND child : d->children) {
    Window* c = WindowOf(child);
    // Controls outside the range keep their state. A checkId outside the range clears the whole
    // range.
    if (c && c->controlId >= firstId && c->controlId <= lastId) c->checked = c->controlId == checkId;
  }
  return true;
}

bool CheckDlgButton(HWND dialog, int id, bool check) {
  Window* c = controlOf(dialog, id);
  if (!c) return false;
  c->checked = check;
  return true;
}

bool IsDlgButtonChecked(HWND dialog, int id) {
  Window* c = controlOf(dialog, id);
  return c && c->checked;
}

bool EndDialog(HWND dialog, intptr_t result) {
  Window* d = WindowOf(dialog);
  // Controls have no dialog procedure, so a control's handle is refused.
  if (!d || !d->dialogProc) return false;
  d->ended = true;
  d->result = result;
  return true;
}

bool DialogEnded(HWND dialog) {
  Window* d = WindowOf(dialog);
  // A window that no longer exists counts as ended, so callers stop sending to it.
  return !d || d->ended;
}

HWND DialogOwner(HWND dialog) {
  Window* d = WindowOf(dialog);
  return d ? d->parent : 0;
}

void ClickControl(HWND dialog, int id) {
  Window* d = WindowOf(dialog);
  Window* c = controlOf(dialog, id);
  if (!d || !c || !c->enabled) return;
  // All automatic radio buttons of the dialog form one group, whatever group boxes surround them.
  // The state changes before WM_COMMAND goes out, so the procedure reads the new one.
  if (c->controlKind == ControlKind::AutoRadioButton) {
    for (HWND child : d->children) {
      Window* other = WindowOf(child);
      if (other && other->controlKind == ControlKind::AutoRadioButton) other->checked = other == c;
    }
  } else if (c->controlKind == ControlKind::CheckBox) {
    c->checked = !c->checked;
  }
  SendMessage(dialog, WM_COMMAND, uintptr_t(id), 0);
}

void SetDialogPresenter(PresenterSlot slot, DialogPresenter* presenter) {
  presenters[slot == PresenterSlot::Scripted ? 0 : 1] = presenter;
}

bool ScriptedResponder::Present(HWND dialog, const DialogTemplate& tmpl) {
  // Noted before any click, so it shows the controls as WM_INITDIALOG left them.
  Seen seen;
  seen.caption = tmpl.caption;
  seen.owner = DialogOwner(dialog);
  GetWindowRect(dialog, &seen.rect);
  for (const ControlTemplate& ct : tmpl.controls) {
    HWND c = GetDlgItem(dialog, ct.id);
    seen.controls[ct.id] = {isCheckable(ct.kind) && IsDlgButtonChecked(dialog, ct.id), IsWindowEnabled(c),
                            GetWindowText(c)};
  }
  seen_.push_back(std::move(seen));
  Answer answer{{}, IDCANCEL};
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.erase(answers_.begin());
  }
  for (int id : answer.clicks) {
    // A click may end the dialog; the remaining clicks and the command are then dropped.
    if (DialogEnded(dialog)) break;
    ClickControl(dialog, id);
  }
  if (!DialogEnded(dialog)) SendMessage(dialog, WM_COMMAND, uintptr_t(answer.command), 0);
  // Counts as shown even if the procedure ignored the command; DialogBoxParam then closes the
  // dialog with result 0.
  return true;
}

}  // namespace win
