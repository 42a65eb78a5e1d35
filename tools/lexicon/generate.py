#!/usr/bin/env python3
"""Builds the grammar library's annotated word list from Debian's word lists.

hunspell-en-us gives the headwords and their affix flags, SCOWL the size levels
(which words to take, which are common) and the spelling variants (dialects),
WordNet the parts of speech, irregular forms, abstract nouns and phrasal verbs,
link-grammar the countable and mass nouns. The curated files beside this script
give the closed-class words, technical terms and corrections. The same inputs
always give the same output, byte for byte.

    python3 tools/lexicon/generate.py lexoran/core/data/dictionary.dict
"""

import json
import os
import sys
import unicodedata

import affixes
import curated
import sources

HERE = os.path.dirname(os.path.abspath(__file__))
IRREGULAR_VERBS = os.path.join(HERE, "..", "..", "lexoran", "core", "data", "irregular_verbs.json")
PROPER_NOUNS = os.path.join(HERE, "..", "..", "lexoran", "core", "data", "proper_nouns.json")

# SCOWL size level up to which hunspell headwords are taken (60 is the size of
# the usual hunspell dictionaries) and up to which a word counts as common. The level alone
# decides: the news counts of a frequency list made their vocabulary common ("acre", "yen"),
# which then tied with the everyday word beside it ("aare": "acre" before "are").
MAX_LEVEL = 60
COMMON_LEVEL = 20
# A capitalised word is common up to this level: the days, months, nationalities and faiths.
NAME_LEVEL = 35
# Loose words (forms whose derivation was dropped) are kept up to this level.
LOOSE_LEVEL = 50
# Phrasal verbs are taken when their verb is this common.
PHRASAL_VERB_LEVEL = 10
PARTICLES = {"up", "down", "out", "off", "in", "on", "away", "back", "over",
             "around", "through", "along", "about", "apart", "aside", "forward"}

# Which parts of speech (n, v, a, r; p for a proper noun) an affix needs on its base
# so that the metadata it gives the derived word is right.
NEEDS = {"S": "nvp", "g": "np", "d": "v", "G": "v", "z": "vn", ">": "av",
         "^": "a", "Y": "a"}

DIALECTS = ("US", "GB", "CA", "AU", "IN")

# Technical terms allowed to give their spelling to a general word's entry.
SHARED_TWINS = {"LaTeX"}


class Builder:
    def __init__(self):
        self.hunspell = sources.Hunspell("en_US")
        self.scowl = sources.Scowl()
        self.wordnet = sources.WordNet()
        self.links = sources.LinkGrammar()
        self.closed = curated.read_entries(os.path.join(HERE, "closed_class.txt"))
        self.technical = curated.read_entries(os.path.join(HERE, "technical.txt"))
        self.corrections = curated.read_corrections(os.path.join(HERE, "corrections.txt"))
        self.closed_lower = {w.lower() for w in self.closed}
        self.entries = {}      # headword -> set of flags
        self.swear = set()
        self.pos_cache = {}
        self.participles = {participle for _, _, participle in read_irregular_verbs(IRREGULAR_VERBS)}

    # Parts of speech -------------------------------------------------------

    def pos(self, word, hunspell_flags=""):
        key = (word, hunspell_flags)
        if key in self.pos_cache:
            return self.pos_cache[key]
        result = set()
        lower = word.lower()
        if word[:1].isupper():
            if not word.isupper() or len(word) == 1:
                result.add("p")
                if "a" in self.wordnet.parts_of_speech(lower):
                    result.add("a")
            else:
                result.add("n")
        else:
            result = set(self.wordnet.parts_of_speech(word))
            # A part of speech dropped for rarity comes back when the word's forms show
            # it: "account" has -ed and -ing forms, so it is a verb too.
            listed = set(self.wordnet.pos.get(word, {}))
            flags = set(hunspell_flags)
            if "v" in listed and flags & {"d", "G"}:
                result.add("v")
            if "a" in listed and flags & {">", "^"}:
                result.add("a")
            if "n" in listed and "S" in flags and "v" not in result:
                result.add("n")
            if word in self.links.countable or word in self.links.mass:
                result.add("n")
            if not result:
                result = self._guess_pos(word, hunspell_flags)
        self.pos_cache[key] = result
        return result

    def _guess_pos(self, word, flags):
        """Parts of speech of a word WordNet does not know, from the forms it has."""
        if set(flags) & {"d", "G"}:
            return {"v"}
        if set(flags) & {"^", "Y"}:
            return {"a"}
        if set(flags) & {"S", "g"}:
            return {"n"}
        if word.endswith("ly"):
            return {"r"}
        return self._guess_un_word(word)

    def _guess_un_word(self, word):
        """Parts of speech of an "un-" or "under-" word WordNet does not know, from WordNet's
        word after the prefix: a participle, an adjective or an "-able" word makes an adjective
        ("uncatalogued", "unmissable", "underfunded"), a verb a verb ("unlock"), after "under-" a
        noun a noun ("underflow"), an -ing form of
        some other word a noun ("unfriending"); a plural, possessive or comparative of such a word (or of one
        WordNet knows: "undecideds", "unction's") is a noun or an adjective."""
        if not word.startswith("un") or self.verb_inflection(word) or word in self.wordnet.exceptions["v"]:
            return set()  # a verb's own form keeps the verb's classes
        if word.endswith("'s") and "n" in self.pos(word[:-2]):
            return {"n"}
        if word.endswith("ier") and "a" in self.pos(word[:-3] + "y"):
            return {"a"}
        if word.endswith("men") and "n" in self.pos(word[:-3] + "man"):
            return {"n"}
        if word.endswith("s") and not word.endswith("ss") and self.pos(word[:-1]) & {"n", "a", "r"}:
            return {"n"}  # also an adjective or adverb used as a noun: "the undecideds"
        for prefix in ("under", "un"):
            rest = word[len(prefix):]
            if not word.startswith(prefix) or len(rest) < 3:
                continue
            known = set(self.wordnet.parts_of_speech(rest))
            # A verb's form, also of a verb WordNet knows only as a noun ("unfriended").
            participle = (self.verb_inflection(rest) in ("j", "6") or rest in self.participles
                          or (rest.endswith("ed") and self.wordnet.parts_of_speech(rest[:-2])))
            if rest.endswith("ing") and self.wordnet.parts_of_speech(rest[:-3]) and not known:
                return {"n"}
            if "a" in known or participle or rest.endswith(("able", "ible")):
                return {"a"}
            for part in ("n", "v") if prefix == "under" else ("v",):
                if part in known:
                    return {part}
        return set()

    def valid_affix(self, flag, word, pos):
        need = NEEDS.get(flag)
        if need and not (set(need) & pos):
            return False
        if affixes.AFFIXES[flag][0] == "prefix":
            for derived in affixes.apply_affix(flag, word):
                dpos = set(self.wordnet.parts_of_speech(derived))
                if dpos and not (dpos & (pos | {"n"} if "p" in pos else pos)):
                    return False
        return True

    def is_common(self, word):
        """A lower-case word of the commonest size levels; a capitalised one up to the names'
        level, as SCOWL puts names above the common level and the everyday ones ("Wednesday",
        "January", "English") up to that one."""
        level = self.scowl.level.get(word, 999)
        if word[:1].isupper() and word[1:].islower():
            return level <= NAME_LEVEL
        if word != word.lower():
            return False
        return level <= COMMON_LEVEL

    def is_common_form(self, word):
        """A word or a derived form is common by its own size level. A possessive never is:
        SCOWL lists the possessive at its noun's level, which does not tell how often the
        possessive is written."""
        return not word.endswith("'s") and self.is_common(word)

    def curated_flags(self, word):
        """A closed-class word's curated flags, common added when it is (swear words aside)."""
        props, affix_flags = self.closed[word]
        flags = set(props) | set(affix_flags)
        if "x" not in flags and self.is_common(word):
            flags.add("~")
        return flags

    # Steps -----------------------------------------------------------------

    def check_flag_mapping(self):
        """Each hunspell flag must derive what the flag we map it onto derives."""
        for hflag, ours in affixes.HUNSPELL_FLAGS.items():
            for word, flags in self.hunspell.entries:
                if hflag in flags:
                    theirs = set(self.hunspell.apply(hflag, word))
                    mine = set(affixes.apply_affix(ours, word))
                    if theirs != mine:
                        raise SystemExit(f"flag {hflag}->{ours} differs on {word}: {theirs} {mine}")

    def take_hunspell(self):
        """Headwords of hunspell-en-us up to the size level, with their flags mapped."""
        self.surface = set()
        for word, flags in self.hunspell.entries:
            if any(c.islower() or c.isdigit() for c in flags):
                continue  # ordinal-number and compounding entries
            if "/" in word or "#" in word or word != word.strip():
                continue
            if self.scowl.level.get(word, 999) > MAX_LEVEL:
                continue
            if "!" in flags:
                self.swear.add(word)
            mapped = {affixes.HUNSPELL_FLAGS[c] for c in flags if c in affixes.HUNSPELL_FLAGS}
            self.entries.setdefault(word, set()).update(mapped)
            self.surface.update(self.hunspell.expand(word, "".join(c for c in flags if c != "!")))

    def add_variants(self):
        """British, Canadian and Australian spellings that the American list lacks, and
        the SCOWL words that hunspell's compressed list does not derive ("alive")."""
        for word in sorted(self.scowl.level):
            if self.scowl.level[word] > MAX_LEVEL or word in self.surface:
                continue
            spellings = self.scowl.spellings(word, MAX_LEVEL)
            if spellings & {"english", "british", "british_z", "canadian", "australian"}:
                if "/" not in word and "#" not in word and " " not in word:
                    self.surface.add(word)

    def validate(self):
        """Drops the affix flags whose metadata would be wrong for their headword."""
        for word in sorted(self.entries):
            flags = self.entries[word]
            if word.lower() in self.closed_lower:
                self.entries[word] = set()
                continue
            hflags = "".join(sorted(flags))
            pos = self.pos(word, hflags)
            self.entries[word] = {f for f in flags if self.valid_affix(f, word, pos)}

    def covered(self):
        out = set()
        for word, flags in self.entries.items():
            out.update(affixes.expand(word, "".join(sorted(f for f in flags if f in affixes.AFFIXES))))
        return out

    def keep_loose(self, word):
        if word.endswith("'s") and not self.pos(word[:-2]) & {"n", "p"}:
            return False
        if word.lower() in self.closed_lower:
            return True
        if self.wordnet.parts_of_speech(word.lower()):
            return True
        spellings = self.scowl.spellings(word, MAX_LEVEL)
        if spellings - {"english", "american"}:
            return True
        return self.scowl.level.get(word, 999) <= LOOSE_LEVEL

    def place_loose(self):
        """Words no longer derived by any headword become headwords, regrouped by suffix."""
        covered = self.covered()
        loose = sorted((w for w in self.surface - covered if self.keep_loose(w)),
                       key=lambda w: (len(w), w))
        loose_set = set(loose)
        claimed = set()
        for word in loose:
            if word in claimed:
                continue
            self.entries.setdefault(word, set())
            pos = self.pos(word)
            for flag in ("S", "g", "d", "G", "z", ">", "^", "Y", "p"):
                if not self.valid_affix(flag, word, pos):
                    continue
                derived = set(affixes.apply_affix(flag, word))
                if derived and all(d in loose_set and d not in claimed and d != word
                                   and self.dialects(d) == self.dialects(word)
                                   for d in derived):
                    self.entries[word].add(flag)
                    claimed.update(derived)
        for word in claimed:
            if word in self.entries and not self.entries[word]:
                del self.entries[word]

    def attach_inflections(self):
        """Gives a verb the -s, -ed and -ing flags whose forms stand as headwords of
        their own, so that those forms name the verb they derive from."""
        implied = set("~VJNj6hm9")
        for word in sorted(self.entries):
            flags = self.entries.get(word)
            if flags is None or not word.islower() or word in self.closed_lower:
                continue
            if "v" not in self.pos(word):
                continue
            if word + word[-1] + "ing" in self.surface or word + word[-1] + "ed" in self.surface:
                continue  # the verb doubles its last consonant, which the rules do not
            for flag in ("S", "d", "G"):
                if flag in flags:
                    continue
                forms = affixes.apply_affix(flag, word)
                if not forms or not all(f in self.surface and f not in self.closed_lower
                                        and self.dialects(f) == self.dialects(word) for f in forms):
                    continue
                flags.add(flag)
                for form in forms:
                    own = self.entries.get(form)
                    if own is not None and not (own & set(affixes.AFFIXES)) and own <= implied:
                        del self.entries[form]

    def add_unaccented(self):
        """hunspell-en-us writes accented words without their accents ("cafe") and SCOWL,
        which gives the size levels, only with them ("café"), so the plain spelling is
        never taken. Each accented word of the list whose plain spelling hunspell has gets
        that spelling too, with the size level and spelling categories of its accented
        twin, regrouped under the suffix flags that derive the same words. hunspell's own
        flags on such words are no guide: they are those of unrelated homographs ("passe"
        derives "passion")."""
        plain_surface = set()
        for word, flags in self.hunspell.entries:
            if word not in self.scowl.level and not any(c.islower() or c.isdigit() for c in flags):
                plain_surface.update(self.hunspell.expand(word, flags.replace("!", "")))
        accented = self.surface | set(self.entries)
        known = {w.lower() for w in self.surface | set(self.entries)} | self.closed_lower
        plain = {}
        for word in sorted(accented):
            bare = strip_accents(word)
            if bare != word and bare in plain_surface and bare.lower() not in known:
                plain.setdefault(bare, word)
        for bare, word in sorted(plain.items()):
            self.scowl.level[bare] = self.scowl.level.get(word, MAX_LEVEL)
            self.scowl.categories[bare] = set(self.scowl.categories.get(word, ()))
        self.surface.update(plain)
        claimed = set()
        for bare in sorted(plain, key=lambda w: (len(w), w)):
            if bare in claimed:
                continue
            flags = self.entries.setdefault(bare, set())
            for flag in ("S", "g", "d", "G"):
                derived = set(affixes.apply_affix(flag, bare))
                if derived and all(d in plain and d not in claimed and d != bare for d in derived):
                    flags.add(flag)
                    claimed.update(derived)
        for bare in claimed:
            if bare in self.entries and not self.entries[bare]:
                del self.entries[bare]

    def attach_plurals(self):
        """Gives a noun its plural when hunspell lists that as a word of its own above the
        size level, which would otherwise leave it unknown: the plural flag where it derives
        the same word, else a headword of its own ("glyph" and "glyphs")."""
        listed = {word for word, _ in self.hunspell.entries}
        for word in sorted(self.entries):
            flags = self.entries[word]
            if "S" in flags or not word.islower() or word.lower() in self.closed_lower:
                continue
            if "n" not in self.pos(word):
                continue
            forms = affixes.apply_affix("S", word)
            if forms and all(f in listed and f not in self.surface for f in forms):
                flags.add("S")
                self.surface.update(forms)
            elif word + "s" in listed and word + "s" not in self.surface and word.endswith("h"):
                # "-ph" and "-ch" said /k/ take a bare "s", which the plural rule cannot give
                self.entries[word + "s"] = {"N", "9"}
                self.surface.add(word + "s")

    def verb_inflection(self, word):
        """The verb-form flag of a regular -ed or -ing form of a known verb, if any."""
        candidates = []
        if word.endswith("ed"):
            stem = word[:-2]
            candidates = [(stem, "j"), (word[:-1], "j"), (word[:-3] + "y", "j"), (word[:-3], "j")]
        elif word.endswith("ing"):
            stem = word[:-3]
            candidates = [(stem, "6"), (stem + "e", "6"), (stem[:-1], "6")]
        elif word.endswith("s") and not word.endswith("ss"):
            candidates = [(word[:-1], "h"), (word[:-2], "h"), (word[:-3] + "y", "h")]
        for stem, flag in candidates:
            if len(stem) > 1 and "v" in self.wordnet.parts_of_speech(stem):
                return flag
        return None

    def dialects(self, word):
        spellings = self.scowl.spellings(word, 95)
        if not spellings or "english" in spellings:
            return frozenset()
        found = set()
        if "american" in spellings:
            found.add("US")
        if spellings & {"british", "british_z"}:
            found.update({"GB", "IN"})
        if "canadian" in spellings:
            found.add("CA")
        if "australian" in spellings:
            found.add("AU")
        if not found or len(found) == len(DIALECTS):
            return frozenset()
        return frozenset(found)

    def add_multiword(self):
        """Phrasal verbs of common verbs, from WordNet."""
        self.multiword = {}
        for lemma in sorted(self.wordnet.pos):
            parts = lemma.split(" ")
            if len(parts) != 2 or parts[1] not in PARTICLES:
                continue
            if "v" not in self.wordnet.pos[lemma]:
                continue
            if self.scowl.level.get(parts[0], 999) > PHRASAL_VERB_LEVEL:
                continue
            if not self.wordnet.pos[lemma]["v"]:
                continue  # never seen in tagged text
            self.multiword[lemma] = {"V", "/"}

    def properties(self):
        """Word classes, countability, common, dialect and the other property flags."""
        noun_exc = self.wordnet.exceptions["n"]
        verb_forms = irregular_verb_forms(self.wordnet.exceptions["v"], read_irregular_verbs(IRREGULAR_VERBS))
        adj_exc = self.wordnet.exceptions["a"]
        headwords = set(self.entries)
        for word in sorted(self.entries):
            flags = self.entries[word]
            if word.lower() in self.closed_lower:
                continue
            pos = self.pos(word, "".join(sorted(flags)))
            lower = word.lower()
            if "p" in pos:
                flags.add("O")
            if "n" in pos:
                flags.add("N")
                if word in self.links.mass:
                    has_plural = "S" in flags or word in self.links.countable
                    flags.add("w" if has_plural else "m")
                if word in self.wordnet.abstract:
                    flags.add("☁")
            if "v" in pos:
                flags.add("V")
            if "a" in pos:
                flags.add("J")
            if "r" in pos:
                flags.add("R")
                if word.endswith("ly") and word[:-2] in headwords and "a" in self.pos(word[:-2]):
                    flags.add("y")
            if word in noun_exc and any("n" in self.pos(l) for l in noun_exc[word]) and word not in noun_exc[word]:
                flags.update({"N", "9"})
            elif word.islower() and "9" not in flags and self.regular_plural_of_noun(word, headwords):
                flags.update({"N", "9"})
            if word in verb_forms:
                flags.add("V")
                flags.update(verb_forms[word])
                if self.wordnet.pos.get(word, {}).get("n") == 0:
                    flags.discard("N")  # a noun sense never seen in use ("ate")
            elif word.islower() and "v" not in pos:
                form = self.verb_inflection(word)
                if form:
                    flags.update({"V", form})
            if word in adj_exc and word not in adj_exc[word]:
                flags.update({"J", "u" if word.endswith("st") else "c"})
            if self.is_common_form(word):
                flags.add("~")
            for d in sorted(self.dialects(word)):
                flags.add(affixes.DIALECT_FLAGS[d])
            if word in self.swear:
                flags.add("x")
            if "abbreviations" in self.scowl.kinds(word) and word.isupper():
                flags.add("4")
            self._derivational(word, flags, pos)

    def classify_un_words(self, general, technical):
        """An "un-" line whose word no derivation gives a part of speech gets WordNet's, or the
        guess of `_guess_un_word`: a common form added last ("unreadable", which the -able of
        the adjective "unread" derives without a class), a loose word of its own ("unmissable")."""
        classes = {"n": "N", "v": "V", "a": "J", "r": "R"}
        typed = classified_spellings((general, technical, self.additions))
        for word in sorted(general):
            if word.lower().startswith("un") and len(word) > 2 and word.lower() not in typed:
                general[word].update(classes[p] for p in self.pos(word.lower()) if p in classes)

    def regular_plural_of_noun(self, word, headwords):
        """A headword of its own that is the regular plural of a noun headword ("decisions",
        "things"), which WordNet lists only under its singular. The "-ics" words (physics,
        ethics) are mostly singular and stay as they are."""
        if not word.endswith("s") or word.endswith("ss") or word.endswith("ics"):
            return False
        for stem in (word[:-1], word[:-2], word[:-3] + "y"):
            if len(stem) > 1 and stem in headwords and "n" in self.pos(stem) and word in affixes.apply_affix("S", stem):
                return True
        return False

    def _derivational(self, word, flags, pos):
        """"-ally" and "-ful" forms that exist in the list."""
        if "a" in pos and word.endswith("ic") and word + "ally" in self.entries:
            flags.add("Q")
        if "n" in pos and word + "ful" in self.entries and word.islower():
            flags.add("f")

    def apply_curated(self):
        for word in sorted(self.closed):
            for twin in [w for w in self.entries if w.lower() == word.lower() and w != word]:
                del self.entries[twin]
            self.entries[word] = self.curated_flags(word)
        derived = self.covered()
        for op, word, flags in self.corrections:
            target = self.multiword if " " in word else self.entries
            if op == "drop":
                target.pop(word, None)
            elif op == "set":
                target[word] = set(flags)
            elif op == "plus":
                if word not in target and word not in derived:
                    raise SystemExit(f"corrections: plus on missing word {word!r}")
                # A derived word gets a headword line, which merges into its entry.
                target.setdefault(word, set()).update(flags)
            elif op == "minus":
                if word not in target:
                    raise SystemExit(f"corrections: minus on missing word {word!r}")
                target[word] -= set(flags)
        self.additions = {w: f for op, w, f in self.corrections if op == "add"}

    def build(self):
        self.check_flag_mapping()
        self.take_hunspell()
        self.add_variants()
        self.validate()
        self.place_loose()
        self.attach_inflections()
        self.add_unaccented()
        self.attach_plurals()
        self.add_multiword()
        self.properties()
        self.apply_curated()
        general = dict(self.entries)
        general.update(self.multiword)
        for word in self.additions:
            general.pop(word, None)
        technical = {w: set(p) | set(a) for w, (p, a) in self.technical.items()}
        by_lower = {}
        for word in general:
            by_lower.setdefault(word.lower(), []).append(word)
        for term in technical:
            general.pop(term, None)
            twins = [w for w in by_lower.get(term.lower(), []) if w != term]
            if twins and term not in SHARED_TWINS and not is_command_of_name(term, twins, general):
                raise SystemExit(f"technical term {term!r} would respell {twins}")
        add_proper_noun_words(general, technical, self.additions, read_proper_noun_words(PROPER_NOUNS))
        curated_words = set(self.closed) | {w for op, w, _ in self.corrections if op != "drop"}
        drop_respelling_twins(general, technical, self.additions,
                              lambda w: self.scowl.level.get(w, 999), keep=curated_words)
        widen_shared_dialects(general, technical, self.additions, keep=set(self.closed))
        add_common_forms(general, technical, self.additions, self.is_common_form)
        self.classify_un_words(general, technical)
        curated_mass = {w.lower() for op, w, f in self.corrections if op != "drop" and affixes.PROPERTIES["mass"] in f}
        settle_mass_plurals(general, technical, self.additions, curated_mass, self.is_common_form)
        corrected = {w for _, w, _ in self.corrections}
        lost = [w for w in sorted(self.closed) if w not in corrected and general.get(w) != self.curated_flags(w)]
        if lost:
            raise SystemExit(f"closed-class words lost their curated flags: {lost}")
        return general, technical, self.additions


def is_command_of_name(term, twins, general):
    """A program's command, its name in lower case ("perl" of "Perl", "svn" of "SVN"): it may
    give the entry it shares with the name its spelling, since the name stays a word."""
    return term.islower() and all(w.isupper() or affixes.PROPERTIES["proper"] in general[w] for w in twins)


def file_order(general, technical, additions):
    yield from ((w, general[w]) for w in sorted(general, key=lambda w: (w.casefold(), w)))
    yield from ((w, technical[w]) for w in sorted(technical))
    yield from ((w, additions[w]) for w in sorted(additions, key=lambda w: (w.casefold(), w)))


def strip_accents(word):
    """The word without its combining accents: "café" gives "cafe"."""
    decomposed = unicodedata.normalize("NFD", word)
    return "".join(c for c in decomposed if not unicodedata.combining(c))


def drop_respelling_twins(general, technical, additions, level, keep=frozenset()):
    """Drops capitalised general headwords that would give a word the list also has in
    lower case its spelling (the surname "Fields" after "field" derived "fields"): words
    differing in case share one entry, spelled as the one put in last, and the spelling
    rule would then reject the lower-case word. A capitalised word typed is still known
    through its lower-case form. Of capitalised twins without a lower-case one ("CD",
    "Cd") only the most common stays, for the same reason. The curated words of keep
    always stay ("Ms", though "m" derives "ms")."""
    last = {}
    for word, flags in file_order(general, technical, additions):
        affix_flags = "".join(sorted(f for f in flags if f in affixes.AFFIXES))
        for spelling in affixes.expand(word, affix_flags):
            last.setdefault(spelling.lower(), []).append((spelling, word))
    for key, spellings in last.items():
        if not any(s == key for s, _ in spellings):
            twins = sorted({h for s, h in spellings if s == h and h in general},
                           key=lambda h: (level(h), h))
            for headword in twins[1:]:
                if headword not in keep:
                    del general[headword]
            continue
        if spellings[-1][0] == key:
            continue
        final_lower = max(i for i, (s, _) in enumerate(spellings) if s == key)
        for spelling, headword in spellings[final_lower + 1:]:
            if headword in general and headword != headword.lower() and headword not in keep:
                del general[headword]


def widen_shared_dialects(general, technical, additions, keep=frozenset()):
    """Words that differ only in letter case share one entry, whose dialects are the union
    of theirs; so a dialect-limited headword sharing its spelling with a word of every
    dialect ("matt" and the name "Matt", "okayed" and the form of "okay") would make that
    word foreign to American English, which the spelling rule checks. Such a headword
    loses its dialect flags, unless it is a curated word of keep."""
    dialect_flags = set(affixes.DIALECT_FLAGS.values())
    american = affixes.DIALECT_FLAGS["US"]
    unlimited = set()
    for section in (general, technical, additions):
        for word, flags in section.items():
            if not flags & dialect_flags:
                affix_flags = "".join(sorted(f for f in flags if f in affixes.AFFIXES))
                unlimited.update(w.lower() for w in affixes.expand(word, affix_flags))
    for word in sorted(general):
        limited = general[word] & dialect_flags
        if limited and american not in limited and word.lower() in unlimited and word not in keep:
            general[word] -= dialect_flags


def add_common_forms(general, technical, additions, is_common):
    """Gives each derived form that is common in its own right a line of its own with the common
    flag, which merges into the form's entry (it keeps naming the word it derives from). The flag
    marks only its own spelling and the prefixed words, which take every property of their base:
    a suffix does not carry it on, so "treed" is not common because "tree" is, while "tried" is,
    and "decrease" is common though "crease" is not. Only the spelling the entry ends up with gets
    a line ("friends", not the name's "Friends"), as a line in other capitals would respell it."""
    common = affixes.PROPERTIES["common"]
    marked, final = set(), {}
    for word, flags in file_order(general, technical, additions):
        affix_flags = "".join(sorted(f for f in flags if f in affixes.AFFIXES))
        for spelling in affixes.expand(word, affix_flags):
            final[spelling.lower()] = spelling
        if common in flags:
            prefixes = "".join(f for f in affix_flags if affixes.AFFIXES[f][0] == "prefix")
            marked.update(w.lower() for w in affixes.expand(word, prefixes))
    lines = {w for section in (general, technical, additions) for w in section}
    for key in sorted(final):
        form = final[key]
        if key not in marked and form not in lines and is_common(form):
            general[form] = {common}


def derivations(word, flags):
    """Each spelling an entry yields with the affix flags that derive it, in order (the
    headword itself with none), following the dictionary build as `affixes.expand` does."""
    out = [(word, ())]

    def walk(w, fl, path):
        for f in fl:
            if f not in affixes.AFFIXES:
                continue
            kind, cross, _ = affixes.AFFIXES[f]
            for d in affixes.apply_affix(f, w):
                out.append((d, path + (f,)))
                if cross:
                    walk(d, [g for g in fl if g in affixes.AFFIXES and affixes.AFFIXES[g][0] != kind], path + (f,))
    walk(word, flags, ())
    return out


def classified_spellings(sections):
    """The spellings (lower case) the dictionary gives a part of speech, as its build does: a
    headword its classes, a prefixed word its base's, a suffix its target's where the base
    meets the target's condition (the -able of a verb, the -s of a noun or a verb)."""
    parts = set("NOVJRCIPDqlA")
    suffix_needs = {"S": set("NOV"), "g": None, "d": None, "G": None, "Y": None, "Q": None,
                    "^": set("J"), ">": set("JV"), "B": set("V")}
    out = set()
    for section in sections:
        for word, flags in section.items():
            own = set(flags) & parts
            affix_flags = "".join(sorted(f for f in flags if f in affixes.AFFIXES))
            for spelling, path in derivations(word, affix_flags):
                suffixes = [f for f in path if affixes.AFFIXES[f][0] == "suffix"]
                if not suffixes:
                    typed = bool(own)
                else:
                    last = suffixes[-1]
                    typed = last in suffix_needs and (suffix_needs[last] is None or bool(own & suffix_needs[last]))
                if typed:
                    out.add(spelling.lower())
    return out


def english_plurals(noun):
    """The plurals English writes for a noun, as the mass-noun rule reads them back: "-s", "-es"
    after a sibilant or an "o", "-ies" for a "y" after a consonant."""
    out = [noun + "s"]
    if noun.endswith(("s", "x", "z", "h", "o")):
        out.append(noun + "es")
    if len(noun) > 1 and noun.endswith("y") and noun[-2] not in "aeiou":
        out.append(noun[:-1] + "ies")
    return out


def settle_mass_plurals(general, technical, additions, curated_mass, is_common):
    """A noun the rules take for a mass noun only (mass and not countable: the property, or an
    -ing form, which the -ing suffix makes a mass noun) must have no plural the list accepts, or
    the mass-noun rule, which reads only unknown words, never sees that plural. Where the sources
    give the plural ("animations" from the verb's -ions, "buildings", a headword "attentions"),
    English counts the noun too, and it becomes count and mass. A noun the corrections make
    mass-only ("advice", "evidence") loses its plural instead: a verb keeps its -s form as a
    headword of its own ("evidences"), and a word prefixed from another headword ("research")
    becomes a headword of its own without the plural."""
    prop = affixes.PROPERTIES
    prefixes = {f for f, spec in affixes.AFFIXES.items() if spec[0] == "prefix"}
    typed_suffixes = set("SdGY^>gQB")  # the suffixes whose derived words get metadata
    parts_of_speech = {prop[n] for n in ("noun", "proper", "verb", "adjective", "adverb", "conjunction",
                                         "pronoun", "preposition", "determiner", "noun-plural")}
    carried = {prop["proper"], prop["swear"], *affixes.DIALECT_FLAGS.values()}
    sections = (general, technical, additions)

    def scan():
        props, made = {}, {}
        for section in sections:
            for word, flags in section.items():
                own = {f for f in flags if f not in affixes.AFFIXES}
                affix_flags = "".join(sorted(f for f in flags if f in affixes.AFFIXES))
                props.setdefault(word.lower(), set()).update(own)
                for spelling, path in derivations(word, affix_flags):
                    made.setdefault(spelling.lower(), []).append((word, path, own, spelling))
        for key, ways in made.items():
            for _, path, own, _ in ways:
                if path and all(f in prefixes for f in path):
                    props.setdefault(key, set()).update(own)  # a prefixed word takes its base's properties
        return props, made

    def mass_only(key, props, made):
        gerund = any(path and path[-1] == "G" for _, path, _, _ in made.get(key, ()))
        p = props.get(key, set())
        return (gerund or {prop["noun"], prop["mass"]} <= p) and prop["countable-mass"] not in p

    def plural_accepted(key, props, made):
        """Known as a common noun, or as a bare spelling without metadata (a verb's "-ions");
        not when only a verb's -s form or a name."""
        p = props.get(key, set())
        ways = made.get(key, ())
        by_suffix = [own for _, path, own, _ in ways if path and path[-1] == "S"]
        if (prop["noun"] in p and prop["proper"] not in p) or any(
                prop["noun"] in own and prop["proper"] not in own for own in by_suffix):
            return True
        typed = p & parts_of_speech or any(path and path[-1] in typed_suffixes for _, path, _, _ in ways)
        return not typed

    def verb_form_line(plural, own):
        line = general.setdefault(plural, set())
        line.update({prop["verb"], prop["verb-third-singular"]} | (own & carried))
        if is_common(plural):
            line.add(prop["common"])

    props, made = scan()
    for key in sorted(made):
        if not mass_only(key, props, made):
            continue
        for plural in english_plurals(key):
            if plural == key or plural not in made or not plural_accepted(plural, props, made):
                continue
            if key not in curated_mass:
                lines = [w for w in general if w.lower() == key]
                if lines:
                    general[min(lines, key=lambda w: (w != key, w))].add(prop["countable-mass"])
                else:
                    _, _, own, spelling = made[key][0]
                    general[spelling] = {prop["countable-mass"]} | (own & carried)
                    if is_common(spelling):
                        general[spelling].add(prop["common"])
                continue
            for word, path, own, _ in made[plural]:
                section = next(s for s in sections if word in s)
                if path == ("S",) and word.lower() == key:
                    section[word].discard("S")
                    if prop["verb"] in own:
                        verb_form_line(plural, own)
                elif len(path) == 2 and "S" in path and set(path) & prefixes:
                    section[word] -= set(path) & prefixes
                    lines = [w for w in general if w.lower() == key]
                    line = general.setdefault(lines[0] if lines else key, set())
                    line.update(f for f in section[word] if f not in prefixes and f != "S")
                    if prop["verb"] in own:
                        verb_form_line(plural, own)
                elif path or own - {prop["common"]}:
                    raise SystemExit(f"mass noun {key!r}: its plural {plural!r} comes from {word!r} {path}")
            # A line that only made the plural common goes with it.
            for word in [w for w in general if w.lower() == plural and not general[w] - {prop["common"]}]:
                del general[word]
            props, made = scan()


def read_proper_noun_words(path):
    """The words of the library's proper-noun table ("Kuala", "Lumpur"), which its
    capitalisation rule suggests, in table order."""
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    words = []
    for group in table.values():
        for name in group.get("canonical", []):
            for word in name.replace("-", " ").split():
                if word not in words:
                    words.append(word)
    return words


def add_proper_noun_words(general, technical, additions, words):
    """Adds the proper-noun table's words that no entry spells to the later additions:
    words with capitals, unless known in another letter case, as proper nouns; particles
    ("de" of "Rio de Janeiro") bare."""
    spelled = set()
    for section in (general, technical, additions):
        for word, flags in section.items():
            affix_flags = "".join(sorted(f for f in flags if f in affixes.AFFIXES))
            spelled.update(affixes.expand(word, affix_flags))
    known = {w.lower() for w in spelled}
    for word in words:
        letters = word.replace("'", "")
        if not letters.isalpha() or word.endswith("'"):
            continue  # "A&M" and "Presidents'" are no single word tokens
        if word.islower() and word not in spelled:
            # A particle known only with capitals ("DE"): the lower-case spelling, which the
            # entry takes, lets both pass the spelling rule.
            additions[word] = set()
        elif word.lower() not in known:
            additions[word] = {"N", "O"}
        spelled.add(word)
        known.add(word.lower())


def read_irregular_verbs(path):
    """The library's own irregular-verb table: (lemma, preterite, past participle) rows."""
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    return [row for row in rows if isinstance(row, list) and len(row) == 3]


def irregular_verb_forms(exceptions, table):
    """Verb-form flags of the irregular forms: the library's table tells preterites from
    participles; for the other verbs of WordNet's exception list they are guessed."""
    tabled = {lemma for lemma, _, _ in table}
    by_lemma = {}
    for form, lemmas in exceptions.items():
        if " " in form:
            continue
        for lemma in lemmas:
            if lemma != form:
                by_lemma.setdefault(lemma, []).append(form)
    out = {}
    for lemma, preterite, participle in table:
        out.setdefault(preterite, set()).add("t")
        out.setdefault(participle, set()).add("T")
    # A base form that is also a past form (come, let, lay of lie) stays a base form.
    for lemma, _, _ in table:
        if lemma in out:
            out[lemma].add("b")
    for lemma, forms in sorted(by_lemma.items()):
        if lemma in tabled:
            continue
        past = []
        for form in sorted(set(forms)):
            if form.endswith("ing"):
                out.setdefault(form, set()).add("6")
            elif form in out and lemma not in tabled and out[form] & {"t", "T"}:
                continue  # a form the table already places (lay, of lie and of lay)
            elif form.endswith("s") and form[:-1].startswith(lemma[:-1]):
                out.setdefault(form, set()).add("h")
            elif form.endswith("ed") and regular_past(form, lemma):
                out.setdefault(form, set()).add("j")
            else:
                past.append(form)
        if len(past) == 1:
            out.setdefault(past[0], set()).update({"t", "T"})
            continue
        for form in past:
            out.setdefault(form, set()).add("T" if looks_participle(form, past) else "t")
    return out


def regular_past(form, lemma):
    """A past form made by the regular rule, perhaps with a doubled consonant (abetted)."""
    stem = form[:-2]
    return stem in (lemma, lemma[:-1]) or (stem[:-1] == lemma and stem[-1] == lemma[-1])


def looks_participle(form, forms):
    """Of two or more past forms, the participle is the one with "u" where another has "a"
    (sang, sung), else one ending in "n" (ate, eaten)."""
    if any(o != form and o.replace("a", "u") == form for o in forms):
        return True
    if any(o != form and form.replace("a", "u") == o for o in forms):
        return False
    return form.endswith(("n", "ne"))


def write(path, general, technical, additions):
    def line(word, flags):
        ordered = affixes.order_flags(flags)
        return word + "/" + ordered if ordered else word

    general_words = sorted(general, key=lambda w: (w.casefold(), w))
    technical_words = sorted(technical)
    addition_words = sorted(additions, key=lambda w: (w.casefold(), w))
    count = len(general_words) + len(technical_words) + len(addition_words)
    out = [str(count),
           "# Annotated word list of the grammar library, made by tools/lexicon/generate.py.",
           "# One headword a line: word/FLAGS; the flags are defined in the affix annotations.",
           "",
           "# General English words, alphabetical; a capitalised word precedes its lower-case twin."]
    out += [line(w, general[w]) for w in general_words]
    out += ["", "# Technical terms, sorted by code point."]
    out += [line(w, technical[w]) for w in technical_words]
    out += ["", "# Later additions."]
    out += [line(w, additions[w]) for w in addition_words]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")
    return count


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    general, technical, additions = Builder().build()
    count = write(argv[1], general, technical, additions)
    print(f"{argv[1]}: {count} entries", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
