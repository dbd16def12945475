#include "environment/code_page.h"

#include "environment/checked_values.h"

namespace plat::environment {
namespace {

unsigned codePage = kDefaultCodePage;

}  // namespace

unsigned AnsiCodePage() {
    return codePage;
}

void ReadCodePage() {
    // A value that the program's start refused never gets here; a test's reset may still
    // find one, and takes the default for it.
    codePage = static_cast<unsigned>(NumberValue(Variable::CodePage).value_or(kDefaultCodePage));
}

void ForgetCodePage() {
    codePage = kDefaultCodePage;
}

}  // namespace plat::environment
