#include "environment/area.h"

#include "environment/code_page.h"

namespace plat::environment {

void InitArea() {
    ReadCodePage();
}

void ResetArea() {
    ForgetCodePage();
}

}  // namespace plat::environment
