// A document: the text's characters, shared and never changed, and the tokens over them. Built by
// lexing, the clean-up passes that merge and relabel tokens, and, for checking, the annotation
// with dictionary metadata, part-of-speech tags and noun-phrase marks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chunker/chunker.h"
#include "text/dictionary.h"
#include "tagger/brill_tagger.h"
#include "tagger/cached_tagger.h"
#include "text/parsers.h"
#include "text/token.h"
#include "text/token_string_ext.h"

namespace lexoran_core {

class Document {
public:
    Document() : source_(std::make_shared<const std::u32string>()) {}

    // Lexes the UTF-8 text (malformed bytes become U+FFFD) and runs the clean-up passes; words
    // carry no metadata.
    static Document new_basic_tokenize(std::string_view text, const Parser& parser);
    // The annotated build: plain-English tokens after the clean-up passes, then, sentence by
    // sentence, tags from the tagger, noun-phrase marks from the chunker and metadata from the
    // dictionary on every word it knows.
    static Document parse(std::string_view text, const spell::Dictionary& dictionary,
                          const lexoran_pos_utils::BrillTagger& tagger, lexoran_pos_utils::Chunker& chunker);
    // The same with a tagger that keeps the tags of recent sentences.
    static Document parse(std::string_view text, const spell::Dictionary& dictionary,
                          lexoran_pos_utils::CachedTagger& tagger, lexoran_pos_utils::Chunker& chunker);
    // The same with the calling thread's caches in front of the library's shared tagger and its
    // chunker, each taken once for the whole document.
    static Document parse(std::string_view text, const spell::Dictionary& dictionary);
    static Document parse(std::u32string source, const spell::Dictionary& dictionary);
    // What parse(source, dictionary) gives, built from the document of an earlier text: the
    // paragraphs before and after the stretch that changed keep their tokens and annotations,
    // moved to their new places, and only the paragraphs of that stretch are lexed, cleaned up
    // and annotated again. The cut falls on paragraph breaks: no token but a run of line feeds
    // holds one, and neither a clean-up pass nor the tagger and chunker look past a break.
    static Document reparse(Document previous, std::u32string source, const spell::Dictionary& dictionary);

    // The thirteen clean-up passes over the token list, in order; then the chunks and sentences
    // are cut.
    void apply_fixups();

    const std::vector<Token>& tokens() const { return tokens_; }
    std::u32string_view source() const { return *source_; }
    const std::shared_ptr<const std::u32string>& shared_source() const { return source_; }

    // The source characters under a character span; a reversed span or one past the end stops
    // the program.
    std::u32string_view get_span_content(Span span) const { return span.get_content(source()); }
    std::string get_span_content_str(Span span) const { return span.get_content_string(source()); }
    // The word at index + 2 * offset when the token at index + offset is whitespace; else null.
    const Token* get_next_word_from_offset(std::size_t index, std::ptrdiff_t offset) const;

    // A document of a stretch of this one's tokens (a paragraph, say): the same characters, the
    // stretch's tokens, and its own units. A quotation mark's partner outside the stretch is
    // dropped.
    Document part(Tokens stretch) const;

    // Cut once, when the tokens were settled.
    TerminatedPieces iter_chunks() const { return TerminatedPieces(tokens_, chunk_ends_); }
    TerminatedPieces iter_sentences() const { return TerminatedPieces(tokens_, sentence_ends_); }
    // Each paragraph with the break that ends it.
    TerminatedPieces iter_paragraphs() const { return TerminatedPieces(tokens_, paragraph_ends_); }

private:
    // The units are found by apply_fixups, which every build runs.
    Document(std::shared_ptr<const std::u32string> source, std::vector<Token> tokens)
        : source_(std::move(source)), tokens_(std::move(tokens)) {}

    // Lexed and cleaned up, without metadata.
    static Document tokenized(std::shared_ptr<const std::u32string> source, const Parser& parser);

    void find_units();

    template <class Tagger>
    void annotate(const spell::Dictionary& dictionary, Tagger& tagger, lexoran_pos_utils::Chunker& chunker);

    std::shared_ptr<const std::u32string> source_;
    std::vector<Token> tokens_;
    // Where each chunk, sentence and paragraph ends (see TerminatedPieces::piece_ends).
    std::vector<std::uint32_t> chunk_ends_;
    std::vector<std::uint32_t> sentence_ends_;
    std::vector<std::uint32_t> paragraph_ends_;
};

}  // namespace lexoran_core
