#pragma once
// The folder in which the etch table looks for its name index
// "E_NAMVIN.NTX" once its code index "ETCHCODE.NTX" was attached. The index
// belongs with its table: by default the folder is the table's own (the
// data folder), as for every other table and index file, so that each data
// folder searches and keeps its own keys. Tests set another folder to try
// the rule.
#include <string>

namespace tables {

std::string EtchNameIndexFolder();               // "" (the table's folder), or absolute ending with "/"
void SetEtchNameIndexFolder(std::string folder);  // "" puts the table's own folder back

}  // namespace tables
