// Words that are only wrong in a certain kind of sentence, judged by the sentence's other words:
// "convenient store" among shopping words, plural "damages" outside money owed after a court
// case, "dissemble" among machine and software words. Each runs sentence by sentence.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kConvenientStore;
extern const kit::RuleRow kDamages;
extern const kit::RuleRow kDissembleDisassemble;

}  // namespace lexoran_core::linting::word_choice
