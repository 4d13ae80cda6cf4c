#pragma once
// Emptying every contract table for a new dealer's batch, all of them or
// none: each table is opened exclusively first, and only when every one is
// held are they emptied. A table file that does not exist has nothing to
// empty and is passed over.
#include <string>
#include <vector>

namespace dealers {

struct Emptying {
    // Tables that could not be opened exclusively (a window of this program
    // or another workstation has them open): then none was emptied.
    std::vector<std::string> inUse;
    // Tables held but not emptied (the file refused the write), each with
    // the table's description of why.
    std::vector<std::string> failed;
    bool Done() const { return inUse.empty() && failed.empty(); }
};

Emptying EmptyContractTables();

}  // namespace dealers
