// The interface every rule implements.
#pragma once

#include <string_view>
#include <vector>

#include "linting/lint.h"
#include "text/document.h"

namespace lexoran_core::linting {

class Linter {
public:
    virtual ~Linter() = default;
    // The lints the rule finds in the document.
    virtual std::vector<Lint> lint(const Document& document) = 0;
    // A short text saying what the rule checks.
    virtual std::string_view description() const = 0;
};

}  // namespace lexoran_core::linting
