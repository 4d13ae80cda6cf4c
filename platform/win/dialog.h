#pragma once
// Modal dialogs built from templates held as data. DialogBoxParam creates
// the dialog and its controls, sends WM_INITDIALOG and hands the dialog to
// the first presenter that takes it: a scripted responder (tests) or an
// interactive one (a Qt dialog when the host runs a Qt application). With
// neither, the dialog is answered with IDCANCEL.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win/window.h"

namespace win {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

enum class ControlKind { Static, CentredStatic, GroupBox, AutoRadioButton, CheckBox, PushButton, DefPushButton };

struct ControlTemplate {
  int id;
  ControlKind kind;
  std::string text;
  int x, y, width, height;  // dialog units
};

struct DialogTemplate {
  std::string name;
  std::string caption;
  std::string fontName;
  int fontSize;
  int x, y, width, height;  // dialog units
  std::vector<ControlTemplate> controls;
};

using DialogProc = std::function<intptr_t(HWND, uint32_t message, uintptr_t wParam, intptr_t lParam)>;

// Runs the dialog modally and answers what EndDialog was given.
intptr_t DialogBoxParam(const DialogTemplate& tmpl, HWND owner, DialogProc proc, intptr_t param);
HWND GetDlgItem(HWND dialog, int id);
bool CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
bool CheckDlgButton(HWND dialog, int id, bool check);
bool IsDlgButtonChecked(HWND dialog, int id);
bool EndDialog(HWND dialog, intptr_t result);
bool DialogEnded(HWND dialog);
HWND DialogOwner(HWND dialog);
// Dialog units to pixels for the template's font (8-point base units).
int DialogUnitsX(int units);
int DialogUnitsY(int units);

// What a user's click on a control does: an enabled radio button becomes
// the checked one of its dialog, then the dialog hears WM_COMMAND with the
// control's id. A click on a disabled control does nothing.
void ClickControl(HWND dialog, int id);

class DialogPresenter {
 public:
  virtual ~DialogPresenter() = default;
  // Runs the dialog until it ends; false when this presenter cannot show it.
  virtual bool Present(HWND dialog, const DialogTemplate& tmpl) = 0;
};

enum class PresenterSlot { Scripted, Interactive };
// Installs (or with null removes) the presenter of a slot; the scripted one
// is asked first.
void SetDialogPresenter(PresenterSlot slot, DialogPresenter* presenter);

// Answers dialogs from a queue of prepared answers and notes what each
// dialog showed when it opened. An empty queue answers IDCANCEL.
class ScriptedResponder : public DialogPresenter {
 public:
  struct Answer {
    std::vector<int> clicks;  // controls clicked in order
    int command = IDOK;       // then this command
  };
  struct ControlState {
    bool checked = false;
    bool enabled = true;
    std::string text;
  };
  struct Seen {
    std::string caption;
    HWND owner = 0;
    RECT rect{};
    std::map<int, ControlState> controls;
  };

  void Push(Answer answer) { answers_.push_back(std::move(answer)); }
  const std::vector<Seen>& seen() const { return seen_; }
  void Clear() {
    answers_.clear();
    seen_.clear();
  }
  bool Present(HWND dialog, const DialogTemplate& tmpl) override;

 private:
  std::vector<Answer> answers_;
  std::vector<Seen> seen_;
};

}  // namespace win
