# The fuzz targets of the texts game makers write: description files, predicate formats and regular
# expressions, and the pictures they name.
zu_fuzz_target(predicate_regex SOURCES ${CMAKE_CURRENT_LIST_DIR}/predicate_regex/predicate_regex_fuzz.cpp LIBS gellwin)
zu_fuzz_target(description SOURCES ${CMAKE_CURRENT_LIST_DIR}/description/description_fuzz.cpp LIBS corvenna01_core)
zu_fuzz_target(png SOURCES ${CMAKE_CURRENT_LIST_DIR}/png/png_fuzz.cpp LIBS corvenna01_core)
