# The app's texts are written for Linux where they are used: the test fails on a string literal
# of app/src that names another desktop (scripts/other-desktop-words prints each with its line).
add_test(NAME other_desktop_words COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/other-desktop-words
         ${PROJECT_SOURCE_DIR}/app/src)
# The script itself, on small trees of its own.
add_test(NAME other_desktop_words_script COMMAND Python3::Interpreter
         ${PROJECT_SOURCE_DIR}/scripts/test_other_desktop_words.py)
