# The report runtime: 10,000 rows from the table to a finished PDF, beside
# the same listing drawn directly with cairo.
if(TARGET qztrun_core)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QZTRUN_BENCH_DEPS REQUIRED IMPORTED_TARGET cairo cairo-ft fontconfig freetype2)
  add_executable(qztrun_bench ${CMAKE_CURRENT_LIST_DIR}/qztrun_bench.cpp)
  target_link_libraries(qztrun_bench PRIVATE qztrun_core benchmark::benchmark PkgConfig::QZTRUN_BENCH_DEPS)
  set_target_properties(qztrun_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
