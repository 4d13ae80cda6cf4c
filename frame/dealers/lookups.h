#pragma once
// Dealer look-ups on the dealer table: a dealer's etch account by dealer
// number, a dealer's name by etch account, and whether an account belongs
// to a dealer. Each call opens the dealer table shared (up to ten attempts)
// and closes it again; none shows a message: a key that no dealer has and a
// table that cannot be opened both give the not-found value.
#include <string>
#include <string_view>

namespace frame {

inline constexpr const char* kNotRecognized = "Not a Recognized Dealer";

// The dealer's ETCH_ID exactly as stored (ten characters), or kNotRecognized.
std::string ASSIGNETCH_ID(long long dealerNumber);
// The NAME of the dealer with that account without trailing blanks, or
// kNotRecognized. The account matches a stored account that begins with it.
std::string DEALER_NAME(std::string_view etchAccount);
// True when a dealer has that account (matched as DEALER_NAME matches it).
bool GOOD_DEALER(std::string_view etchAccount);

// Whether a dealer has that account, telling a dealer table that could not
// be opened (another workstation holds it) from an account that no dealer has.
enum class DealerAccount { Found, NotFound, TableInUse };
DealerAccount FindDealerAccount(std::string_view etchAccount);

// The dealer's etch account as ASSIGNETCH_ID gives it, with whether the
// dealer was found: TableInUse when the dealer table could not be opened,
// NotFound when no dealer has the number (the account kNotRecognized in both).
struct AssignedAccount {
    DealerAccount outcome;
    std::string account;
};
AssignedAccount FindEtchAccount(long long dealerNumber);

}  // namespace frame
