#pragma once
// The template of the low-memory dialog MEMDLG.
#include "win/dialog.h"

namespace tresk {

enum MemDlgControl : int {
  kMemDlgText = 101,
  kMemDlgGroup = 102,
  kMemDlgFreePages = 103,
  kMemDlgPause = 104,
  kMemDlgTerminate = 105,
};

const win::DialogTemplate& MemDlgTemplate();

}  // namespace tresk
