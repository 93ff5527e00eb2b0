# The fuzz targets of the saves, for the fuzzing build to include: each is declared with
# zu_fuzz_target(name SOURCES ... LIBS ... [DEFINITIONS ...]), which that build defines. Seeds and
# saved reproducers live in tests/fuzz/<name>/corpus/.
zu_fuzz_target(archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/archive/archive_fuzz.cpp LIBS corvenna01_core
  DEFINITIONS ZU_CORVENNA_GAME_DIR="${PROJECT_SOURCE_DIR}/apps/corvenna01/game")
zu_fuzz_target(episode SOURCES ${CMAKE_CURRENT_LIST_DIR}/episode/episode_fuzz.cpp LIBS corvenna01_core)
# Plays the game and saves episodes into both corpora: save_seeds <repository folder>.
add_executable(save_seeds ${CMAKE_CURRENT_LIST_DIR}/archive/save_seeds.cpp)
target_link_libraries(save_seeds PRIVATE corvenna01_core)
