# The report runtime: 10,000 rows from the table to a finished PDF, beside
# the same listing drawn directly with cairo, and the runtime's print to a
# queue of a private print service.
if(TARGET qztrun_core AND TARGET print_service_fixture)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QZTRUN_BENCH_DEPS REQUIRED IMPORTED_TARGET cairo cairo-ft fontconfig freetype2)
  add_executable(qztrun_bench ${CMAKE_CURRENT_LIST_DIR}/qztrun_bench.cpp)
  target_link_libraries(qztrun_bench PRIVATE qztrun_core print_service_fixture benchmark::benchmark
    PkgConfig::QZTRUN_BENCH_DEPS)
  set_target_properties(qztrun_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
