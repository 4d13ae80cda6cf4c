/*
 * Declares one function for each failure a clerk may be told about, from a missing file to a table
 * that is not open. Each takes the names it mentions as string views and returns the text by
 * value, so the caller owns the result.
 */
#pragma once
// The texts a table object's Status gives a clerk: the file's name and what
// went wrong with it.
#include <string>
#include <string_view>

namespace rdd::text {

std::string NotFound(std::string_view file);
std::string InUse(std::string_view file);
std::string RowInUse(std::string_view file, long recno);
std::string NotValidTable(std::string_view file);
std::string NotValidIndex(std::string_view file);
// The index comes first and the table second. Both are string views, so swapped arguments still
// compile and would name the wrong file; RebuildWhenAlone and RebuildListUnusable keep the same
// order.
std::string NeedsRebuild(std::string_view index, std::string_view table);
std::string BeingPacked(std::string_view table);
std::string RebuildWhenAlone(std::string_view index, std::string_view table);
std::string RebuildListUnusable(std::string_view index, std::string_view table, std::string_view list);
std::string PackCopyInTheWay(std::string_view table, std::string_view copy, bool folder);
std::string Unreadable(std::string_view file);
std::string NotWritable(std::string_view file);
std::string NoField(std::string_view file, std::string_view field);
std::string ValueDoesNotFit(std::string_view file, std::string_view field);
std::string ReadOnly(std::string_view file);
std::string NoRow(std::string_view file);
std::string NeedsExclusive(std::string_view file);
std::string NeedsExclusiveOrLock(std::string_view file);
std::string NoOrder(std::string_view file, std::string_view order);
std::string NoControllingOrder(std::string_view file);
std::string SeekKeyType(std::string_view file);
std::string BadKeyExpression(std::string_view file, std::string_view expression);
std::string UnknownDriver(std::string_view driver);
std::string NotOpen();

}  // namespace rdd::text
