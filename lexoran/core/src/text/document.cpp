// Building documents: lexing, clean-up and the annotation with tags, noun-phrase marks and
// dictionary metadata.
#include "text/document.h"

#include "text/utf8_text.h"

namespace lexoran_core {

Document Document::new_basic_tokenize(std::string_view text, const Parser& parser) {
    // Lossy decoding means malformed UTF-8 doesn't stop the build. Token spans index the decoded
    // characters, not the bytes of `text`.
    return tokenized(std::make_shared<const std::u32string>(decode_utf8_lossy(text)), parser);
}

Document Document::tokenized(std::shared_ptr<const std::u32string> source, const Parser& parser) {
    // Parsing must come before `source` is moved into the document on the next line.
    auto tokens = parser.parse(*source);
    Document document(std::move(source), std::move(tokens));
    document.apply_fixups();
    return document;
}

Document Document::parse(std::string_view text, const spell::Dictionary& dictionary,
                         const lexoran_pos_utils::BrillTagger& tagger, lexoran_pos_utils::Chunker& chunker) {
    PlainEnglish parser;
    Document document = new_basic_tokenize(text, parser);
    document.annotate(dictionary, tagger, chunker);
    return document;
}

Document Document::parse(std::string_view text, const spell::Dictionary& dictionary,
                         lexoran_pos_utils::CachedTagger& tagger, lexoran_pos_utils::Chunker& chunker) {
    PlainEnglish parser;
    Document document = new_basic_tokenize(text, parser);
    document.annotate(dictionary, tagger, chunker);
    return document;
}

// Tags, chunks and looks up one sentence at a time, writing the results into `tokens_`. It is a
// template so that a const `BrillTagger` and a mutable `CachedTagger` share this code.
template <class Tagger>
void Document::annotate(const spell::Dictionary& dictionary, Tagger& tagger, lexoran_pos_utils::Chunker& chunker) {
    std::u32string_view src = source();
    std::vector<std::string> words;
    // Index in `tokens_` of the current sentence's first token. It stays right only while the
    // sentences cover the tokens in order and without gaps.
    std::size_t sentence_start = 0;
    for (Tokens sentence : iter_sentences()) {
        words.clear();
        for (const auto& token : sentence) {
            // Punctuation is passed on as well; only whitespace is left out.
            if (!token.kind.is_whitespace()) words.push_back(token.span.get_content_string(src));
        }
        auto tags = tagger.tag_sentence(words);
        auto np_flags = chunker.chunk_sentence(words, tags);

        // Counts non-whitespace tokens, matching `words`, while `i` counts all of them. In "The
        // cat." the word "cat" has `i` 2 but `position` 1.
        std::size_t position = 0;
        for (std::size_t i = 0; i < sentence.size(); ++i) {
            Token& token = tokens_[sentence_start + i];
            if (token.kind.is_whitespace()) continue;
            if (token.kind.is_word()) {
                TokenKind::Word word;
                if (const auto* found = dictionary.get_word_metadata(token.get_ch(src))) {
                    // Works on a copy, because the dictionary's record is shared by every
                    // occurrence of the word.
                    DictWordMetadata metadata = *found;
                    std::optional<UPOS> tag = position < tags.size() ? tags[position] : std::nullopt;
                    // The tagger's answer wins. Without one, the word classes supply a tag if they
                    // imply exactly one.
                    metadata.pos_tag = tag ? tag : metadata.infer_pos_tag();
                    // A missing flag counts as false, so a known word always has this field
                    // stated.
                    metadata.np_member = position < np_flags.size() && np_flags[position];
                    word.metadata = metadata;
                }
                // Words the dictionary lacks are replaced too, and end up without metadata.
                token.kind = std::move(word);
            }
            // Must also advance for punctuation, or later words would take their neighbours' tags.
            ++position;
        }
        sentence_start += sentence.size();
    }
}

// Lets other source files link against the cached-tagger version, whose template body is visible
// only here.
template void Document::annotate(const spell::Dictionary&, lexoran_pos_utils::CachedTagger&, lexoran_pos_utils::Chunker&);

// The three lists are derived from `tokens_`, so they must be rebuilt whenever its tokens are
// added, removed or change kind.
void Document::find_units() {
    chunk_ends_ = TerminatedPieces::piece_ends(tokens_, &TokenKind::is_chunk_terminator);
    sentence_ends_ = TerminatedPieces::piece_ends(tokens_, &TokenKind::is_sentence_terminator);
    paragraph_ends_ = TerminatedPieces::piece_ends(tokens_, &TokenKind::is_paragraph_break);
}

Document Document::part(Tokens stretch) const {
    // Pointer subtraction requires `stretch` to be a view into this document's own `tokens_`. The
    // source text is shared, so the copied spans remain valid.
    const auto first = static_cast<std::size_t>(stretch.data() - tokens_.data());
    Document out(source_, std::vector<Token>(stretch.begin(), stretch.end()));
    for (Token& token : out.tokens_) {
        auto* punctuation = token.kind.get_if<TokenKind::Punctuation>();
        if (!punctuation || !punctuation->partner()) continue;
        const std::size_t partner = *punctuation->partner();
        // Partners are token indices and must be rebased. For a stretch of 5 tokens starting at
        // 10, partner 12 becomes 2, while 7 or 15 lies outside and is cleared.
        punctuation->set_partner(partner >= first && partner - first < stretch.size() ? std::optional(partner - first)
                                                                                      : std::nullopt);
    }
    out.find_units();
    return out;
}

const Token* Document::get_next_word_from_offset(std::size_t index, std::ptrdiff_t offset) const {
    // Takes a signed index so that a step before the first token gives null instead of wrapping
    // round.
    auto at = [&](std::ptrdiff_t i) -> const Token* {
        if (i < 0 || static_cast<std::size_t>(i) >= tokens_.size()) return nullptr;
        return &tokens_[static_cast<std::size_t>(i)];
    };
    auto base = static_cast<std::ptrdiff_t>(index);
    // From index 3, offset 1 checks for whitespace at 4 and a word at 5; offset -1 checks 2 and 1.
    // Punctuation in between gives null.
    const Token* between = at(base + offset);
    if (!between || !between->kind.is_whitespace()) return nullptr;
    const Token* word = at(base + 2 * offset);
    return word && word->kind.is_word() ? word : nullptr;
}

}  // namespace lexoran_core
