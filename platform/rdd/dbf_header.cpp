/*
 * Turns the raw header bytes of a table into a Header and back, working on memory only; reading
 * and writing the file is left to the callers. Parse takes the fixed part through ReadPrefix,
 * walks the descriptors, and accepts the result when the field widths explain the record length
 * and the counted rows fit in the file. Build makes the same layout for a new table and takes its
 * date and count bytes from DateAndCount, which can also renew those bytes in an existing header.
 * Build checks nothing itself, so its fields should have passed ValidNewField first.
 */
#include "dbf_header.h"

#include "runtime/value.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace rdd::dbf {

namespace {

uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// Low byte first, whatever the machine's own order: 2C 01 00 00 gives 300. The top byte is cast
// before the shift because 0x80 and above, shifted by 24, would not fit a signed int.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void PutLe16(char* p, uint32_t v) { p[0] = char(v & 0xFF); p[1] = char((v >> 8) & 0xFF); }
void PutLe32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

// dBase III and the writers that keep its layout: plain, with memo, and the
// later versions whose header length already covers anything extra.
bool KnownVersion(uint8_t v) {
    switch (v) {
        case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x83: case 0x8B: case 0xF5:
            return true;
        default:
            return false;
    }
}

// The name has 11 bytes and ends at the first zero, so whatever follows that zero is ignored.
std::string DescriptorName(const unsigned char* d) {
    size_t n = 0;
    while (n < 11 && d[n] != 0) ++n;
    return rt::Upper(rt::Trim(std::string_view(reinterpret_cast<const char*>(d), n)));
}

}  // namespace

Prefix ReadPrefix(const unsigned char* b) {
    Prefix p;
    p.version = b[0];
    p.count = Le32(b + kCountOffset);
    p.headerLength = Le16(b + 8);
    p.recordLength = Le16(b + 10);
    return p;
}

// `*out` is assigned at the very end, so a refused header leaves the caller's Header as it was.
bool Parse(std::string_view bytes, uint64_t fileSize, Header* out, std::string* why) {
    auto fail = [&](const char* text) { if (why) *why = text; return false; };
    if (bytes.size() < kPrefixSize) return fail("too short");
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    Prefix p = ReadPrefix(b);
    if (!KnownVersion(p.version)) return fail("unknown version");
    // The smallest header is 32 + 32 + 1 = 65 bytes: the fixed part, one descriptor and the
    // terminator. The check against bytes.size() also keeps the descriptor loop inside the buffer.
    if (p.headerLength < kPrefixSize + kDescriptorSize + 1 || p.headerLength > bytes.size() ||
        p.headerLength > fileSize)
        return fail("bad header length");
    if (p.recordLength < 2) return fail("bad record length");

    Header h;
    h.version = p.version;
    h.count = p.count;
    h.headerLength = p.headerLength;
    h.recordLength = p.recordLength;
    std::vector<int> rawDecimals;
    // Ends at the terminator or where no whole descriptor fits any more, so extra header bytes
    // after the terminator are not taken for fields.
    for (uint32_t at = kPrefixSize; at + kDescriptorSize <= p.headerLength; at += kDescriptorSize) {
        const unsigned char* d = b + at;
        if (d[0] == static_cast<unsigned char>(kTerminator)) break;
        DbField f;
        f.name = DescriptorName(d);
        f.type = static_cast<char>(std::toupper(d[11]));
        f.length = d[16];
        f.decimals = d[17];
        if (f.name.empty() || f.length == 0) return fail("bad field descriptor");
        h.fields.push_back(f);
    }
    if (h.fields.empty()) return fail("no fields");

    // Starts at 1 for the deleted flag, which no descriptor mentions.
    auto total = [&] {
        uint64_t sum = 1;
        for (const auto& f : h.fields) sum += f.length;
        return sum;
    };
    // Tried only when the plain widths do not add up, so a stray decimals byte in a sound table
    // widens nothing. Length 44 with decimals 1 becomes 44 + 256 = 300.
    if (total() != h.recordLength) {
        // Character fields wider than 255 keep the high byte of their length
        // in the decimals byte.
        for (auto& f : h.fields)
            if (f.type == 'C' && f.decimals > 0) { f.length += 256 * f.decimals; f.decimals = 0; }
        if (total() != h.recordLength) return fail("record length does not match the fields");
    }
    for (auto& f : h.fields)
        if (f.type != 'N' && f.type != 'F') f.decimals = 0;

    // Computed in 64 bits, since a large count times the record length overflows 32. A longer file
    // passes: an end-of-file byte or uncounted rows may follow.
    uint64_t need = uint64_t(h.headerLength) + uint64_t(h.count) * h.recordLength;
    if (need > fileSize) return fail("row count past the end of the file");

    // Widths 10 and 8 give offsets 1 and 11.
    int at = 1;
    for (const auto& f : h.fields) { h.offsets.push_back(at); at += f.length; }
    *out = std::move(h);
    return true;
}

bool ValidNewField(const DbField& f, std::string* why) {
    auto fail = [&](std::string text) { if (why) *why = f.name + ": " + text; return false; };
    if (f.name.empty() || f.name.size() > 10) return fail("a field name has 1 to 10 characters");
    if (!std::isalpha(static_cast<unsigned char>(f.name[0])))
        return fail("a field name starts with a letter");
    for (char c : f.name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return fail("a field name holds letters, digits and \"_\" only");
    switch (f.type) {
        case 'C': if (f.length < 1 || f.length > 254 || f.decimals != 0) return fail("bad length"); break;
        case 'N':
            // Decimals need room for the point and one digit before it: length 5 allows up to 3,
            // lengths 1 and 2 allow none.
            if (f.length < 1 || f.length > 19 || f.decimals < 0 ||
                (f.decimals > 0 && f.decimals > f.length - 2))
                return fail("bad length or decimals");
            break;
        case 'D': if (f.length != 8 || f.decimals != 0) return fail("a date field is 8 wide"); break;
        case 'L': if (f.length != 1 || f.decimals != 0) return fail("a logical field is 1 wide"); break;
        default: return fail("type is not C, N, D or L");
    }
    return true;
}

// An empty date leaves three zero bytes. The year is stored as years since 1900, so 2024 becomes
// 124. The count starts at byte 3 here, which is kCountOffset once the string is placed at
// kDateOffset.
std::string DateAndCount(rt::Date today, uint32_t count) {
    std::string s(7, '\0');
    if (!today.IsEmpty()) {
        s[0] = char(std::clamp(today.Year() - 1900, 0, 255));
        s[1] = char(today.Month());
        s[2] = char(today.Day());
    }
    PutLe32(s.data() + 3, count);
    return s;
}

std::string Build(const std::vector<DbField>& fields, rt::Date today) {
    uint32_t headerLength = kPrefixSize + kDescriptorSize * fields.size() + 1;
    uint32_t recordLength = 1;
    for (const auto& f : fields) recordLength += f.length;
    std::string h(headerLength, '\0');
    h[0] = 0x03;
    std::string dc = DateAndCount(today, 0);
    std::memcpy(h.data() + kDateOffset, dc.data(), dc.size());
    PutLe16(h.data() + 8, headerLength);
    PutLe16(h.data() + 10, recordLength);
    char* d = h.data() + kPrefixSize;
    for (const auto& f : fields) {
        std::string name = rt::Upper(f.name);
        // The zero fill ends the name: at most 10 characters leave the eleventh byte zero, as
        // DescriptorName expects.
        std::memcpy(d, name.data(), name.size());
        d[11] = f.type;
        d[16] = char(f.length);
        d[17] = char(f.decimals);
        d += kDescriptorSize;
    }
    h[headerLength - 1] = kTerminator;
    return h;
}

}  // namespace rdd::dbf
