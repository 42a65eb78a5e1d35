"""Checks how the sweep's corpus cuts sources into paragraphs, on small texts of each kind of
source: a text that goes on with the sentence before a block is no paragraph of its own."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpus  # noqa: E402


def kept(texts):
    return list(corpus.kept_paragraphs(texts, set()))


def html(body):
    return kept(corpus.html_paragraphs(body))


def para(text):
    return f'<div class="paragraph"><p>{text}</p></div>'


def items(*texts):
    return "<ul>" + "".join(f"<li><p>{text}</p></li>" for text in texts) + "</ul>"


class HtmlParagraphs(unittest.TestCase):
    CASES = [
        ("a continuation after a list of options",
         para("These options can be combined freely:") + items("--apply", "-C") +
         para("These options conflict with each other:") + items("--merge") +
         para("are incompatible with the options above."),
         ["These options can be combined freely:", "These options conflict with each other:"]),
        ("a continuation after a list of fragments ending with a stop",
         para("A submodule is considered active,") + items("if its path matches the pathspec", "or",
                                                            "if its URL is set.") +
         para("and these are evaluated in this order."),
         ["A submodule is considered active,"]),
        ("a sentence after a list of sentences, its first word a name in lower case",
         para("An administrator uses these tools to keep the repository.") +
         items("gitweb(1) provides a web front-end to repositories.") +
         para("update hook howto has a good example of managing a repository."),
         ["An administrator uses these tools to keep the repository.",
          "update hook howto has a good example of managing a repository."]),
        ("a name written as it is spelt after a list item without a stop",
         para("Each of these commands reads the index.") + items("git ls-files") +
         para("git-gc(1) removes the objects that nothing refers to."),
         ["Each of these commands reads the index.",
          "git-gc(1) removes the objects that nothing refers to."]),
        ("a continuation after a display that follows a colon",
         para("3) associate to each commit: min(X, N - X)") +
         para("where X is the value associated to the commit in step 2."),
         ["3) associate to each commit: min(X, N - X)"]),
        ("a sentence after a title without a stop",
         para("QUICK LOOK buildd, the Debian package recompiler") +
         para("buildd is the abbreviation of build daemon."),
         ["QUICK LOOK buildd, the Debian package recompiler", "buildd is the abbreviation of build daemon."]),
        ("a continuation after a code block",
         para("To restore the files, run this command:") + "<pre>git restore .</pre>" +
         para("or to restore all files, use the other one."),
         ["To restore the files, run this command:"]),
        ("a continuation after a quotation block",
         para("If (and only if) you certify the below:") +
         '<div class="quoteblock"><div class="content">' + para("By making a contribution, I certify that:") +
         '<ol><li><p>The contribution was created by me.</p></li></ol></div></div>' +
         para('you add a "Signed-off-by" trailer to your commit.') +
         '<div class="quoteblock"><div class="content">' + para("It saves me a lot of time every week.") +
         "</div></div>" + para("Another developer says the same of the tool."),
         ["If (and only if) you certify the below:",
          "By making a contribution, I certify that:", "The contribution was created by me.",
          "It saves me a lot of time every week.", "Another developer says the same of the tool."]),
        ("a footnote inside the sentence",
         para('Re-send it with "To:" set to the maintainer<span class="footnote"><br />'
              '[The current maintainer: someone@example.org]<br /></span>\nand "cc:" the list'
              '<span class="footnote"><br />[The mailing list: list@example.org]<br /></span> for inclusion.'),
         ['Re-send it with "To:" set to the maintainer and "cc:" the list for inclusion.']),
        ("a footnote before the stop",
         para('Some directory separators are included for performance reasons <span class="footnote">'
              '<br />[Permitted pathnames have the form ab/cd]<br /></span>.'),
         ["Some directory separators are included for performance reasons."]),
    ]

    def test_cases(self):
        for name, body, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(html(body), expected)


class PodParagraphs(unittest.TestCase):
    CASES = [
        ("a continuation of a heading",
         "=head4 /u\n\nmeans to use Unicode rules when pattern matching.\n\n"
         "=head4 /a\n\nSets the ASCII rules for the pattern match.\n",
         ["Sets the ASCII rules for the pattern match."]),
        ("a name in lower case after a heading",
         "=head2 The debugger\n\nperl5db.pl is the debugger that perl runs by default.\n",
         ["perl5db.pl is the debugger that perl runs by default."]),
        ("a continuation after a list of addresses",
         "You may not need to download anything at all.\n\n=over 4\n\n=item Jed\n\n"
         "L<http://space.mit.edu/~davis/jed/>\n\n=back\n\nor a vi clone such as these\n\n"
         "=over 4\n\n=item Vim\n\nL<http://www.vim.org/>\n\n=back\n\n"
         "The following are editors that support Perl.\n",
         ["You may not need to download anything at all.", "The following are editors that support Perl."]),
    ]

    def test_cases(self):
        for name, text, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(kept(corpus.pod_paragraphs(text)), expected)


class PlainTextParagraphs(unittest.TestCase):
    def test_continuation_after_a_mail_header(self):
        text = ("Setting the forwarded address\n\nForwarded: foo@example.com\n\n"
                "   will mark the bug as forwarded to that address. See the guide.\n\n"
                "Owner: foo@example.com\n\n"
                "   Any later message goes to the owner as well as the maintainer.\n")
        self.assertEqual(kept(corpus.plain_text_paragraphs(text)),
                         ["Setting the forwarded address",
                          "Any later message goes to the owner as well as the maintainer."])


class ManualParagraphs(unittest.TestCase):
    def test_continuation_after_an_example(self):
        page = ("DU(1)    User Commands    DU(1)\n"
                "DESCRIPTION\n"
                "       Patterns are matched against each name. Therefore, the command\n"
                "\n"
                "              du --exclude='*.o'\n"
                "\n"
                "       will skip all files and subdirectories ending in .o here.\n"
                "       The sizes are printed in units of the block size.\n"
                "\n"
                "              du -k\n"
                "\n"
                "       du then prints the sizes in units of 1024 bytes.\n"
                "       * line N\n"
                "              use line discipline N\n"
                "       when the line is set, the terminal reads its input by lines.\n"
                "GNU coreutils 9.1    September 2022    DU(1)\n")
        self.assertEqual(kept(corpus.rendered_man_paragraphs(page)),
                         ["du then prints the sizes in units of 1024 bytes.",
                          "when the line is set, the terminal reads its input by lines."])


if __name__ == "__main__":
    unittest.main()
