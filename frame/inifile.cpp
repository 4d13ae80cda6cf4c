/*
 * Turns all arguments into text and hands them to the runtime's profile calls, which take the file
 * last.
 */
#include "frame/inifile.h"

#include "runtime/profile.h"

namespace frame {

void WRITEINIINFO(const rt::Value& file, const rt::Value& section, const rt::Value& key, const rt::Value& value) {
    rt::WritePrivateProfileString(section.ToString(), key.ToString(), value.ToString(), file.ToString());
}

std::string GETINIINFO(const rt::Value& file, const rt::Value& section, const rt::Value& key) {
    // With the empty default, a missing key and a blank value look the same.
    return rt::GetPrivateProfileString(section.ToString(), key.ToString(), "", 1024, file.ToString());
}

}  // namespace frame
