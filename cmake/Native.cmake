# Native build: the portable core with GoogleTest, optionally sanitized.
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

if(DUZA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

add_library(duza_core STATIC ${core_sources} ${posix_sources})
target_include_directories(duza_core PUBLIC ${CMAKE_SOURCE_DIR})

file(GLOB_RECURSE core_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
file(GLOB test_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
list(FILTER test_support EXCLUDE REGEX "_win\\.cpp$")
add_executable(core_tests ${core_tests} ${test_support})
target_link_libraries(core_tests PRIVATE duza_core GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
target_compile_definitions(core_tests PRIVATE DUZA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
include(GoogleTest)
gtest_discover_tests(core_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "DUZA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(b ${bench_sources})
    get_filename_component(name ${b} NAME_WE)
    add_executable(${name} ${b})
    target_link_libraries(${name} PRIVATE duza_core benchmark::benchmark)
  endforeach()
endif()

# The folders' dependencies run one way (tools/check-layers.py).
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME include_direction COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check-layers.py ${CMAKE_SOURCE_DIR})
