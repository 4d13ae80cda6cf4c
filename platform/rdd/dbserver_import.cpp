// Appending the lines of a delimited text file as rows.
#include "dbserver.h"

#include "delimited_reader.h"
#include "field_codec.h"
#include "server_state.h"
#include "status_text.h"

#include <fcntl.h>
#include <unistd.h>

namespace rdd {

bool DBSERVER::AppendDelimited(std::string_view file, std::string_view delimiter) {
    State& s = *s_;
    if (!s.Open()) return false;
    if (s.readOnly || !s.file->Writable()) return s.Fail(text::ReadOnly(s.display));
    FILESPEC spec(file);
    const std::string shown = spec.FileName() + spec.Extension();
    // The name as given when something of that name exists, else the file
    // that matches it letter case aside.
    std::string found = spec.Path() + shown;
    if (access(found.c_str(), F_OK) != 0) found = spec.Resolve();
    if (found.empty()) return s.Fail(text::NotFound(shown));
    int fd = open(found.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return s.Fail(text::Unreadable(shown));

    const auto& fields = s.file->Fields();
    const auto& offsets = s.file->Header().offsets;
    const uint32_t length = s.file->RecordLength();
    std::vector<size_t> caps;
    for (const auto& f : fields) caps.push_back(f.type == 'C' ? size_t(f.length) : 64);
    DelimitedReader reader(fd, delimiter.empty() ? ',' : delimiter.front(), caps);

    s.Flush();
    s.ReleaseRowLocks();
    // Rows go to the file in batches, each under one hold of the append lock
    // and as an append goes in (see SAVES.md): the rows written marked
    // deleted, then their keys, then the marks cleared in one write of the
    // batch.
    constexpr uint32_t kBatch = 256;
    std::string batch;
    uint32_t rows = 0, last = 0;
    bool ok = true;
    auto write = [&] {
        if (rows == 0) return true;
        const bool lockRow = s.shared && !s.fileLock;  // refused while another object holds the file lock
        bool inUse = false;
        // Every imported row is a live one: its mark byte is the blank.
        const bool marked = !s.orders.empty();
        auto mark = [&](char m) {
            for (uint32_t i = 0; i < rows; ++i) batch[size_t(i) * length] = m;
        };
        if (marked) mark('*');
        uint32_t first = s.file->Append(batch.data(), rows, lockRow, &inUse);
        if (first == 0) return s.Fail(inUse ? text::InUse(s.display) : text::NotWritable(s.display));
        bool keyed = true;
        for (uint32_t i = 0; i < rows; ++i)
            keyed = s.WriteKeys(first + i, batch.data() + size_t(i) * length, first, true) && keyed;
        if (marked && keyed) {
            mark(' ');
            if (!s.file->WriteRows(first, batch.data(), rows)) keyed = s.Fail(text::NotWritable(s.display));
        }
        if (lockRow) s.file->UnlockRow(first);
        last = first + rows - 1;
        if (!keyed) return false;
        batch.clear();
        rows = 0;
        return true;
    };
    std::vector<std::string> values;
    while (ok && reader.Next(values)) {
        batch.append(length, ' ');
        char* row = batch.data() + size_t(rows) * length;
        for (size_t i = 0; i < fields.size(); ++i) EncodeText(fields[i], values[i], row + offsets[i]);
        if (++rows == kBatch) ok = write();
    }
    if (ok) ok = write();
    close(fd);
    if (last && !s.Load(last)) s.Phantom();
    if (!ok) return false;
    if (reader.Failed()) return s.Fail(text::Unreadable(shown));
    return s.Ok();
}

}  // namespace rdd
