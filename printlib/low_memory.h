#pragma once
// What Tresk does when memory runs short during a job: ask once (dialog
// MEMDLG) whether to pause the preview, free the earliest pages or end the
// preview, and keep acting on that choice.
#include "printlib/context.h"

namespace tresk {

enum Choice : int { kNoChoice = 0, kFreePages = 103, kPause = 104, kTerminate = 105 };
constexpr uintptr_t kPauseCommand = 30049;
constexpr uintptr_t kTerminateCommand = 30043;

void InitLowMemory(Ctx ctx);
// The job ends: nothing reads its record afterwards.
void EndLowMemory(Ctx ctx);
void CheckMemoryThreshold();
void LowMemoryHandler();
void ReleasePauseChoice();
void FreeOldestPage();

}  // namespace tresk
