#include "environment/code_page.h"

#include <cstdlib>

#include "environment/environment.h"

namespace plat::environment {
namespace {

unsigned codePage = kDefaultCodePage;

unsigned ParseCodePage(const char* named) {
    if (named == nullptr || *named == '\0') {
        return kDefaultCodePage;
    }
    char* end = nullptr;
    const unsigned long page = std::strtoul(named, &end, 10);
    return *end == '\0' && page > 0 && page <= 65535 ? static_cast<unsigned>(page)
                                                     : kDefaultCodePage;
}

}  // namespace

unsigned AnsiCodePage() {
    return codePage;
}

void ReadCodePage() {
    codePage = ParseCodePage(Value(Variable::CodePage));
}

void ForgetCodePage() {
    codePage = kDefaultCodePage;
}

}  // namespace plat::environment
