/*
 * Holds one process-wide hook, none at first, for BeforeWrite to call.
 */
#include "rdd/io/write_hook.h"

namespace rdd::io {

namespace {
WriteHook g_hook = nullptr;
}

void SetBeforeWrite(WriteHook hook) { g_hook = hook; }

void BeforeWrite() {
    if (g_hook) g_hook();
}

}  // namespace rdd::io
