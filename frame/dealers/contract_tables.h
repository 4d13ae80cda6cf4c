#pragma once
// Emptying every contract table for a new dealer's batch, all of them or
// none: each table is opened exclusively first, and only when every one is
// held are they emptied. A table file that does not exist has nothing to
// empty and is passed over.
#include <string>
#include <vector>

namespace dealers {

// Empties the contract tables; when some cannot be opened exclusively (a
// window of this program or another workstation has them open), empties
// none and returns their names.
std::vector<std::string> EmptyContractTables();

}  // namespace dealers
