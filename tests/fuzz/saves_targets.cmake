# The fuzz targets of the saves, for the fuzzing build to include: each is declared with
# zu_fuzz_target(name SOURCES ... LIBS ... [DEFINITIONS ...]), which that build defines. Seeds and
# saved reproducers live in tests/fuzz/<name>/corpus/.
# Saved games are woken against the game folder the build fills, pictures and all.
zu_fuzz_target(archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/archive/archive_fuzz.cpp LIBS corvenna01_core
  DEFINITIONS ZU_CORVENNA_GAME_DIR="${ZU_CORVENNA01_GAME_FOLDER}")
add_dependencies(fuzz_archive corvenna01_content)
zu_fuzz_target(episode SOURCES ${CMAKE_CURRENT_LIST_DIR}/episode/episode_fuzz.cpp LIBS corvenna01_core)
# Plays the game and saves episodes into both corpora: save_seeds <repository folder>.
add_executable(save_seeds ${CMAKE_CURRENT_LIST_DIR}/archive/save_seeds.cpp)
target_link_libraries(save_seeds PRIVATE corvenna01_core)
target_compile_definitions(save_seeds PRIVATE ZU_CORVENNA_GAME_DIR="${ZU_CORVENNA01_GAME_FOLDER}")
add_dependencies(save_seeds corvenna01_content)
