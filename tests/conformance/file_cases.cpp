// The old file calls as a script reader uses them: opening what is not a readable file, reading
// in pieces up to and past the end, and going back to the start.
#include "cases.h"

#include <cstdio>
#include <string>

namespace {

const char kFileName[] = "old-file.txt";
// Seven bytes with a CR LF line end and a byte 26 inside.
const char kContent[] =
    "ab\r\nc\x1a"
    "d";
const int kContentSize = sizeof kContent - 1;

void WriteFixture() {
    if (std::FILE* out = std::fopen(kFileName, "wb")) {
        std::fwrite(kContent, 1, kContentSize, out);
        std::fclose(out);
    }
}

// The bytes read, each as its hexadecimal value, so that control bytes show.
std::string Hex(const char* bytes, UINT count) {
    std::string text;
    char digits[4];
    for (UINT i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        text += digits;
    }
    return text;
}

void ReadInto(Record& record, const char* label, HFILE file, UINT bytes) {
    char buffer[32] = {};
    const UINT got = _lread(file, buffer, bytes);
    record.Add(label, static_cast<long long>(static_cast<int>(got)));
    if (got != static_cast<UINT>(HFILE_ERROR) && got <= sizeof buffer) {
        record.Add("bytes", Hex(buffer, got).c_str());
    }
}

void RefusedOpen(Record& record, const char* name) {
    SetLastError(0);
    const HFILE file = _lopen(name, OF_READ);
    record.Add("refused", file == HFILE_ERROR);
    if (file == HFILE_ERROR) {
        record.Add("error", static_cast<long long>(GetLastError()));
    } else {
        ReadInto(record, "read", file, 8);
        _lclose(file);
    }
}

void ReadPastEnd(Record& record) {
    WriteFixture();
    const HFILE file = _lopen(kFileName, OF_READ);
    record.Add("opened", file != HFILE_ERROR && file != 0);
    ReadInto(record, "first", file, 4);
    ReadInto(record, "past-end", file, 10);
    ReadInto(record, "at-end", file, 10);
    ReadInto(record, "nothing", file, 0);
    record.Add("close", static_cast<long long>(_lclose(file)));
}

void SeekBack(Record& record) {
    WriteFixture();
    const HFILE file = _lopen(kFileName, OF_READ);
    ReadInto(record, "to-end", file, 16);
    record.Add("rewind", static_cast<long long>(_llseek(file, 0, FILE_BEGIN)));
    ReadInto(record, "again", file, 3);
    record.Add("from-current", static_cast<long long>(_llseek(file, 1, FILE_CURRENT)));
    ReadInto(record, "after-skip", file, 1);
    record.Add("end", static_cast<long long>(_llseek(file, 0, FILE_END)));
    ReadInto(record, "at-end", file, 4);
    record.Add("rewind-again", static_cast<long long>(_llseek(file, 0, FILE_BEGIN)));
    ReadInto(record, "first-byte", file, 1);
    _lclose(file);
}

void CloseTwice(Record& record) {
    WriteFixture();
    const HFILE file = _lopen(kFileName, OF_READ);
    record.Add("first", static_cast<long long>(_lclose(file)));
    record.Add("second", static_cast<long long>(_lclose(file)));
}

}  // namespace

CaseTable FileCases() {
    return {
        {"file/missing", [](Record& record) { RefusedOpen(record, "no-such-script.txt"); }},
        {"file/folder", [](Record& record) { RefusedOpen(record, "."); }},
        {"file/parent-folder", [](Record& record) { RefusedOpen(record, ".."); }},
        {"file/device-nul", [](Record& record) { RefusedOpen(record, "NUL"); }},
        {"file/read-past-end", ReadPastEnd},
        {"file/seek-back", SeekBack},
        {"file/close-twice", CloseTwice},
    };
}
