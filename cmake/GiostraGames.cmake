# The game kit's build side: a game folder adds itself with giostra_game() and its tests with
# giostra_game_tests(); at the end of the configure step the game list and the frame conformance
# test are generated from every game that was added. Nothing outside the two folders changes.

# A game's sources share most of their headers (the engine, the frame): compiled a few files to a
# unit, the headers are read once per unit, which is most of the build's time. Names at file scope
# must then differ between a game's files (an anonymous namespace does not keep them apart).
function(giostra_unity target)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # A file-scope type used in a coroutine's frame reads, to g++, as a header's type of internal
    # linkage once its file is included in a unit: not so, each file is compiled once.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# giostra_game(NN SOURCES ... [LIBS ...]): the library giostra_gameNN of games/gNN (it links the
# play frame), and its place in the program's game list. games/gNN/GameNN.h must define the
# descriptor GameNN (games/GameEntry.h).
function(giostra_game number)
  cmake_parse_arguments(G "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT number MATCHES "^[0-9][0-9]$")
    message(FATAL_ERROR "giostra_game: the game number is two digits (07), not '${number}'")
  endif()
  add_library(giostra_game${number} STATIC ${G_SOURCES})
  target_link_libraries(giostra_game${number} PUBLIC giostra_gameframe ${G_LIBS})
  giostra_unity(giostra_game${number})
  set_property(GLOBAL APPEND PROPERTY GIOSTRA_GAMES ${number})
endfunction()

# giostra_game_tests(NN [SOURCES ...] [SCREENSHOT_SOURCES ...] [LIBS ...]): the game's test binary
# gNN_tests (on the headless clock, with the frame's test support and the hub-play fixture at
# hand) and its screenshot binary gNN_screenshot_tests, comparing with tests/games/gNN/references.
function(giostra_game_tests number)
  cmake_parse_arguments(T "" "" "SOURCES;SCREENSHOT_SOURCES;LIBS" ${ARGN})
  set(libs giostra_game${number} giostra_platform giostra_platform_ui giostra_input ${T_LIBS})
  if(T_SOURCES)
    giostra_test(g${number}_tests SOURCES ${T_SOURCES} LIBS ${libs})
    giostra_unity(g${number}_tests)
    if(TARGET g${number}_tests)
      add_dependencies(g${number}_tests giostra_assets_generated)
    endif()
  endif()
  if(T_SCREENSHOT_SOURCES)
    giostra_test(g${number}_screenshot_tests
      SOURCES ${T_SCREENSHOT_SOURCES} ${CMAKE_SOURCE_DIR}/tests/engine/scene/SceneTestSupport.cpp
              ${CMAKE_SOURCE_DIR}/tests/engine/render/ScreenshotCompare.cpp
      LIBS ${libs} giostra_scene)
    if(TARGET g${number}_screenshot_tests)
      target_compile_definitions(g${number}_screenshot_tests PRIVATE
        GIOSTRA_REFERENCE_DIR="${CMAKE_SOURCE_DIR}/tests/games/g${number}/references")
      add_dependencies(g${number}_screenshot_tests giostra_assets_generated)
    endif()
  endif()
endfunction()

# Called once every area is read: the game list library (giostra_game_list) and the frame
# conformance test over every game's descriptor.
function(giostra_generate_game_list)
  get_property(games GLOBAL PROPERTY GIOSTRA_GAMES)
  list(SORT games)
  set(includes "")
  set(headers "")
  set(entries "")
  set(types "")
  set(libs "")
  foreach(n IN LISTS games)
    string(APPEND includes "#include \"games/g${n}/Game${n}.h\"\n")
    string(APPEND headers "#include \"games/g${n}/Game${n}.h\"\n")
    string(APPEND includes "static_assert(IsGameId(Game${n}::id) && kGames[Game${n}::id - 1].folder == 1${n} - 100,\n"
                           "              \"games/g${n}: its id belongs to another folder in games/GameIds.h\");\n")
    list(APPEND entries "MakeGameEntry<Game${n}>()")
    list(APPEND types "Game${n}")
    list(APPEND libs giostra_game${n})
  endforeach()
  list(JOIN entries ", " GIOSTRA_GAME_ENTRIES)
  list(JOIN types ", " GIOSTRA_GAME_TYPES)
  set(GIOSTRA_GAME_INCLUDES "${includes}")
  set(GIOSTRA_GAME_HEADERS "${headers}")
  configure_file(${CMAKE_SOURCE_DIR}/games/list/GameList.cpp.in ${CMAKE_BINARY_DIR}/games/list/GameList.cpp @ONLY)
  add_library(giostra_game_list STATIC ${CMAKE_BINARY_DIR}/games/list/GameList.cpp)
  target_link_libraries(giostra_game_list PUBLIC ${libs})
  if(GIOSTRA_TESTS AND games)
    configure_file(${CMAKE_SOURCE_DIR}/tests/games/FrameConformanceTests.cpp.in
                   ${CMAKE_BINARY_DIR}/tests/games/FrameConformanceTests.cpp @ONLY)
    giostra_test(games_frame_conformance_tests
      SOURCES ${CMAKE_BINARY_DIR}/tests/games/FrameConformanceTests.cpp
      LIBS giostra_game_list giostra_platform giostra_platform_ui giostra_input)
    add_dependencies(games_frame_conformance_tests giostra_assets_generated)
  endif()
endfunction()
