# Build settings and helper functions shared by every folder.

# Four-character constants such as 'NUV1' are the platform's idiom.
add_compile_options(-Wall -Wextra -Wno-multichar)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-four-char-constants)
endif()

if(NUV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
if(NUV_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

option(NUV_STRICT "Fail the configure step when a test's sources are missing" OFF)

set(NUV_PLATFORM_INCLUDE "${CMAKE_SOURCE_DIR}/Platform/include")
set(NUV_SHARED_DIR "${CMAKE_SOURCE_DIR}/../shared")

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

# A GoogleTest executable registered with CTest, one CTest entry per test.
function(nuv_add_gtest name)
  cmake_parse_arguments(ARG "CORPUS" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # While several people write one tree, a test whose files are not all there
  # yet is skipped in development builds; the test command builds strictly.
  foreach(source ${ARG_SOURCES})
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
    endif()
    if(NOT EXISTS "${source}")
      if(NUV_STRICT)
        message(FATAL_ERROR "${name}: missing source ${source}")
      endif()
      message(WARNING "${name} skipped: missing source ${source}")
      return()
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    NUV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NUV_BINARY_DIR="${CMAKE_BINARY_DIR}"
    NUV_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    NUV_CORPUS_DIR="${CMAKE_BINARY_DIR}/corpus")
  set(props ENVIRONMENT "${ARG_ENVIRONMENT}")
  if(ARG_CORPUS)
    # Needs the real PPD files that the corpus_unpack test lays down.
    list(APPEND props FIXTURES_REQUIRED corpus)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
