#pragma once
// The session's globals: the current dealer's number (0 until a dealer is
// known) and the etch account that the etch transfer file is named after.
#include <string>

namespace frame {

extern long CURRENT_DLR_ID;
extern std::string CURRENT_ETCH_ID;

}  // namespace frame
