#pragma once
// The fixed folder in which the etch table looks for its name index
// "E_NAMVIN.NTX" once its code index "ETCHCODE.NTX" was attached. Set when
// the program is built (the installation's data folder); tests set their own.
#include <string>

namespace tables {

std::string EtchNameIndexFolder();               // absolute, ends with "/"
void SetEtchNameIndexFolder(std::string folder);  // "" puts the built-in folder back

}  // namespace tables
