// The case tables of the conformance program, one per area.
#pragma once

#include "record.h"

#include <functional>
#include <string>
#include <vector>

struct Case {
    std::string name;
    std::function<void(Record&)> run;
};

using CaseTable = std::vector<Case>;

CaseTable DrawingCases();
CaseTable ScrollCases();
CaseTable MessageCases();
CaseTable ProfileCases();
CaseTable TextCases();
CaseTable DialogCases();
CaseTable FileCases();
CaseTable CaretCases();
CaseTable ListCases();
CaseTable EditCases();
CaseTable ComboCases();
CaseTable FontChooserCases();
CaseTable ColorChooserCases();
// Reads the profile file that the other side wrote (the exchange phase).
CaseTable ProfileExchangeCases();

// The instance of the program, for window classes and resources.
extern HINSTANCE conformanceInstance;
