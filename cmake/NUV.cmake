# Build settings and helper functions shared by every folder.

# Four-character constants such as 'NUV1' are the platform's idiom.
add_compile_options(-Wall -Wextra -Wno-multichar)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-four-char-constants)
endif()

if(NUV_SANITIZE)
  # float-cast-overflow is not part of "undefined": a server's level too large for an int must show.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
if(NUV_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

option(NUV_STRICT "Fail the configure step when a test's sources are missing" OFF)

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

# A GoogleTest executable registered with CTest, one CTest entry per test, labelled
# LABEL (unit when not given; corpus with CORPUS, which also needs the unpacked corpus).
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
  target_compile_definitions(${name} PRIVATE
    NUV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NUV_BINARY_DIR="${CMAKE_BINARY_DIR}"
    NUV_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    NUV_CORPUS_DIR="${CMAKE_BINARY_DIR}/corpus")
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
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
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
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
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
