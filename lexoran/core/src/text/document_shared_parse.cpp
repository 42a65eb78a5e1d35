// The annotated parse with this thread's caches in front of the library's tagger and chunker,
// and the re-parse of an edited text, which lexes and annotates only the paragraphs that changed.
#include <algorithm>
#include <optional>

#include "shared_tagger.h"
#include "text/document.h"

namespace lexoran_core {

Document Document::parse(std::string_view text, const spell::Dictionary& dictionary) {
    auto tagger = lexoran_tagger::CACHED_TAGGER();
    auto chunker = lexoran_tagger::NEURAL_CHUNKER();
    return parse(text, dictionary, *tagger, *chunker);
}

Document Document::parse(std::u32string source, const spell::Dictionary& dictionary) {
    Document document = tokenized(std::make_shared<const std::u32string>(std::move(source)), PlainEnglish());
    document.annotate(dictionary, *lexoran_tagger::CACHED_TAGGER(), *lexoran_tagger::NEURAL_CHUNKER());
    return document;
}

namespace {

void move_partner(Token& token, std::ptrdiff_t by) {
    auto* punctuation = token.kind.get_if<TokenKind::Punctuation>();
    if (!punctuation) return;
    if (auto partner = punctuation->partner()) {
        punctuation->set_partner(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*partner) + by));
    }
}

// A token moved `chars` characters and `places` places along the list; a quotation mark's
// partner is a place in the list.
Token moved(Token token, std::ptrdiff_t chars, std::ptrdiff_t places) {
    token.span = Span(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(token.span.start) + chars),
                      static_cast<std::size_t>(static_cast<std::ptrdiff_t>(token.span.end) + chars));
    move_partner(token, places);
    return token;
}

}  // namespace

Document Document::reparse(Document previous, std::u32string source, const spell::Dictionary& dictionary) {
    const std::u32string_view before = previous.source();
    const std::u32string_view after = source;
    if (before == after) return previous;
    const auto limit = std::min(before.size(), after.size());
    const auto prefix =
        static_cast<std::size_t>(std::mismatch(before.begin(), before.begin() + limit, after.begin()).first - before.begin());
    std::size_t suffix = 0;
    while (suffix < limit - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;

    // The stretch to parse again runs from the last paragraph break whose next character is
    // unchanged (so it reads the same and cannot grow) to the first one whose previous
    // character is; each end break is parsed again with it, as the context its neighbours see.
    const std::vector<Token>& tokens = previous.tokens_;
    auto first_changed = std::partition_point(tokens.begin(), tokens.end(),
                                              [&](const Token& t) { return t.span.end < prefix; });
    std::optional<std::size_t> head_break;
    for (auto it = first_changed; it != tokens.begin();) {
        if ((--it)->kind.is_paragraph_break()) {
            head_break = static_cast<std::size_t>(it - tokens.begin());
            break;
        }
    }
    const std::size_t unchanged_from = before.size() - suffix;
    auto last_changed = std::partition_point(first_changed, tokens.end(),
                                             [&](const Token& t) { return t.span.start <= unchanged_from; });
    std::optional<std::size_t> tail_break;
    for (auto it = last_changed; it != tokens.end(); ++it) {
        if (it->kind.is_paragraph_break()) {
            tail_break = static_cast<std::size_t>(it - tokens.begin());
            break;
        }
    }
    const auto shift = static_cast<std::ptrdiff_t>(after.size()) - static_cast<std::ptrdiff_t>(before.size());
    const std::size_t from = head_break ? tokens[*head_break].span.start : 0;
    const std::size_t to = tail_break ? static_cast<std::size_t>(static_cast<std::ptrdiff_t>(tokens[*tail_break].span.end) + shift)
                                      : after.size();
    const std::size_t head = head_break.value_or(0);
    const std::size_t tail = tail_break ? *tail_break + 1 : tokens.size();

    Document stretch = tokenized(std::make_shared<const std::u32string>(after.substr(from, to - from)), PlainEnglish());
    stretch.annotate(dictionary, *lexoran_tagger::CACHED_TAGGER(), *lexoran_tagger::NEURAL_CHUNKER());

    std::vector<Token> joined;
    joined.reserve(head + stretch.tokens_.size() + (tokens.size() - tail));
    joined.insert(joined.end(), std::make_move_iterator(previous.tokens_.begin()),
                  std::make_move_iterator(previous.tokens_.begin() + static_cast<std::ptrdiff_t>(head)));
    for (Token& token : stretch.tokens_) {
        joined.push_back(moved(std::move(token), static_cast<std::ptrdiff_t>(from), static_cast<std::ptrdiff_t>(head)));
    }
    const auto places = static_cast<std::ptrdiff_t>(joined.size()) - static_cast<std::ptrdiff_t>(tail);
    for (std::size_t i = tail; i < tokens.size(); ++i) {
        joined.push_back(moved(std::move(previous.tokens_[i]), shift, places));
    }
    Document document(std::make_shared<const std::u32string>(std::move(source)), std::move(joined));
    document.find_units();
    return document;
}

}  // namespace lexoran_core
