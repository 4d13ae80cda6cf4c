/*
 * Builds the sentences that failed operations show the user, putting the names passed in into
 * fixed wording. The functions only return text and change no state; the server's methods hand the
 * result to State::Fail, which stores it as the status and returns false.
 */
#include "status_text.h"

namespace rdd::text {

namespace {
// Before C++26 the library has no + for a std::string and a string_view, so each view is copied
// into a string first.
std::string S(std::string_view v) { return std::string(v); }
}

std::string NotFound(std::string_view f) { return S(f) + " not found"; }
std::string InUse(std::string_view f) { return S(f) + " is in use by another user"; }
// For example, file A.DBF and n = 12 give "Record 12 of A.DBF is in use by another user".
std::string RowInUse(std::string_view f, long n) {
    return "Record " + std::to_string(n) + " of " + S(f) + " is in use by another user";
}
std::string NotValidTable(std::string_view f) { return S(f) + " is not a valid table"; }
std::string NotValidIndex(std::string_view f) { return S(f) + " is not a valid index file"; }
// Index first, then table: both are plain views, so swapped arguments would compile and name the
// wrong file.
std::string NeedsRebuild(std::string_view index, std::string_view table) {
    return S(index) + " does not match " + S(table) + " and must be rebuilt";
}
// RefuseListed puts this in place of its caller's text while the rebuild list is held.
std::string BeingPacked(std::string_view table) {
    return S(table) + " is being packed or emptied on another workstation; try again when it ends";
}
// RebuildIfListed gives this when the table is open shared and the file lock cannot be had.
std::string RebuildWhenAlone(std::string_view index, std::string_view table) {
    return S(table) + " is in use on another workstation; " + S(index) + " will be rebuilt when " + S(table) +
           " can be had alone. Try again when the others have closed it";
}
// Serves both a list that cannot be read and one that cannot be changed, hence "may not match".
std::string RebuildListUnusable(std::string_view index, std::string_view table, std::string_view list) {
    return S(index) + " may not match " + S(table) + ", and the list of its indexes to rebuild (" + S(list) +
           ") cannot be read or changed on this workstation: ask whoever looks after the data folder to let "
           "this workstation read and change it";
}
// `folder` tells which kind of entry bears the copy's name, and only changes that word.
std::string PackCopyInTheWay(std::string_view table, std::string_view copy, bool folder) {
    return S(table) + " cannot be packed: the " + (folder ? "folder " : "file ") + S(copy) +
           " beside it is in the way of its packed copy";
}
std::string Unreadable(std::string_view f) { return S(f) + " cannot be read"; }
std::string NotWritable(std::string_view f) { return S(f) + " cannot be written"; }
std::string NoField(std::string_view f, std::string_view field) { return S(f) + " has no field " + S(field); }
// The file comes first in the arguments although the sentence names the field first.
std::string ValueDoesNotFit(std::string_view f, std::string_view field) {
    return "The value does not fit field " + S(field) + " of " + S(f);
}
std::string ReadOnly(std::string_view f) { return S(f) + " is open read-only"; }
std::string NoRow(std::string_view f) { return S(f) + " has no current record"; }
std::string NeedsExclusive(std::string_view f) { return S(f) + " is not open exclusively"; }
std::string NeedsExclusiveOrLock(std::string_view f) {
    return S(f) + " is neither open exclusively nor locked";
}
std::string NoOrder(std::string_view f, std::string_view order) { return S(f) + " has no order " + S(order); }
std::string NoControllingOrder(std::string_view f) { return S(f) + " has no order selected"; }
std::string SeekKeyType(std::string_view f) { return "The search key does not suit the order of " + S(f); }
std::string BadKeyExpression(std::string_view f, std::string_view e) {
    return "The key " + S(e) + " does not suit " + S(f);
}
std::string UnknownDriver(std::string_view d) { return "The table driver " + S(d) + " is not available"; }
std::string NotOpen() { return "The table is not open"; }

}  // namespace rdd::text
