// Profile files. The program runs with the Windows directory as its current directory, so that
// the files it seeds with plain file calls are the ones the profile functions find by name.
#include "cases.h"

#include <cstdio>
#include <string>

namespace {

void Seed(const char* file, const char* bytes) {
    if (std::FILE* out = std::fopen(file, "wb")) {
        std::fputs(bytes, out);
        std::fclose(out);
    }
}

// The file's bytes, with CR and LF spelled out so that a record shows its line ends.
std::string Bytes(const char* file) {
    std::string text;
    if (std::FILE* in = std::fopen(file, "rb")) {
        for (int c; (c = std::fgetc(in)) != EOF;) {
            if (c == '\r') {
                text += "<CR>";
            } else if (c == '\n') {
                text += "<LF>";
            } else {
                text += static_cast<char>(c);
            }
        }
        std::fclose(in);
    } else {
        text = "<missing>";
    }
    return text;
}

void ReadString(Record& record, const char* file, const char* section, const char* key,
                const char* fallback = "(default)", DWORD size = 64) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s", "#########");
    const DWORD length = GetPrivateProfileStringA(section, key, fallback, buffer, size, file);
    const std::string label = std::string(section) + "." + key + "/" + std::to_string(size);
    record.Add((label + ":length").c_str(), length);
    record.Add((label + ":text").c_str(), buffer);
}

void ReadInt(Record& record, const char* file, const char* section, const char* key) {
    const UINT value = GetPrivateProfileIntA(section, key, 99, file);
    record.Add((std::string(section) + "." + key).c_str(), static_cast<long long>(value));
}

void CaseInsensitive(Record& record) {
    const char file[] = "p-case.ini";
    Seed(file, "[Sect]\r\nKeyName=value\r\nNUM=12\r\n");
    ReadString(record, file, "sECT", "keyname");
    ReadString(record, file, "SECT", "KEYNAME");
    ReadInt(record, file, "sect", "num");
}

void Trimming(Record& record) {
    const char file[] = "p-trim.ini";
    Seed(file,
         "[ Spaced ]\r\n  key  =   some value   \r\nnum =  34  \r\n"
         "[Tabs]\r\n\tkey\t=\tvalue\t\r\n");
    ReadString(record, file, "Spaced", "key");
    ReadInt(record, file, "Spaced", "num");
    ReadString(record, file, "Tabs", "key");
}

void Quotes(Record& record) {
    const char file[] = "p-quotes.ini";
    Seed(file,
         "[Q]\r\na=\"quoted\"\r\nb='single'\r\nc=\"unbalanced\r\nd=\" spaced \"\r\ne=\"\"\r\n"
         "f=\"x\"y\"\r\ng=  \"padded\"  \r\nn=\"12\"\r\n");
    for (const char* key : {"a", "b", "c", "d", "e", "f", "g"}) {
        ReadString(record, file, "Q", key);
    }
    ReadInt(record, file, "Q", "n");
}

void Truncation(Record& record) {
    const char file[] = "p-trunc.ini";
    Seed(file, "[T]\r\nv=abcdefgh\r\n");
    for (DWORD size : {1u, 2u, 5u, 8u, 9u, 10u}) {
        ReadString(record, file, "T", "v", "(default)", size);
    }
    ReadString(record, file, "T", "missing", "xyz", 2);
    ReadString(record, file, "T", "missing", "xyz", 4);
    ReadString(record, file, "T", "missing", "", 8);
    ReadString(record, file, "T", "missing", "tail   ", 16);
    ReadString(record, file, "Nothing", "v", "none", 16);
}

void EmptySectionHeader(Record& record) {
    const char file[] = "p-empty.ini";
    Seed(file, "[]\r\nk=1\r\n[A]\r\nk=2\r\n");
    ReadInt(record, file, "", "k");
    ReadInt(record, file, "A", "k");
}

void KeysAboveFirstHeader(Record& record) {
    const char file[] = "p-top.ini";
    Seed(file, "top=5\r\n[A]\r\nk=2\r\n");
    ReadInt(record, file, "", "top");
    ReadInt(record, file, "A", "k");
}

void WriteEmptySection(Record& record) {
    const char file[] = "p-write-empty.ini";
    std::remove(file);
    record.Add("written", WritePrivateProfileStringA("", "k", "v", file) != 0);
    record.Add("bytes", Bytes(file).c_str());
}

void NewKeysAndSections(Record& record) {
    const char file[] = "p-new.ini";
    Seed(file, "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    record.Add("add-key", WritePrivateProfileStringA("A", "z", "3", file) != 0);
    record.Add("add-section", WritePrivateProfileStringA("C", "w", "4", file) != 0);
    record.Add("replace", WritePrivateProfileStringA("b", "Y", "5", file) != 0);
    record.Add("bytes", Bytes(file).c_str());
}

void LineFeedFile(Record& record) {
    const char file[] = "p-lf.ini";
    Seed(file, "[A]\nx=1\n");
    WritePrivateProfileStringA("A", "z", "3", file);
    WritePrivateProfileStringA("C", "w", "4", file);
    record.Add("bytes", Bytes(file).c_str());
}

void KeptLines(Record& record) {
    const char file[] = "p-kept.ini";
    Seed(file, "; comment\r\n[A]\r\n  x = 1 \r\n\r\nstray line\r\n[B]\r\ny=2\r\n");
    WritePrivateProfileStringA("B", "y", "3", file);
    record.Add("bytes", Bytes(file).c_str());
}

void NewFile(Record& record) {
    const char file[] = "p-fresh.ini";
    std::remove(file);
    record.Add("written", WritePrivateProfileStringA("Sec", "k", "v", file) != 0);
    record.Add("second", WritePrivateProfileStringA("Sec", "n", "7", file) != 0);
    record.Add("bytes", Bytes(file).c_str());
}

void DeleteKey(Record& record) {
    const char file[] = "p-delete.ini";
    Seed(file, "[A]\r\nx=1\r\ny=2\r\n");
    record.Add("deleted", WritePrivateProfileStringA("A", "x", nullptr, file) != 0);
    record.Add("bytes", Bytes(file).c_str());
    ReadString(record, file, "A", "x");
}

void Integers(Record& record) {
    const char file[] = "p-int.ini";
    Seed(file,
         "[I]\r\nminus=-1\r\nwrap=4294967297\r\ntrail=42A9\r\nhex=0x10\r\nhexdigits=0x1fA\r\n"
         "lead= 7\r\nplus=+5\r\nletters=abc\r\nsign=-\r\npadded=  -12  \r\n"
         "hexonly=0x\r\noctal=007\r\nbig=2147483648\r\nsmall=-2147483649\r\nexp=1e3\r\n"
         "double=--3\r\nspaceinside=1 2\r\n");
    for (const char* key :
         {"minus", "wrap", "trail", "hex", "hexdigits", "lead", "plus", "letters", "sign", "padded",
          "hexonly", "octal", "big", "small", "exp", "double", "spaceinside", "none"}) {
        ReadInt(record, file, "I", key);
    }
}

void IntegerOf(Record& record, const char* value) {
    const char file[] = "p-int-one.ini";
    Seed(file, (std::string("[I]\r\nk=") + value + "\r\n").c_str());
    ReadInt(record, file, "I", "k");
}

// The exchange file: written here, read back here and, in the exchange phase, by the other side.
void WriteExchange() {
    const char file[] = "exchange.ini";
    std::remove(file);
    WritePrivateProfileStringA("Alpha", "one", "1", file);
    WritePrivateProfileStringA("Alpha", "two", "text with spaces", file);
    WritePrivateProfileStringA("Beta", "n", "-5", file);
    WritePrivateProfileStringA("Alpha", "three", "3", file);
    WritePrivateProfileStringA("", "e", "9", file);
}

void ReadExchange(Record& record, const char* file) {
    ReadString(record, file, "Alpha", "one");
    ReadString(record, file, "alpha", "TWO");
    ReadString(record, file, "Alpha", "three");
    ReadInt(record, file, "Beta", "n");
}

void ReadExchangeEmptySection(Record& record, const char* file) {
    ReadInt(record, file, "", "e");
}

}  // namespace

CaseTable ProfileCases() {
    return {
        {"profile/case-insensitive-names", CaseInsensitive},
        {"profile/trimming", Trimming},
        {"profile/quotes", Quotes},
        {"profile/truncation", Truncation},
        {"profile/empty-section-header", EmptySectionHeader},
        {"profile/keys-above-first-header", KeysAboveFirstHeader},
        {"profile/write-empty-section", WriteEmptySection},
        {"profile/new-keys-and-sections", NewKeysAndSections},
        {"profile/line-feed-file", LineFeedFile},
        {"profile/kept-lines", KeptLines},
        {"profile/new-file", NewFile},
        {"profile/delete-key", DeleteKey},
        {"profile/integers", Integers},
        {"profile/integer-empty", [](Record& record) { IntegerOf(record, ""); }},
        {"profile/integer-blanks", [](Record& record) { IntegerOf(record, "   "); }},
        {"profile/integer-hex-capital", [](Record& record) { IntegerOf(record, "0X1F"); }},
        {"profile/exchange-read",
         [](Record& record) {
             WriteExchange();
             ReadExchange(record, "exchange.ini");
         }},
        {"profile/exchange-read-empty-section",
         [](Record& record) { ReadExchangeEmptySection(record, "exchange.ini"); }},
    };
}

CaseTable ProfileExchangeCases() {
    return {
        {"profile/exchange-read",
         [](Record& record) { ReadExchange(record, "exchange-peer.ini"); }},
        {"profile/exchange-read-empty-section",
         [](Record& record) { ReadExchangeEmptySection(record, "exchange-peer.ini"); }},
    };
}
