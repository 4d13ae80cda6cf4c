#pragma once
// The header of a dBase III table file: version, last-update date, row
// count, header and record lengths, and one 32-byte descriptor per field,
// ended by 0x0D. Rows follow the header; each starts with the deleted flag
// ('*' deleted, ' ' not).
#include "dbserver.h"  // DbField

#include "runtime/date.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rdd::dbf {

constexpr int kPrefixSize = 32;        // fixed part before the descriptors
constexpr int kDescriptorSize = 32;
constexpr char kTerminator = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr int kCountOffset = 4;
constexpr int kDateOffset = 1;

struct Header {
    uint8_t version = 0x03;
    uint32_t count = 0;
    uint32_t headerLength = 0;
    uint32_t recordLength = 0;
    std::vector<DbField> fields;
    std::vector<int> offsets;  // of each field within a row; byte 0 is the deleted flag
};

// The lengths that the fixed part gives (header length, record length,
// count); used to know how much more to read.
struct Prefix {
    uint8_t version = 0;
    uint32_t count = 0;
    uint32_t headerLength = 0;
    uint32_t recordLength = 0;
};
Prefix ReadPrefix(const unsigned char* bytes);  // kPrefixSize bytes

// Parses a whole header (`bytes` holds headerLength bytes) of a file of
// `fileSize` bytes. False, with `why` set, when it does not describe a
// readable table: unknown version, lengths that do not add up, a row count
// past the end of the file, or no fields.
bool Parse(std::string_view bytes, uint64_t fileSize, Header* out, std::string* why);

// Checks a field for a new table: a name of 1 to 10 letters, digits or "_"
// starting with a letter, and a length that suits its type.
bool ValidNewField(const DbField& f, std::string* why);

// The header bytes of a new empty table (terminator included).
std::string Build(const std::vector<DbField>& fields, rt::Date today);

// The 7 bytes from kDateOffset: last-update date (YY MM DD) and row count.
std::string DateAndCount(rt::Date today, uint32_t count);

}  // namespace rdd::dbf
