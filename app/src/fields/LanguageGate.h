// The language test of a text that checking, the cards' read-aloud and rewrite and the vocabulary
// counter ask, as an interface: checking's cached gate answers it in the app, a fake in tests.
#pragma once

#include <QString>

namespace quillmore {

// Which language a text is in.
class LanguageGate {
public:
    enum class Kind { other, english, unsure };
    struct Verdict {
        Kind kind = Kind::unsure;
        QString language;  // for `other`
        double confidence = 0;
        bool operator==(const Verdict&) const = default;
    };
    virtual ~LanguageGate() = default;
    virtual Verdict verdict(const QString& text) = 0;
    // Holds a letter of a script other than Latin (a letter at U+0250 or above).
    static bool hasNonLatinLetters(const QString& text);
};

}  // namespace quillmore
