/*
 * Describes the low-memory dialog as a constant template; the radio button ids are the ones its
 * dialog procedure sets and reads, so both must change together.
 */
#include "printlib/memdlg.h"

namespace tresk {

const win::DialogTemplate& MemDlgTemplate() {
  using win::ControlKind;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const win::DialogTemplate memdlg{
      "memdlg",
      "Low Memory Condition",
      "MS Sans Serif",
      8,
      175, 75, 215, 80,
      {
          {kMemDlgText, ControlKind::CentredStatic, "Insufficient memory to continue Print Preview!", 5, 10, 205, 8},
          {kMemDlgGroup, ControlKind::GroupBox, "Options", 5, 20, 140, 50},
          {kMemDlgPause, ControlKind::AutoRadioButton, "Pause Print Preview", 15, 35, 110, 10},
          {kMemDlgFreePages, ControlKind::AutoRadioButton, "Free Earlier Pages", 15, 45, 95, 10},
          {kMemDlgTerminate, ControlKind::AutoRadioButton, "Terminate Preview Process", 15, 55, 110, 10},
          {win::IDOK, ControlKind::DefPushButton, "&OK", 165, 30, 40, 14},
      },
  };
  return memdlg;
}

}  // namespace tresk
