#pragma once
// The program's two profile functions over the platform's profile files.
#include "runtime/value.h"

#include <string>

namespace frame {

// Every argument is turned into text; a bare file name lies in the
// platform's Windows folder. Reports nothing when the write fails.
void WRITEINIINFO(const rt::Value& file, const rt::Value& section, const rt::Value& key, const rt::Value& value);
// The key's value, at most 1023 characters; empty when missing.
std::string GETINIINFO(const rt::Value& file, const rt::Value& section, const rt::Value& key);

}  // namespace frame
