/*
 * Defines the two globals; MakeTransferFile overwrites the etch account whenever the table opens.
 */
#include "frame/session.h"

namespace frame {

long CURRENT_DLR_ID = 0;
std::string CURRENT_ETCH_ID;

}  // namespace frame
