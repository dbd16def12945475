// Test helper: writes <count> keys "<prefix><i>" = "<i>" into the empty
// section of control.ini, one call each. Exit code 0 when every write succeeded.
#include <cstdlib>
#include <string>

#include "w32/profile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const std::string prefix = argv[1];
    const int count = std::atoi(argv[2]);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const std::string key = prefix + std::to_string(i);
        if (!WritePrivateProfileStringA("", key.c_str(), std::to_string(i).c_str(),
                                        "control.ini")) {
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
