# Build settings and helper functions shared by every folder.

# Four-character constants such as 'NUV1' are the platform's idiom.
add_compile_options(-Wall -Wextra -Wno-multichar)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-four-char-constants)
endif()

# The test command's builds are strict: a warning fails the build (and a test whose sources
# are missing fails the configure step, see nuv_add_gtest).
option(NUV_STRICT "Warnings are errors, and a test whose sources are missing fails the configure step" OFF)
if(NUV_STRICT)
  add_compile_options(-Werror)
endif()

# Sanitizers. The fuzzing build instruments the whole tree for libFuzzer as well, so one clang
# build serves both the test suites under AddressSanitizer and the fuzz targets.
set(NUV_SANITIZERS "")
if(NUV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NUV_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  list(APPEND NUV_SANITIZERS fuzzer-no-link)
endif()
if(NUV_SANITIZE OR NUV_FUZZ)
  # float-cast-overflow is not part of "undefined": a server's level too large for an int must show.
  list(APPEND NUV_SANITIZERS address undefined float-cast-overflow)
  add_compile_options(-fno-sanitize-recover=all)
endif()
if(NUV_TSAN)
  list(APPEND NUV_SANITIZERS thread)
endif()
if(NUV_SANITIZERS)
  list(JOIN NUV_SANITIZERS "," compile_sanitizers)
  set(link_sanitizers ${NUV_SANITIZERS})
  list(REMOVE_ITEM link_sanitizers fuzzer-no-link)
  list(JOIN link_sanitizers "," link_sanitizers)
  add_compile_options(-fsanitize=${compile_sanitizers} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${link_sanitizers})
  # These builds look for faults, not speed: -O1 with line tables compiles in about half the
  # time of -O2 -g, and every report still names file and line.
  add_compile_options("$<$<CONFIG:RelWithDebInfo>:-O1;-g1>")
endif()

# mold links in a fraction of the time of the default linker (scripts/install-deps.sh installs it).
find_program(NUV_MOLD NAMES ld.mold)
if(NUV_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

set(NUV_PLATFORM_INCLUDE "${CMAKE_SOURCE_DIR}/Platform/include")

# A stand-in platform framework: a shared library with default visibility,
# one copy per process, shared by the host and every plug-in.
function(nuv_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A framework whose code is not written yet still offers its headers.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${NUV_PLATFORM_INCLUDE}")
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${NUV_PLATFORM_INCLUDE}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# A subsystem of the system: a static library built with hidden visibility,
# so each bundle that links it carries its own private copy.
function(nuv_subsystem_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# Test code: where it finds the sources, the fixtures, the build tree and the unpacked corpus.
# It is compiled without optimisation in every build, in half the time (test code is most of what
# a build compiles), and without libFuzzer's coverage; the code under test keeps the build's flags.
function(nuv_test_settings name)
  target_compile_definitions(${name} PRIVATE
    NUV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NUV_BINARY_DIR="${CMAKE_BINARY_DIR}"
    NUV_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    NUV_CORPUS_DIR="${CMAKE_BINARY_DIR}/corpus")
  target_compile_options(${name} PRIVATE -O0)
  if(NUV_FUZZ)
    target_compile_options(${name} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

# The suites share one precompiled header (tests/CMakeLists.txt). A compiler cache cannot keep
# files compiled with one, so with a compiler launcher (ccache; CMake takes it from the environment
# variable of the same name too) it is off unless asked for.
set(pch_default ON)
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(pch_default OFF)
endif()
option(NUV_PCH "Precompile GoogleTest and the common headers of the test suites" ${pch_default})

# Helpers that several suites share, compiled once and linked by the suites that name it in LIBS.
function(nuv_test_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} nuv_test_support GTest::gtest)
  nuv_test_settings(${name})
endfunction()

# A GoogleTest executable registered with CTest, one CTest entry per test (per suite in the
# sanitizer builds), labelled LABEL (unit when not given; corpus with CORPUS, which also needs the
# unpacked corpus).
function(nuv_add_gtest name)
  cmake_parse_arguments(ARG "CORPUS" "LABEL" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # While several people write one tree, a test whose files are not all there
  # yet is left out of the default build in development builds (the target
  # still exists for the folder's other settings); the test command is strict.
  set(present "")
  set(complete TRUE)
  foreach(source ${ARG_SOURCES})
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
    endif()
    if(EXISTS "${source}")
      list(APPEND present "${source}")
    elseif(NUV_STRICT)
      message(FATAL_ERROR "${name}: missing source ${source}")
    else()
      set(complete FALSE)
    endif()
  endforeach()
  if(NOT complete)
    message(WARNING "${name} left out: some sources are missing")
    list(APPEND present "${CMAKE_SOURCE_DIR}/cmake/placeholder.cpp")
    add_executable(${name} EXCLUDE_FROM_ALL ${present})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} nuv_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  nuv_test_settings(${name})
  if(TARGET nuv_test_pch)
    target_precompile_headers(${name} REUSE_FROM nuv_test_pch)
  endif()
  # The CTest label (tests/CMakeLists.txt lists them): unit unless told, corpus for CORPUS.
  if(ARG_CORPUS)
    set(ARG_LABEL corpus)
  elseif(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  set(props LABELS ${ARG_LABEL})
  if(ARG_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_CORPUS)
    # Needs the real PPD files that the corpus_unpack test lays down.
    list(APPEND props FIXTURES_REQUIRED corpus)
  endif()
  if(NUV_SANITIZERS AND NOT ARG_CORPUS)
    # Under the sanitizers a process takes a third of a second to start and end, more than most
    # tests: the suite is one CTest entry, one process (its output names a failing test). The
    # corpus suites' tests are long, and keep an entry each so they run side by side.
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ${props})
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ${props})
  endif()
endfunction()

# A pane bundle: a real folder <Name>.plugin/Contents/ in the build tree's
# Bundles/ folder, with Info.plist (whose CFBundleExecutable must be <Name>),
# PrinterList.plist, MacOS/<Name>.so, the resource file Resources/<Name>.rsrc
# and the Resources folders given (each copied whole into Contents/Resources).
# The executable exports only what is marked with default visibility.
set(NUV_BUNDLES_DIR "${CMAKE_BINARY_DIR}/Bundles")
function(nuv_pane_bundle target)
  cmake_parse_arguments(ARG "" "BUNDLE_NAME;INFO_PLIST;PRINTER_LIST;RESOURCE_FILE" "SOURCES;RESOURCE_DIRS;LIBS" ${ARGN})
  if(NOT ARG_RESOURCE_FILE)
    # The parse-error texts of the PPD model, which every bundle carries.
    set(ARG_RESOURCE_FILE "${CMAKE_SOURCE_DIR}/PPD X/Resources/PPDErrors.rsrc")
  endif()
  set(contents "${NUV_BUNDLES_DIR}/${ARG_BUNDLE_NAME}.plugin/Contents")
  add_library(${target} MODULE ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${ARG_BUNDLE_NAME}"
    LIBRARY_OUTPUT_DIRECTORY "${contents}/MacOS"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  # clang links the sanitizer runtimes into executables only: there a bundle leaves their
  # symbols to the process that loads it.
  if(NOT NUV_SANITIZERS)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  # The bundle's files are copied on every build, so an edited NIB, strings
  # table or picture reaches the bundle without the executable relinking.
  set(copy_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory "${contents}/Resources"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${ARG_INFO_PLIST}" "${contents}/Info.plist"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${ARG_PRINTER_LIST}" "${contents}/PrinterList.plist"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${ARG_RESOURCE_FILE}" "${contents}/Resources/${ARG_BUNDLE_NAME}.rsrc")
  foreach(dir ${ARG_RESOURCE_DIRS})
    list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy_directory "${dir}" "${contents}/Resources")
  endforeach()
  add_custom_target(${target}_resources ALL ${copy_commands} VERBATIM)
  add_dependencies(${target} ${target}_resources)
  set_property(TARGET ${target} PROPERTY NUV_BUNDLE_PATH "${NUV_BUNDLES_DIR}/${ARG_BUNDLE_NAME}.plugin")
endfunction()

# The resources every pane bundle carries from the toolkit and the PPD model.
set(NUV_TOOLKIT_RESOURCES "${CMAKE_SOURCE_DIR}/NUV Utils/Resources")
