# The app reaches every desktop service through a seam of app/platform/: the test fails on a file
# of app/src other than the entry that includes a Linux backend (scripts/backend-includes prints
# each with its line).
add_test(NAME backend_includes COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/backend-includes
         ${PROJECT_SOURCE_DIR}/app/src main.cpp)
# The script itself, on small trees of its own.
add_test(NAME backend_includes_script COMMAND Python3::Interpreter
         ${PROJECT_SOURCE_DIR}/scripts/test_backend_includes.py)
