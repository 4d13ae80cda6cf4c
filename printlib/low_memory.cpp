/*
 * Acts on memory shortages for one job, whose record, stored choice and threshold share a single
 * static state. InitLowMemory must set that state first. A shortage then enters LowMemoryHandler,
 * which shows the dialog while no choice is stored and otherwise repeats the chosen action. After
 * EndLowMemory the handler and FreeOldestPage return at once.
 */
#include "printlib/low_memory.h"

#include "printlib/memdlg.h"
#include "printlib/page_store.h"
#include "win/dialog.h"
#include "win/system.h"

namespace tresk {
namespace {

// One job at a time per process.
struct State {
  void* job = nullptr;
  int choice = kNoChoice;
  uint32_t threshold = 0;
} state;

Ctx job() { return Ctx(state.job); }

win::HWND previewWindow() {
  win::HWND wnd = job() ? job().GetU(kPreviewWnd) : 0;
  return wnd ? wnd : win::FindWindow("PreviewClass", nullptr);
}

void sendCommand(uintptr_t command) { win::SendMessage(previewWindow(), win::WM_COMMAND, command, 0); }

void centreDialog(win::HWND dialog) {
  win::RECT r{};
  win::GetWindowRect(dialog, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  // Rounds the left edge to the nearest multiple of 8: 301 becomes 304.
  int x = ((win::GetSystemMetrics(win::SM_CXSCREEN) - w) / 2 + 4) & ~7;
  int y = (win::GetSystemMetrics(win::SM_CYSCREEN) - h) / 2;
  win::MoveWindow(dialog, x, y, w, h, true);
}

intptr_t memoryDialogProc(win::HWND dialog, uint32_t message, uintptr_t wParam, intptr_t) {
  if (message == win::WM_INITDIALOG) {
    win::CheckDlgButton(dialog, kMemDlgPause, true);
    win::CheckDlgButton(dialog, kMemDlgFreePages, false);
    win::CheckDlgButton(dialog, kMemDlgTerminate, false);
    if (job() && job().Get(kPage) <= 5) win::EnableWindow(win::GetDlgItem(dialog, kMemDlgFreePages), false);
    state.choice = kNoChoice;
    centreDialog(dialog);
    return 1;
  }
  if (message != win::WM_COMMAND) return 0;
  switch (wParam & 0xFFFF) {
    case win::IDOK:
      if (win::IsDlgButtonChecked(dialog, kMemDlgTerminate)) {
        // The choice is stored before the command goes out, because SendMessage returns only after
        // the window has handled it and that handling may come back into this code.
        state.choice = kTerminate;
        sendCommand(kTerminateCommand);
      } else if (win::IsDlgButtonChecked(dialog, kMemDlgPause)) {
        state.choice = kPause;
        sendCommand(kPauseCommand);
      } else if (win::IsDlgButtonChecked(dialog, kMemDlgFreePages)) {
        state.choice = kFreePages;
        FreeOldestPage();
      }
      win::EndDialog(dialog, 1);
      return 1;
    case win::IDCANCEL:
      // Cancelling stores no choice, so the next shortage asks again.
      win::EndDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void InitLowMemory(Ctx ctx) {
  state.job = ctx.record();
  state.choice = kNoChoice;
  state.threshold = 0;
  if (ctx.Get(kPreview) == 1) {
    if (ctx.Get(kMemThreshold) < 256) ctx.Set(kMemThreshold, 256);
    state.threshold = ctx.GetU(kMemThreshold);
  }
}

void EndLowMemory(Ctx ctx) {
  // A record other than the current job's leaves the state alone.
  if (state.job == ctx.record()) state = State{};
}

void CheckMemoryThreshold() {
  // The minimum of 256 set by InitLowMemory lies below this bound, so it does not start the
  // handler; neither does a job that is no preview, where the threshold stays 0.
  if (state.threshold >= 1024) LowMemoryHandler();
}

void LowMemoryHandler() {
  // Outside a job there is no record to act on.
  if (!job()) return;
  switch (state.choice) {
    case kNoChoice:
      if (job().Get(kPauseState) == 1) return;
      win::MessageBeep(win::MB_ICONEXCLAMATION);
      win::DialogBoxParam(MemDlgTemplate(), previewWindow(), memoryDialogProc, 0);
      return;
    case kPause: sendCommand(kPauseCommand); return;
    case kTerminate: sendCommand(kTerminateCommand); return;
    default: FreeOldestPage(); return;
  }
}

void ReleasePauseChoice() {
  // Once the preview is no longer paused the next shortage may ask again; the other two choices
  // last until the job's state is reset.
  if (state.choice == kPause && job() && job().Get(kPauseState) != 1) state.choice = kNoChoice;
}

void FreeOldestPage() {
  if (!job()) return;
  PageTable table(job());
  if (!table) return;
  uint32_t i = job().GetU(kOldestKeptPage) & 0xFFFF;
  PageRecord* page = table.entry(i);
  if (!page) return;
  // A block that is locked is in use further up the call (the page being
  // drawn); it stays.
  FreeUnlockedRecords(*page);
  // The counter moves on even when a locked block was kept, so the next call takes the following
  // page. Past the last entry the lookup gives null and nothing more is freed.
  job().Add(kOldestKeptPage, 1);
  if (job().GetU(kOldestKeptPage) >= table.capacity()) win::MessageBeep(win::MB_OK);
}

}  // namespace tresk
