// Runs the conformance cases and prints one line per case: its name and the digest of its
// record. The same source runs on Windows (or its peer) and through the layer, and the two
// outputs are compared line by line.
//
// Arguments: [--detail] [--exchange] [name-prefix]
//   --detail    also prints each record after its digest
//   --exchange  runs the cases that read the profile file written by the other side
#include "cases.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

HINSTANCE conformanceInstance;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    conformanceInstance = instance;
    bool detail = false;
    bool exchange = false;
    std::string prefix;
    std::istringstream words(commandLine != nullptr ? commandLine : "");
    for (std::string word; words >> word;) {
        if (word == "--detail") {
            detail = true;
        } else if (word == "--exchange") {
            exchange = true;
        } else {
            prefix = word;
        }
    }

    std::vector<CaseTable> tables;
    if (exchange) {
        tables.push_back(ProfileExchangeCases());
    } else {
        tables.push_back(DrawingCases());
        tables.push_back(ScrollCases());
        tables.push_back(MessageCases());
        tables.push_back(ProfileCases());
        tables.push_back(TextCases());
        tables.push_back(DialogCases());
        tables.push_back(FileCases());
        tables.push_back(CaretCases());
        tables.push_back(ListCases());
        tables.push_back(EditCases());
        tables.push_back(ComboCases());
        tables.push_back(FontChooserCases());
        tables.push_back(ColorChooserCases());
    }
    for (const CaseTable& table : tables) {
        for (const Case& entry : table) {
            if (entry.name.compare(0, prefix.size(), prefix) != 0) {
                continue;
            }
            Record record;
            entry.run(record);
            std::printf("%s %016" PRIx64, entry.name.c_str(), record.Digest());
            if (detail) {
                std::printf(" %s", record.Text().c_str());
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
