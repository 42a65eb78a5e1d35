# Each top folder of these source trees is a layer: it includes from the folders below it and
# never from one that includes it back, so a layer can be read, tested and changed without the
# ones above it. The test fails on any include cycle between a tree's folders
# (scripts/folder-cycles prints each with one include per step).
set(QUILLMORE_LAYERED_TREES app/src engine/src lexoran/core/src)

list(TRANSFORM QUILLMORE_LAYERED_TREES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE layered_tree_paths)
add_test(NAME folder_cycles COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/folder-cycles ${layered_tree_paths})
# The script itself, on small trees of its own.
add_test(NAME folder_cycles_script COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/test_folder_cycles.py)
