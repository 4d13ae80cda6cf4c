#pragma once
// A call before every write to a table or index file, so that a test can
// stop a process at any chosen write and look at the files it leaves.
namespace rdd::io {

using WriteHook = void (*)();
void SetBeforeWrite(WriteHook hook);  // nullptr: none
void BeforeWrite();

}  // namespace rdd::io
